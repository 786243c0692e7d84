#pragma once

#include "dsp/SimpleLimit.h"

#include <array>
#include <cstdint>
#include <vector>

// Up to twelve SimpleLimit look-ahead limiters stepped together, one in each
// vector lane, with SimpleLimit's arithmetic in the same order: each lane
// gives exactly what a SimpleLimit with the same settings gives. The lanes
// share the attack time (and so the look-ahead) and the rate; threshold and
// release are per lane.
//
// Samples are interleaved by lane: sample i of lane k sits at [i * lanes + k].
class SimpleLimitLanes
{
public:
    static constexpr int lanes = 12;

    SimpleLimitLanes();

    void setThresh (int lane, double dB);
    void setRelease (int lane, double ms);
    // Sets every lane's attack follower and the shared look-ahead.
    void setAttack (double ms);
    void setSampleRate (double sampleRate);
    uint32_t getLatency() const { return holdLength; }
    // Restarts every lane's side chain at its threshold and clears the ring.
    void initRuntime();

    // numSamples interleaved stereo samples of every lane, in place.
    void processBlock (double* left, double* right, int numSamples);

    // Gain applied at the last processed sample (0 before the first one).
    double currentGain (int lane) const { return gain[(std::size_t) (lane / width)][lane % width]; }

    static constexpr int width = 2;   // doubles per register: SSE2
    using vector2 = double __attribute__ ((vector_size (width * sizeof (double))));
    using mask2 = std::int64_t __attribute__ ((vector_size (width * sizeof (std::int64_t))));
    static constexpr int registers = lanes / width;
    using laneSet = std::array<vector2, registers>;

private:
    bool restsAtThreshold() const;
    bool staysBelowThreshold (const double* left, const double* right, int numSamples) const;
    void limitBlock (double* left, double* right, int numSamples);
    void delayBlock (double* left, double* right, int numSamples);
    void setCoefficients();

    SimpleLimit::FastEnvelope attackFollower { 1.0, 44100.0 };
    std::array<SimpleLimit::FastEnvelope, lanes> releaseFollowers;
    uint32_t holdLength = 44;
    uint32_t writeIndex = 0;
    laneSet threshold, attackCoefficient, releaseCoefficient;
    laneSet holdCounter {}, heldPeak, gainEnvelope, gain {};
    std::vector<double> lookAheadLeft, lookAheadRight;   // ringSize rows of lanes
};
