#include "core/BandStage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace korvane
{

namespace
{
    constexpr double limiterOnThresholdDb = -0.01;
    constexpr double limiterOffThresholdDb = 100.0;  // far above any signal: never limits
    constexpr double bandCeiling = 0.9999;
    constexpr float bandDelayMs[] = { 0.12f, 0.06f, 0.03f };

    /** x clamped to +-bandCeiling rounded to float, four samples at a time.
        The limiter rounds its output to float; clamping the rounded sample
        to the rounded ceiling gives what clamping before the rounding gives. */
    void clampToCeiling (float* x, int numSamples)
    {
        using vector4 = float __attribute__ ((vector_size (4 * sizeof (float))));
        constexpr float ceiling = (float) bandCeiling;
        const vector4 above = { ceiling, ceiling, ceiling, ceiling };
        const vector4 below = -above;
        int i = 0;
        for (; i + 4 <= numSamples; i += 4)
        {
            vector4 v;
            std::memcpy (&v, x + i, sizeof (v));
            v = v < below ? below : v;
            v = v > above ? above : v;
            std::memcpy (x + i, &v, sizeof (v));
        }
        for (; i < numSamples; ++i)
            x[i] = std::clamp (x[i], -ceiling, ceiling);
    }
}

bandStage::bandStage (randomSource& random, bandMeter<double>& limiterGain, bandMeter<bool>& clip)
    : modulation (random), bandLimiterGain (limiterGain), bandClip (clip)
{
    for (auto& flag : bandClip)
        flag.store (false, std::memory_order_relaxed);
}

void bandStage::prepare (double sampleRate, int maxBlockSize)
{
    for (auto& gain : bandLimiterGain)
        gain.store (1.0, std::memory_order_relaxed);

    for (std::size_t k = 0; k < (std::size_t) numDelayedBands; ++k)
    {
        bandDelays[k].setSize (bandDelayMs[k], sampleRate);
        dryLeft[k].assign ((std::size_t) maxBlockSize, 0.0f);
        dryRight[k].assign ((std::size_t) maxBlockSize, 0.0f);
    }

    modulation.prepare (maxBlockSize);

    // Setting the rate also makes each limiter's look-ahead its attack time at that rate.
    for (auto& limiter : bandLimiters)
    {
        limiter.setSampleRate (sampleRate);
        limiter.initRuntime();
    }

    // The followers' coefficients depend on the rate: set every release again.
    appliedRelease.fill (std::numeric_limits<float>::quiet_NaN());
}

void bandStage::setLimiters (const processorSettings& settings)
{
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        const float release = std::max (0.1f, settings.bandRelease[k]);
        if (release != appliedRelease[k])
        {
            bandLimiters[k].setRelease (50.0f * release);
            appliedRelease[k] = release;
        }

        const bool engaged = settings[param::bandLimiterOn0 + (int) k] > 0.0f;
        bandLimiters[k].setThresh (engaged ? limiterOnThresholdDb : limiterOffThresholdDb);
    }
}

void bandStage::delayBand (int k, const float* dryL, const float* dryR, float* left, float* right, int numSamples)
{
    // The block late by the line's length: first what the line holds, from
    // its oldest sample on, then the start of the dry block; the line then
    // keeps the last of the dry block.
    auto& line = bandDelays[(std::size_t) k];
    const int held = std::min (line.length, numSamples);
    for (int j = 0; j < held; ++j)
    {
        const int slot = (line.writeIndex + j) % line.length;
        left[j] = line.leftChannel[slot];
        right[j] = line.rightChannel[slot];
    }
    std::copy (dryL, dryL + (numSamples - held), left + held);
    std::copy (dryR, dryR + (numSamples - held), right + held);
    for (int j = numSamples - held; j < numSamples; ++j)
        line.process (dryL[j], dryR[j]);
}

