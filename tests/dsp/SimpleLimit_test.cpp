#include "dsp/SimpleLimit.h"

#include "tests/dsp/noiseSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace
{
using testSignal::noise;

constexpr double limitingDb = -0.01; // the processor's ceiling
constexpr double bypassDb = 100.0;   // the processor's "limiter off" threshold

double dbToLinear (double dB)
{
    return std::pow (10.0, dB / 20.0);
}

struct Trace
{
    std::vector<float> left, right;
    std::vector<double> gain;
};

// Runs a stereo signal through the limiter and records outputs and currentGain.
Trace run (SimpleLimit& limiter, const std::vector<float>& left, const std::vector<float>& right)
{
    Trace trace;
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        float l = left[i];
        float r = right[i];
        limiter.process (l, r);
        trace.left.push_back (l);
        trace.right.push_back (r);
        trace.gain.push_back (limiter.currentGain);
    }
    return trace;
}

Trace runMono (SimpleLimit& limiter, const std::vector<float>& signal)
{
    return run (limiter, signal, signal);
}

// Silence with the given (index, value) impulses.
std::vector<float> impulses (std::size_t length, std::vector<std::pair<std::size_t, float>> spikes)
{
    std::vector<float> signal (length, 0.0);
    for (const auto& spike : spikes)
        signal[spike.first] = spike.second;
    return signal;
}

void prepare (SimpleLimit& limiter, double thresholdDb, double sampleRate)
{
    limiter.setThresh (thresholdDb);
    limiter.setSampleRate (sampleRate);
    limiter.initRuntime();
}

// After initRuntime, a signal under the threshold comes out delayed by the
// look-ahead with gain exactly 1 from the first sample.
void expectUnityDelay (SimpleLimit& limiter, std::size_t delay)
{
    const std::vector<float> left = noise (3000, 0.9f, 1);
    const std::vector<float> right = noise (3000, 0.9f, 2);
    const Trace out = run (limiter, left, right);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_EQ (out.gain[i], 1.0) << i;
        ASSERT_EQ (out.left[i], i >= delay ? left[i - delay] : 0.0) << i;
        ASSERT_EQ (out.right[i], i >= delay ? right[i - delay] : 0.0) << i;
    }
}

// Envelope excess over the threshold, recovered from the applied gain.
double envelopeExcess (double gain, double threshold)
{
    return threshold / gain - threshold;
}

std::size_t firstRise (const std::vector<double>& gain, std::size_t from)
{
    for (std::size_t i = from + 1; i < gain.size(); ++i)
        if (gain[i] > gain[i - 1])
            return i;
    return gain.size();
}

TEST (FastEnvelope, TimeConstantCoversNinetyNinePercentOfAStep)
{
    struct Case
    {
        double ms;
        double sampleRate;
        int steps; // ms * sampleRate / 1000
    };
    const Case cases[] = { { 1.0, 48000.0, 48 }, { 10.0, 44100.0, 441 }, { 50.0, 44100.0, 2205 }, { 20.0, 96000.0, 1920 } };
    for (const Case& c : cases)
    {
        // Built with the 63 % formula; the first setter switches to 99 %,
        // also when called through the base class.
        SimpleLimit::FastEnvelope follower (c.ms, c.sampleRate);
        double state = 1.0;
        for (int n = 0; n < c.steps; ++n)
            follower.run (0.0, state);
        EXPECT_NEAR (state, std::exp (-1.0), 1e-12);

        EnvelopeDetector& base = follower;
        base.setSampleRate (c.sampleRate);
        state = 1.0;
        for (int n = 0; n < c.steps; ++n)
            follower.run (0.0, state);
        EXPECT_NEAR (state, 0.01, 1e-12) << c.ms << " ms at " << c.sampleRate;
    }
}

TEST (SimpleLimit, StateAfterConstruction)
{
    SimpleLimit limiter;
    EXPECT_EQ (limiter.currentGain, 0.0);
    EXPECT_EQ (limiter.getLatency(), 44u);
    EXPECT_EQ (limiter.getAttack(), 1.0);
    EXPECT_EQ (limiter.getRelease(), 10.0);
    EXPECT_EQ (limiter.getThresh(), 0.0);
    EXPECT_EQ (limiter.getSampleRate(), 44100.0);
    expectUnityDelay (limiter, 44);
}

