#pragma once

#include "core/BandLevels.h"
#include "core/BandModulation.h"
#include "core/ProcessorSettings.h"
#include "dsp/SimpleLimit.h"
#include "dsp/delayBuffer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvane
{

/** Treats the eleven bands of a block and sums them back: optional random
    modulation, a short delay of the three lowest bands, gain, stereo width and
    intensity against the untreated band, an output gain and a look-ahead
    peak limiter per band with a hard clamp just below full scale. */
class bandStage
{
public:
    /** limiterGain and clip receive each band's limiter gain and clip flag
        at the last sample of every block. */
    bandStage (randomSource& random, bandMeter<double>& limiterGain, bandMeter<bool>& clip);

    /** Sizes the band delays for the rate, runs the limiters' look-ahead at
        the rate and restarts them, and sizes the dry copies and the limiter
        buffers for blocks of up to maxBlockSize samples. Call before the
        first block. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Look-ahead delay of the band limiters in samples. */
    uint32_t getLatency() const { return bandLimiters[0].getLatency(); }

    /** Treats the bands in place, so that each ends up holding its limited
        output, and writes their sums into left and right. numSamples > 0. */
    void process (const std::array<float*, numBands>& bandLeft, const std::array<float*, numBands>& bandRight,
                  int numSamples, const processorSettings& settings, float* left, float* right);

private:
    static constexpr int numDelayedBands = 3;

    void setLimiters (const processorSettings& settings);
    void treatBand (int k, float* left, float* right, int numSamples, const processorSettings& settings);
    void delayBand (int k, const float* dryL, const float* dryR, float* left, float* right, int numSamples);

    bandModulation modulation;
    std::array<delayBuffer, numDelayedBands> bandDelays;
    std::array<SimpleLimit, numBands> bandLimiters;
    std::array<float, numBands> appliedRelease {};
    std::array<std::vector<float>, numDelayedBands> dryLeft, dryRight;
    bandMeter<double>& bandLimiterGain;
    bandMeter<bool>& bandClip;
};

} // namespace korvane
