#include "core/StereoSynthesis.h"

#include <cmath>
#include <cstddef>

namespace korvane
{

void stereoSynthesis::prepare (double sampleRate, int maxBlockSize)
{
    splitFilters.prepare (sampleRate, 250.0, 1500.0);

    for (auto* part : { &splitLow, &splitMid, &splitHigh })
        part->assign ((std::size_t) maxBlockSize, 0.0f);

    synthLowDelay.setSize (60);
    synthMidDelay.setSize (30);
    synthHighDelay.setSize (60);
}

void stereoSynthesis::split (const float* left, int numSamples)
{
    float* low = splitLow.data();
    float* mid = splitMid.data();
    float* high = splitHigh.data();

    // Both filters in one pass, so that their recursions overlap; on a local
    // copy, which the stores into the parts cannot alias, so its state stays
    // in registers.
    threeWaySplit filters = splitFilters;
    for (int i = 0; i < numSamples; ++i)
        filters.splitSample (left[i], low[i], mid[i], high[i]);
    filters.endBlock();
    splitFilters = filters;
}

void stereoSynthesis::process (float* left, float* right, int numSamples, bool enabled, float angle, float mix)
{
    if (! enabled)
    {
        // Only the split's filters move on, so that they are settled when synthesis is switched on.
        threeWaySplit& filters = splitFilters;
        for (int i = 0; i < numSamples; ++i)
            filters.advance (left[i]);
        filters.endBlock();
        return;
    }

    split (left, numSamples);

    const float degrees = (angle - 0.5f) * 2.0f * 45.0f;
    const auto radians = (float) (degrees * (juce::MathConstants<double>::pi / 180.0));
    const float s = std::sin (radians);
    const float c = std::cos (radians);
    const float keep = 1.0f - mix;

    const float* low = splitLow.data();
    const float* mid = splitMid.data();
    const float* high = splitHigh.data();

    for (int i = 0; i < numSamples; ++i)
    {
        const float lateLow = synthLowDelay.process (low[i]);
        const float lateMid = synthMidDelay.process (mid[i]);
        const float lateHigh = synthHighDelay.process (high[i]);

        const float a = high[i] + lateMid + lateLow;
        const float b = low[i] + lateMid + lateHigh;

        left[i] = keep * left[i] + mix * (c * a - s * b);
        right[i] = keep * right[i] + mix * (s * a + c * b);
    }
}

} // namespace korvane