TEST (SimpleLimit, LookAheadIsTheAttackTimeAtThePreparedRate)
{
    struct Case
    {
        double sampleRate;
        unsigned latency;
    };
    const Case cases[] = { { 44100.0, 44 }, { 96000.0, 96 }, { 22050.0, 22 }, { 48000.0, 48 }, { 88200.0, 88 },
                           { 176400.0, 176 }, { 192000.0, 192 }, { 32000.0, 32 }, { 44100.0, 44 } };

    // One limiter prepared again and again: the look-ahead follows each new
    // rate, never the previous one.
    SimpleLimit limiter;
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        prepare (limiter, limitingDb, c.sampleRate);
        EXPECT_EQ (limiter.getLatency(), c.latency);
        expectUnityDelay (limiter, c.latency);
    }
}

TEST (SimpleLimit, AttackSetsTheLookAhead)
{
    struct Case
    {
        double attackMs;
        double sampleRate;
        unsigned latency;
    };
    const Case cases[] = {
        { 2.0, 48000.0, 96 },   { 0.5, 44100.0, 22 },  { 5.0, 44100.0, 220 },
        { 0.01, 44100.0, 0 },   // under one sample: no delay at all
        { 100.0, 44100.0, SimpleLimit::ringSize - 1 }, // the ring bounds the delay
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.attackMs);
        SimpleLimit rateFirst;
        rateFirst.setSampleRate (c.sampleRate);
        rateFirst.setAttack (c.attackMs);
        EXPECT_EQ (rateFirst.getLatency(), c.latency);
        EXPECT_EQ (rateFirst.getAttack(), c.attackMs);

        SimpleLimit attackFirst;
        attackFirst.setAttack (c.attackMs);
        prepare (attackFirst, limitingDb, c.sampleRate);
        EXPECT_EQ (attackFirst.getLatency(), c.latency);
        expectUnityDelay (attackFirst, c.latency);
    }
}

TEST (SimpleLimit, SpikeIsAttenuatedWhenItLeavesTheRing)
{
    const double thresholdDb = -12.0;
    const double threshold = dbToLinear (thresholdDb);
    for (double sampleRate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        SimpleLimit limiter;
        prepare (limiter, thresholdDb, sampleRate);
        const std::size_t spikeAt = 100;
        const std::size_t emerges = spikeAt + limiter.getLatency();
        const Trace out = runMono (limiter, impulses (600, { { spikeAt, 1.0 } }));

        for (std::size_t i = 0; i < out.left.size(); ++i)
        {
            if (i != emerges)
            {
                ASSERT_EQ (out.left[i], 0.0) << i;
            }
        }
        // The envelope attacked for the whole look-ahead, so the full-scale
        // spike leaves at about the threshold (the step itself does not clip).
        EXPECT_GT (out.left[emerges], 0.98 * threshold);
        EXPECT_LT (out.left[emerges], 1.02 * threshold);
        EXPECT_EQ (out.right[emerges], out.left[emerges]);
    }
}

TEST (SimpleLimit, HeldPeakKeepsTheEnvelopeAttackingForTheLookAhead)
{
    struct Case
    {
        double sampleRate;
        std::vector<std::pair<std::size_t, float>> spikes;
        std::size_t releaseStarts;
    };
    const Case cases[] = {
        { 44100.0, { { 100, 1.0 } }, 144 },
        { 96000.0, { { 100, 1.0 } }, 196 },
        { 44100.0, { { 100, 0.5 }, { 120, 1.0 } }, 164 }, // a louder peak restarts the hold
        { 44100.0, { { 100, 1.0 }, { 120, 0.5 } }, 144 }, // a softer one does not
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.releaseStarts);
        SimpleLimit limiter;
        prepare (limiter, -12.0, c.sampleRate);
        const Trace out = runMono (limiter, impulses (1000, c.spikes));
        const std::size_t first = c.spikes.front().first;

        for (std::size_t i = 0; i < first; ++i)
            ASSERT_EQ (out.gain[i], 1.0) << i;
        for (std::size_t i = first; i < c.releaseStarts; ++i)
            ASSERT_LT (out.gain[i], i == first ? 1.0 : out.gain[i - 1]) << i;
        EXPECT_EQ (firstRise (out.gain, first), c.releaseStarts);
        for (std::size_t i = c.releaseStarts; i < out.gain.size(); ++i)
            ASSERT_GT (out.gain[i], out.gain[i - 1]) << i;
    }
}

