#include "dsp/TruePeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

// The interpolator of the true-peak meter: 49 taps, a sinc that cuts at the
// input's Nyquist frequency under a Hann window, centred on tap 24.
constexpr int interpolatorTaps = 49;

constexpr double lookAheadSeconds = 0.003;
constexpr double releaseSeconds = 0.1;

// The side chain aims this far under the ceiling: meters differ from each
// other and from the side chain in the last digits of their arithmetic (by up
// to about 0.001 dB), and the ceiling must hold in theirs.
constexpr double safetyMarginDb = 0.01;

// A demand this small (a gain within 1e-9 of unity) is no demand: the
// release ends and the limiter is exactly transparent again.
constexpr double negligibleDemand = 1.0e-9;

double interpolatorTap (int tap, int factor)
{
    const double offset = tap - (interpolatorTaps - 1) / 2.0;
    const double x = offset * pi / factor;
    const double sinc = std::fabs (offset) < 1.0e-9 ? 1.0 : std::sin (x) / x;
    const double window = 0.5 * (1.0 - std::cos (2.0 * pi * tap / (interpolatorTaps - 1)));
    return sinc * window;
}

// Oversampling that brings the rate to at least 192 kHz, as BS.1770 asks.
int oversamplingFor (double sampleRate)
{
    if (sampleRate < 96000.0)
        return 4;
    if (sampleRate < 192000.0)
        return 2;
    return 1;
}

int nextPowerOfTwo (int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}
} // namespace

void TruePeakLimiter::prepare (double sampleRate, int channels)
{
    numChannels = std::max (1, channels);
    oversampling = oversamplingFor (sampleRate);
    interpolatorReach = oversampling > 1 ? (interpolatorTaps - 1) / 2 / oversampling : 0;
    tapsPerPhase = oversampling > 1 ? (interpolatorTaps - 1) / oversampling : 0;

    phaseCoefficients.assign ((size_t) std::max (0, (oversampling - 1) * tapsPerPhase), 0.0f);
    for (int phase = 1; phase < oversampling; ++phase)
        for (int k = 0; k < tapsPerPhase; ++k)
        {
            // The window's sample k is x[now - (tapsPerPhase - 1 - k)].
            const int tap = phase + oversampling * (tapsPerPhase - 1 - k);
            phaseCoefficients[(size_t) ((phase - 1) * tapsPerPhase + k)] = (float) interpolatorTap (tap, oversampling);
        }

    averageLength = std::max (1, (int) std::lround (lookAheadSeconds * sampleRate));
    holdLength = averageLength + 2 * interpolatorReach;
    latency = 2 * interpolatorReach + averageLength - 1;
    releaseCoefficient = std::exp (-1.0 / (releaseSeconds * sampleRate));

    ringSize = nextPowerOfTwo (std::max (latency, tapsPerPhase) + 1);
    ringMask = ringSize - 1;
    history.assign ((size_t) numChannels, std::vector<float> ((size_t) (2 * ringSize), 0.0f));

    const int queueSize = nextPowerOfTwo (holdLength + 2);
    queueMask = queueSize - 1;
    queueSample.assign ((size_t) queueSize, 0);
    queueDemand.assign ((size_t) queueSize, 0.0);

    averageRing.assign ((size_t) averageLength, 0.0);
    reset();
}

void TruePeakLimiter::setCeiling (double dBTP) noexcept
{
    ceilingDb = dBTP;
    ceilingLinear = std::pow (10.0, (dBTP - safetyMarginDb) / 20.0);
}

void TruePeakLimiter::reset() noexcept
{
    for (auto& ring : history)
        std::fill (ring.begin(), ring.end(), 0.0f);
    std::fill (averageRing.begin(), averageRing.end(), 0.0);
    queueHead = queueTail = 0;
    averageIndex = 0;
    averageSum = 0.0;
    releasedDemand = 0.0;
    previousSegmentPeak = 0.0;
    samplesIn = 0;
    lowestGain = 1.0;
}

// Largest interpolated magnitude strictly between the sample reach samples
// back and the one after it, over all channels; needs the history up to
// `sample`.
double TruePeakLimiter::truePeakAround (int64_t sample) const noexcept
{
    double peak = 0.0;
    const int windowStart = (int) ((sample - tapsPerPhase + 1) & ringMask);
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float* window = history[(size_t) ch].data() + windowStart;
        for (int phase = 1; phase < oversampling; ++phase)
        {
            const float* coefficients = phaseCoefficients.data() + (phase - 1) * tapsPerPhase;
            float value = 0.0f;
            for (int k = 0; k < tapsPerPhase; ++k)
                value += coefficients[k] * window[k];
            peak = std::max (peak, (double) std::fabs (value));
        }
    }
    return peak;
}

double TruePeakLimiter::demandAt (double peak) const noexcept
{
    return peak > ceilingLinear ? 1.0 - ceilingLinear / peak : 0.0;
}

// The largest demand of the last holdLength samples, `demand` being the newest.
double TruePeakLimiter::heldDemand (int64_t sample, double demand) noexcept
{
    while (queueHead != queueTail && queueDemand[(size_t) ((queueTail - 1) & queueMask)] <= demand)
        queueTail = (queueTail - 1) & queueMask;
    queueSample[(size_t) queueTail] = sample;
    queueDemand[(size_t) queueTail] = demand;
    queueTail = (queueTail + 1) & queueMask;

    while (queueSample[(size_t) queueHead] <= sample - holdLength)
        queueHead = (queueHead + 1) & queueMask;
    return queueDemand[(size_t) queueHead];
}

void TruePeakLimiter::process (float* const* channels, int numFrames) noexcept
{
    for (int i = 0; i < numFrames; ++i, ++samplesIn)
    {
        const int write = (int) (samplesIn & ringMask);
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float x = channels[ch][i];
            auto& ring = history[(size_t) ch];
            ring[(size_t) write] = ring[(size_t) (write + ringSize)] = std::isfinite (x) ? x : 0.0f;
        }

        // The side chain runs interpolatorReach samples behind the input, as
        // far as the interpolator needs to see ahead.
        const int64_t detected = samplesIn - interpolatorReach;
        const int detectedIndex = (int) (detected & ringMask);
        double samplePeak = 0.0;
        for (int ch = 0; ch < numChannels; ++ch)
            samplePeak = std::max (samplePeak, (double) std::fabs (history[(size_t) ch][(size_t) detectedIndex]));

        // The sample and the in-between values on both sides of it.
        const double segmentPeak = truePeakAround (samplesIn);
        const double peak = std::max ({ samplePeak, segmentPeak, previousSegmentPeak });
        previousSegmentPeak = segmentPeak;

        const double held = heldDemand (detected, demandAt (peak));
        releasedDemand = std::max (held, releasedDemand * releaseCoefficient);
        if (releasedDemand < negligibleDemand)
            releasedDemand = 0.0;

        averageSum += releasedDemand - averageRing[(size_t) averageIndex];
        averageRing[(size_t) averageIndex] = releasedDemand;
        averageIndex = averageIndex + 1 == averageLength ? 0 : averageIndex + 1;
        if (averageSum < negligibleDemand * 1.0e-3)
            averageSum = 0.0;  // rounding left over once every demand has gone

        const double gain = std::clamp (1.0 - averageSum / averageLength, 0.0, 1.0);
        lowestGain = std::min (lowestGain, gain);

        const int read = (int) ((samplesIn - latency) & ringMask);
        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][i] = (float) (history[(size_t) ch][(size_t) read] * gain);
    }
}
