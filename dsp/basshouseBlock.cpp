#include "dsp/basshouseBlock.h"

#include <algorithm>
#include <limits>

namespace
{
struct bandSettings
{
    double centre;  // Hz
    double width;   // Hz; the band runs from centre - width / 2 (always 0) to centre + width / 2
    float mixGain;
};

constexpr int fallbackRow = 4;

constexpr bandSettings bands[] = {
    { 50.0, 100.0, 0.35f },
    { 100.0, 200.0, 0.5f },
    { 150.0, 300.0, 0.8f },
    { 150.0, 300.0, 1.4f },
    { 100.0, 200.0, 0.2f }, // any other mode value
};

// Row of the band table: the mode times ten, truncated.
int bandRow (float mode)
{
    const float scaled = mode * 10.0f;
    if (scaled > -1.0f && scaled < 4.0f)
        return static_cast<int> (scaled);
    return fallbackRow;
}

// Holds a sample to the float range: the mix gain can lift a sample near the top of that range past it,
// and an infinite product times a zero amount would become NaN.
float saturate (float v)
{
    constexpr float floatMax = std::numeric_limits<float>::max();
    return std::clamp (v, -floatMax, floatMax);
}

void addScaled (float* out, const float* bass, int numSamples, float mixGain, float amount)
{
    for (int i = 0; i < numSamples; ++i)
        out[i] = saturate (saturate (mixGain * bass[i]) * amount + out[i]);
}
} // namespace

basshouseBlock::basshouseBlock (double rate)
    : sampleRate (rate)
{
}

void basshouseBlock::processBlock (float* left, float* right, int numSamples, float* sourceLeft, float* sourceRight)
{
    const int row = bandRow (mode);
    const bandSettings& band = bands[row];

    if (row != designedRow || sampleRate != designedSampleRate)
    {
        Dsp::Spec spec;
        spec.order = 4;
        spec.sampleRate = 1.0;
        spec.passbandRippleDb = 1.0;
        spec.centreFrequency = band.centre / sampleRate;
        spec.bandWidth = band.width / sampleRate;
        leftFilter.Setup (spec);
        rightFilter.Setup (spec);
        designedRow = row;
        designedSampleRate = sampleRate;
    }

    if (sourceLeft == sourceRight)
    {
        leftFilter.ProcessI (numSamples, sourceLeft);
        rightFilter.ProcessI (numSamples, sourceRight);
    }
    else
    {
        Dsp::CascadeFilter::ProcessPairI (leftFilter, sourceLeft, rightFilter, sourceRight, numSamples);
    }

    addScaled (left, sourceLeft, numSamples, band.mixGain, amount);
    addScaled (right, sourceRight, numSamples, band.mixGain, amount);
}