TEST (SimpleLimit, ReleaseCoversNinetyNinePercentPerReleaseTime)
{
    struct Case
    {
        bool configure; // false: the followers as constructed
        double releaseMs;
        double sampleRate;
        std::size_t steps; // releaseMs * sampleRate / 1000
        double remaining;
    };
    const Case cases[] = {
        { true, 10.0, 44100.0, 441, 0.01 },
        { true, 50.0, 44100.0, 2205, 0.01 },
        { true, 20.0, 48000.0, 960, 0.01 },
        { true, 5.0, 96000.0, 480, 0.01 },
        // Until the first rate or release setting the release follower keeps
        // the 63 % formula it was built with.
        { false, 10.0, 44100.0, 441, std::exp (-1.0) },
    };
    const double threshold = dbToLinear (-12.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.steps);
        SimpleLimit limiter;
        limiter.setThresh (-12.0);
        if (c.configure)
        {
            limiter.setSampleRate (c.sampleRate);
            limiter.setRelease (c.releaseMs);
        }
        limiter.initRuntime();
        EXPECT_EQ (limiter.getRelease(), c.releaseMs);

        const Trace out = runMono (limiter, impulses (5000, { { 0, 1.0 } }));
        const std::size_t start = limiter.getLatency();
        ASSERT_EQ (firstRise (out.gain, 0), start);
        const double ratio = envelopeExcess (out.gain[start + c.steps], threshold) / envelopeExcess (out.gain[start], threshold);
        EXPECT_NEAR (ratio, c.remaining, 1e-9);
    }
}

TEST (SimpleLimit, EngagingDuringAudioStartsFromTheBypassEnvelope)
{
    SimpleLimit limiter;
    prepare (limiter, bypassDb, 44100.0);
    limiter.setRelease (10.0);
    const std::vector<float> quiet = noise (4000, 0.5f, 3);

    // Bypassed: a 100 dB threshold passes everything at unity.
    const Trace bypassed = runMono (limiter, std::vector<float> (quiet.begin(), quiet.begin() + 1000));
    for (std::size_t i = 44; i < bypassed.left.size(); ++i)
        ASSERT_EQ (bypassed.left[i], quiet[i - 44]) << i;

    // Engaged without initRuntime: the envelope still sits at the old
    // threshold, so the gain drops to about new / old threshold, stays there
    // while the old held peak lasts and then recovers with the release.
    limiter.setThresh (limitingDb);
    const Trace engaged = runMono (limiter, std::vector<float> (quiet.begin() + 1000, quiet.end()));
    const double threshold = dbToLinear (limitingDb);
    EXPECT_NEAR (engaged.gain[0], threshold / dbToLinear (bypassDb), 1e-12);

    std::size_t release = 1;
    while (engaged.gain[release] == engaged.gain[0])
        ++release;
    EXPECT_LE (release, 44u);
    ASSERT_GT (engaged.gain[release], engaged.gain[0]);
    EXPECT_NEAR (envelopeExcess (engaged.gain[release + 441], threshold) / envelopeExcess (engaged.gain[release], threshold),
                 0.01, 1e-9);
    EXPECT_GT (engaged.gain.back(), 0.99);
}

TEST (SimpleLimit, BypassingDuringAudioNeverBoosts)
{
    SimpleLimit limiter;
    prepare (limiter, limitingDb, 44100.0);
    const std::vector<float> loud = noise (4000, 1.5f, 4);
    runMono (limiter, std::vector<float> (loud.begin(), loud.begin() + 1000));

    // The envelope now sits far below the new threshold: the gain must stay
    // at unity rather than amplify while it climbs.
    limiter.setThresh (bypassDb);
    const Trace out = runMono (limiter, std::vector<float> (loud.begin() + 1000, loud.end()));
    for (std::size_t i = 0; i < out.gain.size(); ++i)
    {
        ASSERT_LE (out.gain[i], 1.0) << i;
        ASSERT_LE (std::fabs (out.left[i]), std::fabs (loud[1000 + i - 44])) << i;
    }
    for (std::size_t i = 1000; i < out.left.size(); ++i)
        ASSERT_EQ (out.left[i], loud[1000 + i - 44]) << i;
}

