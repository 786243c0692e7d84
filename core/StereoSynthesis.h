#pragma once

#include "core/ThreeWaySplit.h"
#include "dsp/delayBufferOneChannel.h"

#include <vector>

namespace korvane
{

/** Builds a wide stereo image from the left channel: splits it into low
    (below 250 Hz), mid (250 to 1500 Hz) and high parts, delays them by
    60, 30 and 60 samples, crosses direct and delayed parts between two sums
    and rotates the pair by an angle of -45 to +45 degrees before mixing it
    into both channels.

    The split runs on every block, synthesis on or off, so that its filters
    are settled when synthesis is switched on; the delay lines advance only
    while synthesis is on. While synthesis is off a caller may instead
    advance the split (parts()) itself on the same input, as the band split
    does alongside its own filters, and skip process(). */
class stereoSynthesis
{
public:
    /** Designs the split filters, clears them and the delay lines and sizes
        the split arrays for blocks of up to maxBlockSize samples. */
    void prepare (double sampleRate, int maxBlockSize);

    /** left and right: the working channels (in place). angle and mix are
        the 0..1 settings; nothing but the split runs unless enabled. */
    void process (float* left, float* right, int numSamples, bool enabled, float angle, float mix);

    /** The split of the left channel. */
    threeWaySplit& parts() noexcept { return splitFilters; }

private:
    void split (const float* left, int numSamples);

    threeWaySplit splitFilters;
    delayBufferOneChannel synthLowDelay { 60 }, synthMidDelay { 30 }, synthHighDelay { 60 };
    std::vector<float> splitLow, splitMid, splitHigh;
};

} // namespace korvane
