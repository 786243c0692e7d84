#pragma once

#include "core/ProcessorSettings.h"
#include "dsp/basshouseBlock.h"
#include "dsp/ditherBlock.h"
#include "dsp/dynamicsBlock.h"
#include "dsp/limiterBlock.h"
#include "dsp/multibandBlock.h"

#include <array>
#include <vector>

namespace korvane
{

/** The finishing blocks after the bands: three-band compressor (or ahead of
    the split), single-band compressor with gate, bass enhancer, limiter and
    dither. Each switchable block runs only while its switch is below 0.5.
    The chain also carries the parameter values into the blocks. */
class blockChain
{
public:
    blockChain (double sampleRate, randomSource& random);

    /** Prepares every block for the rate and sizes the bass block's side
        input for blocks of up to maxBlockSize samples. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Passes every block parameter that changed since the last call into its
        block (all of them the first time). */
    void applyParameters (const processorSettings& settings);

    /** The limiter's law (its block parameter 4: above 0.5 soft, else hard),
        passed on when it changed. */
    void applyLimiterLaw (float law);

    /** The slot ahead of the band split. A mono stream passes left twice. */
    void runBeforeSplit (const processorSettings& settings, float* left, float* right, int numSamples);

    /** The chain after the bands, in place. A mono stream passes left twice;
        the bass block then gets one source channel twice. */
    void runAfterBands (const processorSettings& settings, float* left, float* right, int numSamples);

private:
    void applyBass (const processorSettings& settings);
    bool changed (const processorSettings& settings, int index);

    dynamicsBlock compressor;
    limiterBlock limiter;
    ditherBlock dither;
    multibandBlock multiband;
    basshouseBlock bass;

    std::array<float, numParameters> appliedValues;
    float appliedLimiterLaw;
    std::vector<float> bassSourceLeft, bassSourceRight;
};

} // namespace korvane