TEST (SimpleLimit, InitRuntimeRestartsAtTheNewThreshold)
{
    SimpleLimit limiter;
    prepare (limiter, limitingDb, 44100.0);
    runMono (limiter, noise (500, 3.0f, 5));

    limiter.setThresh (-6.0);
    limiter.initRuntime();
    // Under -6 dB: unity gain from the first sample, and the cleared ring
    // gives silence for the look-ahead.
    const std::vector<float> left = noise (500, 0.45f, 6);
    const std::vector<float> right = noise (500, 0.45f, 7);
    const Trace out = run (limiter, left, right);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_EQ (out.gain[i], 1.0) << i;
        ASSERT_EQ (out.left[i], i >= 44 ? left[i - 44] : 0.0) << i;
        ASSERT_EQ (out.right[i], i >= 44 ? right[i - 44] : 0.0) << i;
    }
}

TEST (SimpleLimit, MusicLikePeaksStayNearTheThreshold)
{
    constexpr double pi = 3.14159265358979323846;
    const double threshold = dbToLinear (limitingDb);
    for (double sampleRate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        const std::size_t length = static_cast<std::size_t> (sampleRate); // one second
        std::vector<float> left = noise (length, 0.6f, 8);
        std::vector<float> right = noise (length, 0.6f, 9);
        for (std::size_t i = 0; i < length; ++i)
        {
            const double t = static_cast<double> (i) / sampleRate;
            const double tones = 1.2 * std::sin (2 * pi * 110.0 * t) + 0.8 * std::sin (2 * pi * 440.0 * t)
                                 + 0.5 * std::sin (2 * pi * 2500.0 * t);
            left[i] += tones;
            right[i] += 0.7 * tones;
        }

        SimpleLimit limiter;
        prepare (limiter, limitingDb, sampleRate);
        const Trace out = run (limiter, left, right);

        double inputPeak = 0.0, outputPeak = 0.0, outputEnergy = 0.0;
        for (std::size_t i = 0; i < length; ++i)
        {
            inputPeak = std::max ({ inputPeak, (double) std::fabs (left[i]), (double) std::fabs (right[i]) });
            outputPeak = std::max ({ outputPeak, (double) std::fabs (out.left[i]), (double) std::fabs (out.right[i]) });
            outputEnergy += (double) out.left[i] * out.left[i];
        }
        // The held peak is not a true window maximum: a peak that arrives
        // while a louder one is held can leave a little above the threshold.
        EXPECT_GT (inputPeak, 2.5 * threshold);
        EXPECT_LT (outputPeak, 1.2 * threshold);
        EXPECT_GT (std::sqrt (outputEnergy / static_cast<double> (length)), 0.25 * threshold);
    }
}

TEST (SimpleLimit, NonFiniteInputCountsAsSilence)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<float> left = noise (2000, 2.0f, 10);
    std::vector<float> right = noise (2000, 2.0f, 11);
    std::vector<float> cleanLeft = left, cleanRight = right;

    const std::pair<std::size_t, double> badLeft[] = { { 100, nan }, { 101, inf }, { 500, -inf }, { 900, nan } };
    const std::pair<std::size_t, double> badRight[] = { { 100, inf }, { 300, nan }, { 501, -nan }, { 1500, inf } };
    for (const auto& bad : badLeft)
    {
        left[bad.first] = bad.second;
        cleanLeft[bad.first] = 0.0;
    }
    for (const auto& bad : badRight)
    {
        right[bad.first] = bad.second;
        cleanRight[bad.first] = 0.0;
    }

    SimpleLimit limiter, reference;
    prepare (limiter, limitingDb, 44100.0);
    prepare (reference, limitingDb, 44100.0);
    const Trace out = run (limiter, left, right);
    const Trace expected = run (reference, cleanLeft, cleanRight);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (out.left[i]) && std::isfinite (out.right[i])) << i;
        ASSERT_EQ (out.left[i], expected.left[i]) << i;
        ASSERT_EQ (out.right[i], expected.right[i]) << i;
        ASSERT_EQ (out.gain[i], expected.gain[i]) << i;
    }
}

