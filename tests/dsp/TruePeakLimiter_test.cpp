#include "dsp/TruePeakLimiter.h"

#include "tests/dsp/noiseSignal.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Stereo
{
    std::vector<float> left, right;
};

Stereo makeStereo (std::size_t length, const std::function<double (std::size_t, int)>& sample)
{
    Stereo s { std::vector<float> (length), std::vector<float> (length) };
    for (std::size_t i = 0; i < length; ++i)
    {
        s.left[i] = (float) sample (i, 0);
        s.right[i] = (float) sample (i, 1);
    }
    return s;
}

// Runs the signal through, then as many zeros as the latency, in uneven blocks,
// and returns the output with the latency trimmed: aligned with the input.
Stereo limit (TruePeakLimiter& limiter, const Stereo& in)
{
    const auto latency = (std::size_t) limiter.getLatency();
    Stereo out = in;
    out.left.resize (in.left.size() + latency, 0.0f);
    out.right.resize (in.right.size() + latency, 0.0f);

    std::size_t done = 0;
    std::size_t block = 1;
    while (done < out.left.size())
    {
        const std::size_t count = std::min (block, out.left.size() - done);
        float* channels[] = { out.left.data() + done, out.right.data() + done };
        limiter.process (channels, (int) count);
        done += count;
        block = block * 3 % 1000 + 1;
    }

    out.left.erase (out.left.begin(), out.left.begin() + (std::ptrdiff_t) latency);
    out.right.erase (out.right.begin(), out.right.begin() + (std::ptrdiff_t) latency);
    return out;
}

// True peak in dBTP as libebur128, the project's meter, measures it.
double truePeakDb (const Stereo& s, double sampleRate)
{
    ebur128_state* state = ebur128_init (2, (unsigned long) sampleRate, EBUR128_MODE_TRUE_PEAK);
    std::vector<float> interleaved;
    for (std::size_t i = 0; i < s.left.size(); ++i)
    {
        interleaved.push_back (s.left[i]);
        interleaved.push_back (s.right[i]);
    }
    ebur128_add_frames_float (state, interleaved.data(), s.left.size());
    double peak = 0.0;
    for (unsigned int ch = 0; ch < 2; ++ch)
    {
        double p = 0.0;
        ebur128_true_peak (state, ch, &p);
        peak = std::max (peak, p);
    }
    ebur128_destroy (&state);
    return 20.0 * std::log10 (peak);
}

TruePeakLimiter preparedLimiter (double sampleRate, double ceilingDb)
{
    TruePeakLimiter limiter;
    limiter.prepare (sampleRate, 2);
    limiter.setCeiling (ceilingDb);
    return limiter;
}

std::size_t indexOfLargest (const std::vector<float>& x)
{
    return (std::size_t) (std::max_element (x.begin(), x.end(), [] (float a, float b) { return std::fabs (a) < std::fabs (b); })
                          - x.begin());
}

// A square wave at a quarter of the rate, sampled at `phase` radians.
double square (std::size_t i, double phase)
{
    return std::sin (pi / 2 * (double) i + phase) >= 0.0 ? 1.0 : -1.0;
}

double clipped (double x)
{
    return std::clamp (x, -1.0, 1.0);
}

// Music-like material: tones and noise, boosted and hard clipped at full scale,
// as a loud master that was clipped before it reached the limiter.
double clippedMusic (std::size_t i, int ch, double sampleRate)
{
    static const auto noise = testSignal::noise<double> (1 << 16, 0.5, 7);
    const double t = (double) i / sampleRate;
    const double tones = 0.6 * std::sin (2 * pi * 55.0 * t + ch) + 0.4 * std::sin (2 * pi * 440.0 * t)
                         + 0.3 * std::sin (2 * pi * 5000.0 * t + 0.3 * ch);
    return clipped (4.0 * (tones + noise[(i * 2 + (std::size_t) ch) % noise.size()]));
}

struct HardCase
{
    const char* name;
    double sampleRate;
    double ceilingDb;
    std::function<double (std::size_t, int, double)> signal;
};

void PrintTo (const HardCase& c, std::ostream* os)
{
    *os << c.name << " at " << c.sampleRate << " Hz";
}
} // namespace

// A sample-peak limiter lets all of these through above the ceiling: their
// samples stay at or under full scale while the wave between them does not.
class TruePeakLimiterHard : public ::testing::TestWithParam<HardCase> {};

TEST_P (TruePeakLimiterHard, HoldsTheCeilingAsTheMeterMeasuresIt)
{
    const auto& c = GetParam();
    const auto in = makeStereo ((std::size_t) c.sampleRate, [&] (std::size_t i, int ch) { return c.signal (i, ch, c.sampleRate); });
    ASSERT_GT (truePeakDb (in, c.sampleRate), c.ceilingDb + 1.0);  // the case is hard

    auto limiter = preparedLimiter (c.sampleRate, c.ceilingDb);
    const auto out = limit (limiter, in);
    const double peak = truePeakDb (out, c.sampleRate);
    EXPECT_LE (peak, c.ceilingDb);
    EXPECT_GT (peak, c.ceilingDb - 0.6) << "limits far more than it needs to";
}

