/*
 * Gathers left-channel samples into a 512-sample frame, whatever the block sizes are. Each time
 * the frame fills, it windows the frame with a Hann window and writes the frame's real transform
 * into the shared atomic output array. The constructor builds the window and zeroes the output.
 * prepare() restarts the frame. feed() copies the samples and calls transform() on the thread that
 * feeds it.
 */
#include "core/SpectrumFeed.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace korvane
{

spectrumFeed::spectrumFeed (spectrumData& output) : spectrumOutput (output)
{
    // Hann window over 511 intervals, computed in double and kept as float.
    for (int j = 0; j < spectrumSize; ++j)
        window[(std::size_t) j] = (float) ((1.0 - std::cos (juce::MathConstants<double>::twoPi * j / 511)) * 0.5);

    for (auto& value : spectrumOutput)
        value.store (0.0f, std::memory_order_relaxed);
}

void spectrumFeed::prepare()
{
    spectrumInput.fill (0.0f);
    spectrumWriteIndex = 0;
}

void spectrumFeed::feed (const float* left, int numSamples)
{
    while (numSamples > 0)
    {
        // Takes only as many samples as fit before the frame's end. For example, a block of 700
        // with 300 already collected fills the frame with 212 and carries the other 488 into a new
        // frame.
        const int count = std::min (numSamples, spectrumSize - spectrumWriteIndex);
        std::copy (left, left + count, spectrumInput.begin() + spectrumWriteIndex);
        spectrumWriteIndex += count;
        left += count;
        numSamples -= count;

        if (spectrumWriteIndex == spectrumSize)
        {
            spectrumWriteIndex = 0;
            // The index is reset before the transform, so the next pass starts a fresh frame and
            // frames never overlap.
            transform();
        }
    }
}

void spectrumFeed::transform()
{
    for (std::size_t j = 0; j < (std::size_t) spectrumSize; ++j)
        spectrumWindowed[j] = window[j] * spectrumInput[j];

    fft_object.do_fft (transformed.data(), spectrumWindowed.data());

    for (std::size_t j = 0; j < (std::size_t) spectrumSize; ++j)
        spectrumOutput[j].store (transformed[j], std::memory_order_relaxed);
}

} // namespace korvane