TEST (SimpleLimit, HugeFiniteInputGivesFiniteOutput)
{
    const double threshold = dbToLinear (limitingDb);
    const float largest = std::numeric_limits<float>::max();
    for (float peak : { 1e30f, -1e38f, largest, -largest })
    {
        SCOPED_TRACE (peak);
        SimpleLimit limiter;
        prepare (limiter, limitingDb, 44100.0);
        const Trace out = run (limiter, impulses (2000, { { 10, peak } }), impulses (2000, { { 10, -0.5f * peak } }));
        for (std::size_t i = 0; i < out.left.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (out.left[i]) && std::isfinite (out.right[i])) << i;
            ASSERT_GT (out.gain[i], 0.0) << i;
            ASSERT_LE (out.gain[i], 1.0) << i;
            ASSERT_LE (std::fabs (out.left[i]), 1.03 * threshold) << i;
            ASSERT_LE (std::fabs (out.right[i]), 1.03 * threshold) << i;
        }
    }
}

TEST (SimpleLimit, BlocksGiveTheSameAsSingleSamples)
{
    // Loud noise that keeps the limiter working, with a sample that is not a number.
    std::vector<float> left = noise (6000, 3.0f, 5);
    const std::vector<float> right = noise (6000, 2.0f, 6);
    left[1234] = std::numeric_limits<double>::quiet_NaN();

    SimpleLimit single, blocks;
    prepare (single, limitingDb, 48000.0);
    prepare (blocks, limitingDb, 48000.0);
    const Trace expected = run (single, left, right);

    std::vector<float> l (left), r (right);
    constexpr std::size_t blockSizes[] = { 512, 0, 1, 37, 2048, 3 };
    std::size_t start = 0;
    for (std::size_t b = 0; start < l.size(); ++b)
    {
        const std::size_t n = std::min (blockSizes[b % 6], l.size() - start);
        blocks.processBlock (l.data() + start, r.data() + start, (int) n);
        start += n;
        if (n > 0)
        {
            ASSERT_EQ (blocks.currentGain, expected.gain[start - 1]) << start;
        }
    }

    for (std::size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_EQ (l[i], expected.left[i]) << i;
        ASSERT_EQ (r[i], expected.right[i]) << i;
    }
}
// Quiet stretches with the side chain at rest run as a plain delay; the
// hidden state (hold counter, held peak, envelope, ring) must be what the
// full step leaves, which the louder stretches after them reveal. Each
// stretch changes a setting between blocks as a host would.
TEST (SimpleLimit, RestingStretchesGiveTheSameAsSingleSamples)
{
    struct Stretch
    {
        double thresholdDb, attackMs, sampleRate;
        float amplitude;
        std::size_t length;
    };
    const Stretch stretches[] = {
        { bypassDb, 1.0, 44100.0, 0.9, 3000 },     // switched off from the start: rests after its first attack
        { limitingDb, 1.0, 44100.0, 2.0, 1500 },   // on and limiting: the off stretch's held peak must still count
        { bypassDb, 1.0, 44100.0, 3.0, 2500 },     // off again: climbs to rest
        { bypassDb, 0.3, 44100.0, 0.5, 1999 },     // shorter look-ahead while resting (counter above the new hold)
        { limitingDb, 0.3, 44100.0, 1.5, 700 },
        { limitingDb, 0.3, 44100.0, 0.5, 30000 },  // released to one rounding step above the threshold: not at rest
        { bypassDb, 1.0, 96000.0, 0.0, 5000 },     // new rate without a restart, then silence
        { limitingDb, 1.0, 96000.0, 1e-30, 3000 }, // a tail far below the threshold: rests at the on threshold too
        { limitingDb, 1.0, 96000.0, 1.2, 800 },
    };

    SimpleLimit single, blocks;
    prepare (single, bypassDb, 44100.0);
    prepare (blocks, bypassDb, 44100.0);
    constexpr std::size_t blockSizes[] = { 512, 1, 37, 2048, 3, 100 };
    unsigned seed = 40;
    std::size_t b = 0;
    for (const auto& stretch : stretches)
    {
        SCOPED_TRACE (stretch.length);
        for (auto* limiter : { &single, &blocks })
        {
            limiter->setThresh (stretch.thresholdDb);
            limiter->setAttack (stretch.attackMs);
            limiter->setSampleRate (stretch.sampleRate);
        }
        std::vector<float> left = noise (stretch.length, stretch.amplitude, seed++);
        std::vector<float> right = noise (stretch.length, stretch.amplitude, seed++);
        left[stretch.length / 2] = std::numeric_limits<double>::quiet_NaN();
        const Trace expected = run (single, left, right);

        for (std::size_t start = 0; start < left.size(); ++b)
        {
            const std::size_t n = std::min (blockSizes[b % 6], left.size() - start);
            blocks.processBlock (left.data() + start, right.data() + start, (int) n);
            start += n;
            ASSERT_EQ (blocks.currentGain, expected.gain[start - 1]) << start;
        }
        for (std::size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_EQ (left[i], expected.left[i]) << i;
            ASSERT_EQ (right[i], expected.right[i]) << i;
        }
    }
}

