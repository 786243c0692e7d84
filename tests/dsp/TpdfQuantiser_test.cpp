#include "dsp/TpdfQuantiser.h"

#include "dsp/toneMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace
{
struct RoundingCase
{
    int bits;
    float input;
    int64_t step;  // the integer stored
    bool clipped;
};

class TpdfQuantiserRounding : public ::testing::TestWithParam<RoundingCase> {};

// Left-justified integer and the float it stands for, as a WAV reader turns it back.
TEST_P (TpdfQuantiserRounding, StoresTheNearestStepAndCountsClamping)
{
    const auto c = GetParam();
    TpdfQuantiser quantiser (c.bits, false, 1);
    float sample = c.input;
    int32_t integer = 0;
    quantiser.process (&sample, &integer, 1);

    EXPECT_EQ ((int64_t) integer, c.step * (int64_t (1) << (32 - c.bits)));
    EXPECT_EQ ((double) sample, (double) c.step / std::ldexp (1.0, c.bits - 1));
    EXPECT_EQ (quantiser.clippedSamples(), c.clipped ? 1 : 0);
}

const float infinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P (Cases, TpdfQuantiserRounding, ::testing::Values (
    RoundingCase { 16, 0.0f, 0, false },
    RoundingCase { 16, 0.5f, 16384, false },
    RoundingCase { 16, 1.4f / 32768.0f, 1, false },
    RoundingCase { 16, 1.6f / 32768.0f, 2, false },
    RoundingCase { 16, -1.6f / 32768.0f, -2, false },
    RoundingCase { 16, -1.0f, -32768, false },
    RoundingCase { 16, 32767.0f / 32768.0f, 32767, false },
    RoundingCase { 16, 1.0f, 32767, true },           // full scale itself is one step beyond the range
    RoundingCase { 16, 2.5f, 32767, true },
    RoundingCase { 16, -3.0f, -32768, true },
    RoundingCase { 16, infinity, 32767, true },
    RoundingCase { 16, std::numeric_limits<float>::quiet_NaN(), 0, false },
    RoundingCase { 24, 0.25f, 2097152, false },
    RoundingCase { 24, 1.2f, 8388607, true },
    RoundingCase { 8, -0.5f, -64, false }));

// A -84 dBFS sine at 16 bits is two steps tall: plain rounding turns it into a
// few levels with strong harmonics; TPDF dither leaves the sine in noise.
struct Quantised
{
    std::vector<float> samples;
    size_t levels;
    double harmonicsDb;      // the strongest odd harmonic 3..11, relative to the fundamental
    double errorPower;       // in steps squared
};

Quantised quantiseQuietSine (bool dither)
{
    constexpr int n = 48000;
    const double w = 2.0 * M_PI * 1000.0 / 48000.0;  // a whole number of periods
    const auto sine = toneMeasure::sine (n, w, std::pow (10.0, -84.0 / 20.0));

    Quantised q { sine, 0, 0.0, 0.0 };
    std::vector<int32_t> integers (n);
    TpdfQuantiser quantiser (16, dither, 7);
    quantiser.process (q.samples.data(), integers.data(), n);

    q.levels = std::set<int32_t> (integers.begin(), integers.end()).size();
    double strongest = 0.0;
    for (int h = 3; h <= 11; h += 2)
        strongest = std::max (strongest, std::abs (toneMeasure::phasor (q.samples, 0, n, h * w)));
    q.harmonicsDb = toneMeasure::dB (strongest / std::abs (toneMeasure::phasor (q.samples, 0, n, w)));
    for (int i = 0; i < n; ++i)
        q.errorPower += std::pow ((q.samples[(size_t) i] - sine[(size_t) i]) * 32768.0, 2.0) / n;
    return q;
}

TEST (TpdfQuantiser, DitherTurnsDistortionIntoNoise)
{
    const auto plain = quantiseQuietSine (false);
    EXPECT_LE (plain.levels, 5u);
    EXPECT_GT (plain.harmonicsDb, -40.0);

    const auto dithered = quantiseQuietSine (true);
    EXPECT_GT (dithered.levels, plain.levels);
    EXPECT_LT (dithered.harmonicsDb, -45.0);
    // TPDF of one step each way plus rounding: a quarter of a step squared in all
    EXPECT_NEAR (dithered.errorPower, 0.25, 0.02);
}

TEST (TpdfQuantiser, SeedsGiveRepeatableIndependentDither)
{
    const float quiet = 0.3f / 32768.0f;  // under half a step: plain rounding gives 0
    std::vector<float> a (1000, quiet), b (1000, quiet), c (1000, quiet);
    std::vector<int32_t> integers (1000);
    TpdfQuantiser (16, true, 1).process (a.data(), integers.data(), 1000);
    TpdfQuantiser (16, true, 1).process (b.data(), integers.data(), 1000);
    TpdfQuantiser (16, true, 2).process (c.data(), integers.data(), 1000);
    EXPECT_EQ (a, b);
    EXPECT_NE (a, c);
}

TEST (TpdfQuantiser, DigitalSilenceStaysSilent)
{
    std::vector<float> samples (1000, 0.0f);
    samples[500] = 0.3f / 32768.0f;
    std::vector<int32_t> integers (1000, -1);
    TpdfQuantiser (16, true, 3).process (samples.data(), integers.data(), 1000);
    for (size_t i = 0; i < samples.size(); ++i)
        if (i != 500)
            ASSERT_TRUE (samples[i] == 0.0f && integers[i] == 0) << i;
}
} // namespace
