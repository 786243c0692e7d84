#pragma once

#include <cstddef>
#include <vector>

namespace korvane
{

/** The processor's latency for a bypassed signal: while the processing is off
    or the host bypasses, the output is the input delayed by exactly the
    latency the processor reports, so a host's delay compensation keeps the
    track in time. It hears the input of every processed block too, so that
    switching to bypass continues the stream without a jump. */
class bypassDelay
{
public:
    /** Sizes the line for a delay of `latency` samples (0 or more) and clears it. */
    void prepare (int latency);

    /** Notes the input of a block that the engine processes (right is left for a mono input). */
    void remember (const float* left, const float* right, int numSamples) noexcept;

    /** Replaces the block with its input delayed by the latency, in place. A
        mono input feeds both outputs; right is nullptr when there is no right output. */
    void pass (float* left, float* right, bool monoInput, int numSamples) noexcept;

private:
    std::vector<float> lineLeft, lineRight;
    std::size_t position = 0;
};

} // namespace korvane