// Several limiters in one call: resting ones delay their blocks, the others
// run their envelopes side by side in groups, each chunk cut to the
// shortest ring stretch of its group. Every limiter must give what its own
// single steps give.
TEST (SimpleLimit, LimitersTogetherGiveTheSameAsEachAlone)
{
    struct Setup
    {
        double thresholdDb, attackMs, sampleRate;
        float amplitude;
    };
    const Setup setups[] = {
        { limitingDb, 1.0, 44100.0, 2.0f },
        { bypassDb, 1.0, 44100.0, 0.5f },     // rests: a plain delay
        { limitingDb, 0.3, 44100.0, 1.5f },
        { limitingDb, 45.0, 44100.0, 3.0f },  // a look-ahead of 1984 samples cuts its group's chunks short
        { limitingDb, 1.0, 44100.0, 0.2f },   // comes to rest
        { limitingDb, 1.0, 96000.0, 1.2f },
        { limitingDb, 0.0, 48000.0, 1.1f },   // no look-ahead
    };
    constexpr std::size_t count = std::size (setups);
    constexpr std::size_t length = 9000;

    SimpleLimit single[count], together[count];
    std::vector<float> left[count], right[count];
    Trace expected[count];
    for (std::size_t k = 0; k < count; ++k)
    {
        for (auto* limiter : { &single[k], &together[k] })
        {
            limiter->setAttack (setups[k].attackMs);
            prepare (*limiter, setups[k].thresholdDb, setups[k].sampleRate);
        }
        left[k] = noise (length, setups[k].amplitude, 60 + (unsigned) k);
        right[k] = noise (length, setups[k].amplitude, 80 + (unsigned) k);
        left[k][length / 3] = std::numeric_limits<float>::quiet_NaN();
        expected[k] = run (single[k], left[k], right[k]);
    }

    SimpleLimit* limiters[count];
    for (std::size_t k = 0; k < count; ++k)
        limiters[k] = &together[k];
    constexpr std::size_t blockSizes[] = { 512, 1, 37, 700, 3, 2048 };
    std::size_t start = 0;
    for (std::size_t b = 0; start < length; ++b)
    {
        const std::size_t n = std::min (blockSizes[b % std::size (blockSizes)], length - start);
        float* blockLeft[count];
        float* blockRight[count];
        for (std::size_t k = 0; k < count; ++k)
        {
            blockLeft[k] = left[k].data() + start;
            blockRight[k] = right[k].data() + start;
        }
        SimpleLimit::processBlocks (limiters, blockLeft, blockRight, (int) count, (int) n);
        start += n;
        for (std::size_t k = 0; k < count; ++k)
            ASSERT_EQ (together[k].currentGain, expected[k].gain[start - 1]) << k << " at " << start;
    }

    for (std::size_t k = 0; k < count; ++k)
        for (std::size_t i = 0; i < length; ++i)
        {
            ASSERT_EQ (left[k][i], expected[k].left[i]) << k << " at " << i;
            ASSERT_EQ (right[k][i], expected[k].right[i]) << k << " at " << i;
        }
}
} // namespace
