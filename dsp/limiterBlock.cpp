#include "dsp/limiterBlock.h"

#include "dsp/valueText.h"

#include <algorithm>
#include <cmath>

namespace
{
float powerOfTen (double exponent)
{
    return (float) std::pow (10.0, exponent);
}

// Soft law: moves the gain toward 1 / (x k + 1).
float softGain (float g, float x, float slope, float attack, float release)
{
    const auto target = (float) (1.0 / ((double) x * slope + 1.0));

    if (g > target)
        return g - (g - target) * attack;

    return g + (target - g) * release;
}

// Hard law: y is the level the current gain would give to the half-sum.
// A fast attack on a loud sample would overshoot below zero (inverting and
// amplifying the signal), so the gain stops at 0 and recovers from there.
float hardGain (float g, float x, float threshold, float attack, float release)
{
    const auto y = (float) ((double) g * 0.5 * (double) x);

    if (y > threshold)
        return std::max (0.0f, g - (y - threshold) * attack);

    return g + (float) ((1.0 - (double) g) * (double) release);
}
} // namespace

limiterBlock::limiterBlock (double rate)
    : sampleRate (rate),
      thresholdGain (powerOfTen (-0.8)),
      attackFactor (powerOfTen (-0.31)),
      releaseFactor (powerOfTen (-3.5)),
      outputLevel (powerOfTen (0.2))
{
}

void limiterBlock::Init (double rate)
{
    sampleRate = rate;
    updateCoefficients();
}

void limiterBlock::setMyParameter (int index, float value)
{
    switch (index)
    {
        case 0: thresholdValue = value; break;
        case 1: outputValue = value; break;
        case 2: releaseValue = value; break;
        case 3: attackValue = value; break;
        case 4: modeValue = value; break;
        default: break;
    }

    updateCoefficients();
}

void limiterBlock::updateCoefficients()
{
    const double threshold = thresholdValue;
    thresholdGain = softLaw() ? powerOfTen (1.0 - 2.0 * threshold)
                              : powerOfTen (2.0 * threshold - 2.0);
    outputLevel = powerOfTen (2.0 * (double) outputValue - 1.0);
    releaseFactor = powerOfTen (-3.0 * (double) releaseValue - 2.0);
    attackFactor = powerOfTen (-2.0 * (double) attackValue);
}

std::string limiterBlock::getParameterDisplay (int index) const
{
    switch (index)
    {
        case 0: return valueText ("%1.1f", 40.0 * (double) thresholdValue - 40.0);
        case 1: return valueText ("%1.1f", 40.0 * (double) outputValue - 20.0);
        case 2: // half-decay time in ms less 1.5, in tens of ms
            return valueText ("%1.1f", (-301.0301 / (sampleRate * std::log10 (1.0 - (double) releaseFactor)) - 1.5) * 0.1);
        case 3: // half-way time in tens of microseconds
            return valueText ("%1.1f", (-301030.1 / (sampleRate * std::log10 (1.0 - (double) attackFactor))) * 0.1);
        case 4: return modeValue < 0.5f ? "HARD" : "SOFT";
        default: return {};
    }
}

void limiterBlock::processBlock (float* left, float* right, int numSamples)
{
    const bool soft = softLaw();
    const float threshold = thresholdGain;
    const float attack = attackFactor;
    const float release = releaseFactor;
    const float output = outputLevel;
    float g = gain;

    for (int i = 0; i < numSamples; ++i)
    {
        const float l = left[i];
        const float r = right[i];
        const float x = std::fabs (l + r);

        g = soft ? softGain (g, x, threshold, attack, release)
                 : hardGain (g, x, threshold, attack, release);

        left[i] = (l * output) * g;
        right[i] = (r * output) * g;
    }

    gain = g;
}
