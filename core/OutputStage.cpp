#include "core/OutputStage.h"

#include <algorithm>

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

    for (int j = 0; j < numSamples; ++j)
    {
        double l = left[j];
        double r = right[j];
        outputLimiter.process (l, r);

        if (limiterOn)
        {
            l = std::clamp (l, -limiterCeiling, limiterCeiling);
            r = std::clamp (r, -limiterCeiling, limiterCeiling);
        }

        left[j] = outputFactor * (float) l;
        right[j] = outputFactor * (float) r;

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
