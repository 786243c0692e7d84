#include "core/OutputStage.h"

#include <algorithm>
#include <array>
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

    // The limiter steps a chunk at a time through arrays on the stack.
    constexpr int chunkSize = 128;
    std::array<double, chunkSize> limitLeft, limitRight;

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const int count = std::min (chunkSize, numSamples - start);
        float* chunkLeft = left + start;
        float* chunkRight = right + start;
        std::copy (chunkLeft, chunkLeft + count, limitLeft.begin());
        std::copy (chunkRight, chunkRight + count, limitRight.begin());
        outputLimiter.processBlock (limitLeft.data(), limitRight.data(), count);

        for (int j = 0; j < count; ++j)
        {
            double l = limitLeft[(std::size_t) j];
            double r = limitRight[(std::size_t) j];
            if (limiterOn)
            {
                l = std::clamp (l, -limiterCeiling, limiterCeiling);
                r = std::clamp (r, -limiterCeiling, limiterCeiling);
            }

            chunkLeft[j] = outputFactor * (float) l;
            chunkRight[j] = outputFactor * (float) r;

            // The delay line runs whether or not its output is used.
            const float lateRight = rightDelay.process (chunkRight[j]);
            if (delayRight)
                chunkRight[j] = lateRight;

            if (limiterOn)
            {
                chunkLeft[j] = std::clamp (chunkLeft[j], -1.0f, 1.0f);
                chunkRight[j] = std::clamp (chunkRight[j], -1.0f, 1.0f);
            }
        }
    }
}

} // namespace korvane
