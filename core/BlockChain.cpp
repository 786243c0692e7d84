#include "core/BlockChain.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace korvane
{

namespace
{
    struct blockParameter
    {
        int parameter;   // processor parameter index
        int blockIndex;  // the block's own parameter index
    };

    constexpr blockParameter compressorParameters[] = {
        { param::compThreshold, 0 }, { param::compRatio, 1 }, { param::compAttack, 3 }, { param::compRelease, 4 },
        { param::gateThreshold, 6 }, { param::gateAttack, 7 }, { param::gateRelease, 8 }, { param::compMix, 9 },
        { param::compOutput, 10 },
    };

    constexpr blockParameter limiterParameters[] = {
        { param::limiterThreshold, 0 }, { param::limiterOutput, 1 }, { param::limiterRelease, 2 }, { param::limiterAttack, 3 },
    };

    constexpr blockParameter ditherParameters[] = {
        { param::ditherWordLength, 0 }, { param::ditherType, 1 }, { param::ditherOffset, 3 },
    };

    constexpr blockParameter multibandParameters[] = {
        { param::mbLowCrossover, 1 }, { param::mbHighCrossover, 2 }, { param::mbLowDrive, 3 }, { param::mbMidDrive, 4 },
        { param::mbHighDrive, 5 }, { param::mbLowGain, 6 }, { param::mbMidGain, 7 }, { param::mbHighGain, 8 },
        { param::mbAttack, 9 }, { param::mbRelease, 10 }, { param::mbMix, 13 },
    };

    /** A block switch means bypassed at 1: the block runs below 0.5. */
    bool runs (const processorSettings& settings, int bypassParameter)
    {
        return settings[bypassParameter] < 0.5f;
    }

    constexpr float notApplied = std::numeric_limits<float>::quiet_NaN();
}

blockChain::blockChain (double sampleRate, randomSource& random)
    : compressor (sampleRate), limiter (sampleRate), dither (sampleRate, random), multiband (sampleRate), bass (sampleRate)
{
    appliedValues.fill (notApplied);
    appliedLimiterLaw = notApplied;
}

void blockChain::prepare (double sampleRate, int maxBlockSize)
{
    compressor.Init (sampleRate);
    limiter.Init (sampleRate);
    dither.Init (sampleRate);
    multiband.Init (sampleRate);

    bass.sampleRate = sampleRate;
    bass.leftFilter.Clear();
    bass.rightFilter.Clear();

    bassSourceLeft.assign ((std::size_t) maxBlockSize, 0.0f);
    bassSourceRight.assign ((std::size_t) maxBlockSize, 0.0f);
}

bool blockChain::changed (const processorSettings& settings, int index)
{
    // A value that is not a number never compares equal: it is passed on every time.
    if (settings[index] == appliedValues[(std::size_t) index])
        return false;
    appliedValues[(std::size_t) index] = settings[index];
    return true;
}

void blockChain::applyParameters (const processorSettings& settings)
{
    // Each setter recomputes the block's coefficients from all its stored
    // values, so passing on only the changed ones gives the same block.
    const auto applyTo = [&] (auto& block, const auto& table)
    {
        for (const auto& entry : table)
            if (changed (settings, entry.parameter))
                block.setMyParameter (entry.blockIndex, settings[entry.parameter]);
    };

    applyTo (compressor, compressorParameters);
    applyTo (limiter, limiterParameters);
    applyTo (dither, ditherParameters);
    applyTo (multiband, multibandParameters);
    applyBass (settings);
}

void blockChain::applyBass (const processorSettings& settings)
{
    if (changed (settings, param::bassAmount))
        bass.amount = settings[param::bassAmount];

    // Ten times the value, truncated: 0..3 select modes 0, 0.1, 0.2, 0.3;
    // anything else leaves the mode as it is.
    if (changed (settings, param::bassMode))
    {
        static constexpr float modes[] = { 0.0f, 0.1f, 0.2f, 0.3f };
        const float scaled = 10.0f * settings[param::bassMode];
        if (scaled > -1.0f && scaled < 4.0f)
            bass.mode = modes[(int) scaled];
    }
}

void blockChain::applyLimiterLaw (float law)
{
    if (law == appliedLimiterLaw)
        return;
    limiter.setMyParameter (4, law);
    appliedLimiterLaw = law;
}

void blockChain::runBeforeSplit (const processorSettings& settings, float* left, float* right, int numSamples)
{
    if (settings[param::mbBeforeSplit] > 0.5f && runs (settings, param::mbBypass))
        multiband.processBlock (left, right, numSamples);
}

void blockChain::runAfterBands (const processorSettings& settings, float* left, float* right, int numSamples)
{
    // The bass block adds to the chain's signal a filtered copy of the signal
    // as it enters the chain; a mono stream has one source channel.
    const bool bassRuns = runs (settings, param::bassBypass);
    float* sourceLeft = bassSourceLeft.data();
    float* sourceRight = left == right ? sourceLeft : bassSourceRight.data();
    if (bassRuns)
    {
        std::copy (left, left + numSamples, sourceLeft);
        std::copy (right, right + numSamples, sourceRight);
    }

    if (settings[param::mbBeforeSplit] < 0.5f && runs (settings, param::mbBypass))
        multiband.processBlock (left, right, numSamples);

    compressor.processBlock (left, right, numSamples);

    if (bassRuns)
        bass.processBlock (left, right, numSamples, sourceLeft, sourceRight);

    if (runs (settings, param::limiterBypass))
        limiter.processBlock (left, right, numSamples);

    if (runs (settings, param::ditherBypass))
        dither.processBlock (left, right, numSamples);
}

} // namespace korvane
