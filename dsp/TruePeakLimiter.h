#pragma once

#include <cstdint>
#include <vector>

// Look-ahead limiter that holds a ceiling on the true peak: the level of the
// signal between its samples as an ITU-R BS.1770 meter measures it.
//
// The side chain looks at the input oversampled with the meter's own
// interpolator (a 49-tap Hann-windowed sinc, 4x below 96 kHz, 2x below
// 192 kHz, none above), so a peak counts at least as the meter will count it,
// and also half-way between the meter's points, where meters that oversample
// further find it.
// Each peak asks for the gain that brings it to the ceiling. That demand is
// held for the look-ahead plus the interpolator's reach on both sides,
// released exponentially, and then smoothed by a moving average as long as
// the look-ahead. The average has taken in the whole demand by the time the
// peak leaves the delay line, and the gain is flat around the peak for as far
// as the interpolator reaches, so the peak and its neighbours that shape the
// in-between values all leave at or below the ceiling. All channels share one
// gain, so the stereo image stays put.
//
// Storage is sized by prepare(); process() neither allocates nor blocks.
class TruePeakLimiter
{
public:
    // Sizes every buffer for this rate and channel count, then reset().
    void prepare (double sampleRate, int numChannels);

    // The ceiling in dBTP. Takes effect from the next sample on.
    void setCeiling (double dBTP) noexcept;
    double getCeiling() const noexcept { return ceilingDb; }

    // Clears the delay line and side chain and the gain reduction record.
    void reset() noexcept;

    // Delay from input to output in samples.
    int getLatency() const noexcept { return latency; }

    // Oversampling factor of the peak detection at the prepared rate.
    int getOversampling() const noexcept { return oversampling; }

    // Limits numFrames frames of the prepared number of channels in place.
    // Non-finite input samples count as silence.
    void process (float* const* channels, int numFrames) noexcept;

    // Lowest gain applied since reset() (1 when the limiter never acted).
    double getLowestGain() const noexcept { return lowestGain; }

private:
    double truePeakAround (int64_t sample) const noexcept;
    double demandAt (double peak) const noexcept;
    double heldDemand (int64_t sample, double demand) noexcept;

    int numChannels = 0;
    int oversampling = 1;
    int interpolatorReach = 0;   // input samples the interpolator looks ahead
    int tapsPerPhase = 0;
    int numPhases = 0;
    int averageLength = 1;
    int holdLength = 1;
    int latency = 0;
    double releaseCoefficient = 0.0;

    double ceilingDb = 0.0;
    double ceilingLinear = 1.0;

    // Per in-between point, coefficients in the order of the history window,
    // oldest sample first.
    std::vector<float> phaseCoefficients;

    // Per channel, a ring of past input written twice (at i and i + ringSize)
    // so any window of recent samples is contiguous.
    std::vector<std::vector<float>> history;
    int ringSize = 0;
    int ringMask = 0;

    // Running maximum of the demand over the hold length (a monotonic queue).
    std::vector<int64_t> queueSample;
    std::vector<double> queueDemand;
    int queueMask = 0;
    int queueHead = 0, queueTail = 0;

    std::vector<double> averageRing;
    int averageIndex = 0;
    double averageSum = 0.0;

    double releasedDemand = 0.0;
    double previousSegmentPeak = 0.0;
    int64_t samplesIn = 0;
    double lowestGain = 1.0;
};
