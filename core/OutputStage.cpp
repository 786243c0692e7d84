#include "core/OutputStage.h"

#include <algorithm>
#include <cstddef>

namespace korvane
{

namespace
{
    constexpr double limiterOnThresholdDb = -0.01;
    constexpr double limiterOffThresholdDb = 100.0;
    constexpr double limiterCeiling = 0.9999;
    constexpr int rightDelaySamples = 10;
}

void outputStage::prepare (double sampleRate)
{
    outputLimiter.setThresh (limiterOnThresholdDb);
    outputLimiter.setAttack (1.0);
    outputLimiter.setRelease (10.0);
    outputLimiter.setSampleRate (sampleRate);
    outputLimiter.initRuntime();
    rightDelay.setSize (rightDelaySamples);
}

void outputStage::process (float* left, float* right, int numSamples, bool limiterOn, float gain, bool delayRight)
{
    outputLimiter.setThresh (limiterOn ? limiterOnThresholdDb : limiterOffThresholdDb);
    const float outputFactor = 4 * gain;

    // The limiter rounds its output to float; clamping the rounded sample
    // to the rounded ceiling gives what clamping before the rounding gives.
    outputLimiter.processBlock (left, right, numSamples);

    constexpr float ceiling = (float) limiterCeiling;
    for (int j = 0; j < numSamples; ++j)
    {
        float l = left[j];
        float r = right[j];
        if (limiterOn)
        {
            l = std::clamp (l, -ceiling, ceiling);
            r = std::clamp (r, -ceiling, ceiling);
        }

        left[j] = outputFactor * l;
        right[j] = outputFactor * r;

        // The delay line runs whether or not its output is used.
        const float lateRight = rightDelay.process (right[j]);
        if (delayRight)
            right[j] = lateRight;

        if (limiterOn)
        {
            left[j] = std::clamp (left[j], -1.0f, 1.0f);
            right[j] = std::clamp (right[j], -1.0f, 1.0f);
        }
    }
}

} // namespace korvane
