/*
 * A stereo ring buffer as long as the reported latency: remember() writes processed input into it
 * and pass() swaps each sample for the one written that many samples earlier, so both keep one
 * continuous delayed stream.
 */
#include "core/BypassDelay.h"

#include <algorithm>

namespace korvane
{

void bypassDelay::prepare (int latency)
{
    // A negative latency gives an empty line, which means no delay.
    const auto length = (std::size_t) std::max (0, latency);
    lineLeft.assign (length, 0.0f);
    lineRight.assign (length, 0.0f);
    position = 0;
}

void bypassDelay::remember (const float* left, const float* right, int numSamples) noexcept
{
    const std::size_t length = lineLeft.size();
    if (length == 0)
        return;

    for (int n = 0; n < numSamples; ++n)
    {
        lineLeft[position] = left[n];
        lineRight[position] = right[n];
        position = position + 1 == length ? 0 : position + 1;
    }
}

void bypassDelay::pass (float* left, float* right, bool monoInput, int numSamples) noexcept
{
    const std::size_t length = lineLeft.size();
    const bool hasRightOutput = right != nullptr;
    const float* rightInput = monoInput || ! hasRightOutput ? left : right;

    if (length == 0)
    {
        if (monoInput && hasRightOutput)
            std::copy (left, left + numSamples, right);
        return;
    }

    for (int n = 0; n < numSamples; ++n)
    {
        const float inLeft = left[n], inRight = rightInput[n];
        // position holds the oldest sample, so reading before writing delays by exactly the
        // length: with length 3, input sample 0 comes out at sample 3.
        left[n] = lineLeft[position];
        if (hasRightOutput)
            right[n] = lineRight[position];
        lineLeft[position] = inLeft;
        lineRight[position] = inRight;
        position = position + 1 == length ? 0 : position + 1;
    }
}

} // namespace korvane
