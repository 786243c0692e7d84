#pragma once

#include "dsp/FFTReal.h"

#include <array>
#include <atomic>

namespace korvane
{

constexpr int spectrumSize = 512;

/** The spectrum display's data: the latest transform of a Hann-windowed
    512-sample frame of the left input, packed as the real transform packs it
    (value b and value b + 256 are the two parts of bin b). Written by the audio
    thread, read by the display. */
using spectrumData = std::array<std::atomic<float>, spectrumSize>;

/** Collects the left input in frames of 512 samples, wherever the blocks
    begin and end, and transforms each complete frame into the output. */
class spectrumFeed
{
public:
    explicit spectrumFeed (spectrumData& output);

    /** Clears the frame being collected and starts a new one. */
    void prepare();

    void feed (const float* left, int numSamples);

private:
    void transform();

    spectrumData& spectrumOutput;
    std::array<float, spectrumSize> spectrumInput {};
    int spectrumWriteIndex = 0;
    std::array<float, spectrumSize> window {};
    std::array<float, spectrumSize> spectrumWindowed {};
    std::array<float, spectrumSize> transformed {};
    // One transform object per processor: its scratch buffer makes a shared one unsafe
    // when several instances run their audio callbacks at the same time.
    ffft::FFTReal<float> fft_object { spectrumSize };
};

} // namespace korvane