void bandStage::treatBand (int k, float* left, float* right, int numSamples, const processorSettings& settings)
{
    // The untreated band: the three lowest bands are delayed below, and their
    // dry copies keep the undelayed signal; the others are their own dry copy.
    const float* dryL = left;
    const float* dryR = right;
    if (k < numDelayedBands)
    {
        float* copyL = dryLeft[(std::size_t) k].data();
        float* copyR = dryRight[(std::size_t) k].data();
        std::copy (left, left + numSamples, copyL);
        std::copy (right, right + numSamples, copyR);
        dryL = copyL;
        dryR = copyR;
        delayBand (k, dryL, dryR, left, right, numSamples);
    }

    const float gainIn = 2.0f * settings.bandEqGain[(std::size_t) k];
    const float width = 4.0f * settings.bandWidth[(std::size_t) k];
    const float m = settings[param::masterIntensity] * settings[param::bandIntensity0 + k];
    const float dryShare = 1.0f - m;
    const float outGain = settings[param::bandOutputGain0 + k];

    for (int j = 0; j < numSamples; ++j)
    {
        const float gl = gainIn * left[j];
        const float gr = gainIn * right[j];
        const float mid = (gl + gr) * 0.5f;
        const float side = (gl - gr) * 0.5f * width;
        const float wl = mid + side;
        const float wr = mid - side;

        left[j] = (dryShare * dryL[j] + m * wl) * 2.0f * outGain;
        right[j] = (dryShare * dryR[j] + m * wr) * 2.0f * outGain;
    }
}

void bandStage::process (const std::array<float*, numBands>& bandLeft, const std::array<float*, numBands>& bandRight,
                         int numSamples, const processorSettings& settings, float* left, float* right)
{
    setLimiters (settings);

    if (settings.modEnabled)
        modulation.process (bandLeft, bandRight, numSamples, settings[param::modulationStyle], settings.modDepth);

    // The bands do not meet before the sum, so each runs through the whole
    // block on its own; the sum adds them in band order, sample by sample.
    // Each band's limiter on the pair, then both samples clamped to
    // +-0.9999, engaged or not. A band whose limiter rests is done while
    // it is still in the cache; the others' limiters then run together.
    std::array<SimpleLimit*, numBands> limiting;
    std::array<float*, numBands> limitingLeft, limitingRight;
    int numLimiting = 0;
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        treatBand ((int) k, bandLeft[k], bandRight[k], numSamples, settings);
        if (bandLimiters[k].delayIfResting (bandLeft[k], bandRight[k], numSamples))
        {
            clampToCeiling (bandLeft[k], numSamples);
            clampToCeiling (bandRight[k], numSamples);
        }
        else
        {
            limiting[(std::size_t) numLimiting] = &bandLimiters[k];
            limitingLeft[(std::size_t) numLimiting] = bandLeft[k];
            limitingRight[(std::size_t) numLimiting] = bandRight[k];
            ++numLimiting;
        }
    }
    SimpleLimit::limitBlocks (limiting.data(), limitingLeft.data(), limitingRight.data(), numLimiting, numSamples);
    for (std::size_t b = 0; b < (std::size_t) numLimiting; ++b)
    {
        clampToCeiling (limitingLeft[b], numSamples);
        clampToCeiling (limitingRight[b], numSamples);
    }

    std::copy (bandLeft[0], bandLeft[0] + numSamples, left);
    std::copy (bandRight[0], bandRight[0] + numSamples, right);
    for (std::size_t k = 1; k < (std::size_t) numBands; ++k)
        for (int j = 0; j < numSamples; ++j)
        {
            left[j] += bandLeft[k][j];
            right[j] += bandRight[k][j];
        }

    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        bandLimiterGain[k].store (bandLimiters[k].currentGain, std::memory_order_relaxed);
        bandClip[k].store (std::fabs (bandLeft[k][numSamples - 1]) > 0.5f, std::memory_order_relaxed);
    }
}

} // namespace korvane