INSTANTIATE_TEST_SUITE_P (Signals, TruePeakLimiterHard, ::testing::Values (
    // fs/4 sine sampled 45 degrees off its crests: samples at 0.707, peaks at 1.
    HardCase { "sine at fs/4 between samples", 44100.0, -1.0,
               [] (std::size_t i, int, double) { return std::sin (pi / 2 * (double) i + pi / 4); } },
    // Square waves at fs/4 sampled at phase offsets: every sample at full
    // scale (++--), the band-limited wave about 3 dB above it.
    HardCase { "square at fs/4, phase 0.3", 48000.0, -1.0, [] (std::size_t i, int ch, double) { return square (i, 0.3 + ch); } },
    HardCase { "square at fs/4, phase 1.2", 44100.0, 0.0, [] (std::size_t i, int ch, double) { return square (i, 1.2 + 0.5 * ch); } },
    // Isolated bursts of a few samples: the gain is at its lowest only around
    // each burst, and the samples beside it shape the peak too.
    HardCase { "bursts of a square at fs/4", 44100.0, -1.0,
               [] (std::size_t i, int ch, double) { return i % 1000 < 6 ? square (i, 0.8 + ch) : 0.0; } },
    HardCase { "clipped music", 44100.0, -1.0, clippedMusic },
    HardCase { "clipped music", 48000.0, -2.0, clippedMusic },
    HardCase { "clipped music, 2x oversampling", 96000.0, -1.0, clippedMusic },
    HardCase { "full-scale noise", 44100.0, -1.0,
               [] (std::size_t i, int ch, double)
               {
                   static const auto n = testSignal::noise<double> (1 << 17, 1.0, 11);
                   return n[(i * 2 + (std::size_t) ch) % n.size()];
               } }));

TEST (TruePeakLimiter, ReportedLatencyIsTheDelayOfAPeak)
{
    for (double sampleRate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (double level : { 0.5, 4.0 })  // below and far above the ceiling
        {
            TruePeakLimiter limiter;
            limiter.prepare (sampleRate, 2);
            limiter.setCeiling (-1.0);
            const std::size_t at = 3000;
            Stereo s { std::vector<float> (8000, 0.0f), std::vector<float> (8000, 0.0f) };
            s.left[at] = (float) level;
            s.right[at] = (float) -level;
            float* channels[] = { s.left.data(), s.right.data() };
            limiter.process (channels, (int) s.left.size());
            EXPECT_EQ (indexOfLargest (s.left), at + (std::size_t) limiter.getLatency()) << sampleRate << " Hz, level " << level;
            EXPECT_EQ (indexOfLargest (s.right), at + (std::size_t) limiter.getLatency()) << sampleRate << " Hz, level " << level;
            EXPECT_LT (limiter.getLatency(), (int) (0.01 * sampleRate));
        }
}

TEST (TruePeakLimiter, PassesMaterialBelowTheCeilingUntouched)
{
    const double sampleRate = 44100.0;
    // Peaks at -2 dBTP: near, but under, a -1 dBTP ceiling.
    const auto in = makeStereo (44100, [] (std::size_t i, int ch) { return 0.3 * clippedMusic (i, ch, 44100.0); });
    const double gain = std::pow (10.0, (-2.0 - truePeakDb (in, sampleRate)) / 20.0);
    auto scaled = in;
    for (auto* x : { &scaled.left, &scaled.right })
        for (auto& v : *x)
            v = (float) (v * gain);

    auto limiter = preparedLimiter (sampleRate, -1.0);
    const auto out = limit (limiter, scaled);
    EXPECT_EQ (out.left, scaled.left);
    EXPECT_EQ (out.right, scaled.right);
    EXPECT_EQ (limiter.getLowestGain(), 1.0);
}

TEST (TruePeakLimiter, LetsGoAfterAPeak)
{
    // One loud burst, then a quiet tone: the gain is back at unity within
    // a few seconds, and the tone comes out as it went in.
    const double sampleRate = 48000.0;
    const auto in = makeStereo (144000, [] (std::size_t i, int) {
        return i < 1000 ? 2.0 * std::sin (0.05 * (double) i) : 0.1 * std::sin (0.01 * (double) i);
    });
    auto limiter = preparedLimiter (sampleRate, -1.0);
    const auto out = limit (limiter, in);
    EXPECT_LT (limiter.getLowestGain(), 0.5);
    for (std::size_t i = 120000; i < out.left.size(); ++i)
        ASSERT_EQ (out.left[i], in.left[i]) << i;
}

TEST (TruePeakLimiter, NonFiniteInputCountsAsSilence)
{
    auto limiter = preparedLimiter (44100.0, -1.0);
    Stereo s { std::vector<float> (2000, 0.5f), std::vector<float> (2000, 0.5f) };
    s.left[100] = NAN;
    s.right[200] = INFINITY;
    float* channels[] = { s.left.data(), s.right.data() };
    limiter.process (channels, 2000);
    for (std::size_t i = 0; i < s.left.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (s.left[i]) && std::isfinite (s.right[i])) << i;
        ASSERT_LE (std::fabs (s.left[i]), 0.5f);
    }
    EXPECT_EQ (limiter.getLowestGain(), 1.0);
}
