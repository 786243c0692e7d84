#include "dsp/TruePeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

// The interpolator of the true-peak meter: 49 taps, a sinc that cuts at the
// input's Nyquist frequency under a Hann window, centred on tap 24.
constexpr int meterTaps = 49;

// Meters that oversample further or more sharply (ffmpeg's resamples to
// 192 kHz whatever the rate) find higher peaks, from treble the short
// interpolator dulls and between its points. The side chain also looks
// half-way between the meter's points through the same design at twice the
// factor and four times the length: it reaches twice as far and holds its
// gain further up towards the Nyquist frequency.
constexpr int finerTaps = 4 * (meterTaps - 1) + 1;

constexpr double lookAheadSeconds = 0.003;
constexpr double releaseSeconds = 0.1;

// The side chain aims this far under the ceiling: true-peak meters differ
// from each other by up to about a tenth of a dB on bright, hard-limited
// material (their interpolators differ; ffmpeg's reads highest), and the
// ceiling must hold in all of them.
constexpr double safetyMarginDb = 0.15;

// A demand this small (a gain within 1e-9 of unity) is no demand: the
// release ends and the limiter is exactly transparent again.
constexpr double negligibleDemand = 1.0e-9;

double interpolatorTap (int tap, int factor, int taps)
{
    const double offset = tap - (taps - 1) / 2.0;
    const double x = offset * pi / factor;
    const double sinc = std::fabs (offset) < 1.0e-9 ? 1.0 : std::sin (x) / x;
    const double window = 0.5 * (1.0 - std::cos (2.0 * pi * tap / (taps - 1)));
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
    // Every point is computed from one window of recent input, as long as the
    // finer interpolator needs; the meter's coefficients sit in its middle.
    interpolatorReach = oversampling > 1 ? (finerTaps - 1) / 2 / (2 * oversampling) : 0;
    tapsPerPhase = 2 * interpolatorReach;  // 24 at 4x, 48 at 2x

    // The meter's phases 1..F-1 of F, then the odd phases of 2F in between.
    numPhases = oversampling > 1 ? 2 * oversampling - 1 : 0;
    phaseCoefficients.assign ((size_t) (numPhases * tapsPerPhase), 0.0f);
    const auto addPhase = [this] (int index, int phase, int factor, int taps)
    {
        const int reach = (taps - 1) / 2 / factor;
        for (int k = 0; k < tapsPerPhase; ++k)
        {
            // The window's sample k is x[now - back]; the point lies between
            // x[now - interpolatorReach] and the sample after it.
            const int back = tapsPerPhase - 1 - k;
            const int i = back - (interpolatorReach - reach);
            const int tap = phase + factor * i;
            if (i >= 0 && tap < taps)
                phaseCoefficients[(size_t) (index * tapsPerPhase + k)] = (float) interpolatorTap (tap, factor, taps);
        }
    };
    int index = 0;
    for (int phase = 1; phase < oversampling; ++phase)
        addPhase (index++, phase, oversampling, meterTaps);
    for (int phase = 1; phase < 2 * oversampling; phase += 2)
        addPhase (index++, phase, 2 * oversampling, finerTaps);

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
        for (int phase = 0; phase < numPhases; ++phase)
        {
            const float* coefficients = phaseCoefficients.data() + phase * tapsPerPhase;
            // Eight running sums side by side, which the compiler turns into
            // vector arithmetic (the window is a multiple of eight long).
            float lanes[8] = {};
            for (int k = 0; k < tapsPerPhase; k += 8)
                for (int lane = 0; lane < 8; ++lane)
                    lanes[lane] += coefficients[k + lane] * window[k + lane];
            const float value = ((lanes[0] + lanes[4]) + (lanes[1] + lanes[5])) + ((lanes[2] + lanes[6]) + (lanes[3] + lanes[7]));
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
