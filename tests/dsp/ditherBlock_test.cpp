#include "dsp/ditherBlock.h"

#include "tests/dsp/blockTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

enum Index { wordLength = 0, type = 1, noise = 2, offset = 3, crush = 4 };

// The values the dither panel writes for each type and for 16 bits.
constexpr float typeOff = 0.15f, typeTri = 0.4f, typeHighPassTri = 0.69f, typeShaped = 0.95f;
constexpr float bits16 = 0.5f;

struct Settings
{
    float wordLength = bits16, type = 0.88f, noise = 0.5f, offset = 0.5f, crush = 0.0f;
};

void apply (ditherBlock& dither, const Settings& s)
{
    dither.setMyParameter (Index::wordLength, s.wordLength);
    dither.setMyParameter (Index::type, s.type);
    dither.setMyParameter (Index::noise, s.noise);
    dither.setMyParameter (Index::offset, s.offset);
    dither.setMyParameter (Index::crush, s.crush);
}

using blockTest::Stereo;

Stereo constant (size_t n, float value) { return { std::vector<float> (n, value), std::vector<float> (n, value) }; }

// Uniform noise in [-amplitude, amplitude), drawn for left and right in turn,
// the right channel then scaled by rightScale.
Stereo uniformNoise (size_t length, float amplitude, float rightScale, unsigned seed)
{
    std::mt19937 engine (seed);
    std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
    Stereo signal { std::vector<float> (length), std::vector<float> (length) };
    for (size_t i = 0; i < length; ++i)
    {
        signal.left[i] = uniform (engine);
        signal.right[i] = uniform (engine) * rightScale;
    }
    return signal;
}

Stereo run (const Settings& s, Stereo signal, uint64_t seed = 1)
{
    randomSource random (seed);
    ditherBlock dither (44100.0, random);
    apply (dither, s);
    dither.processBlock (signal.left.data(), signal.right.data(), (int) signal.left.size());
    return signal;
}

double mean (const std::vector<float>& x)
{
    double sum = 0.0;
    for (const float v : x)
        sum += v;
    return sum / (double) x.size();
}

bool onGrid (float value, double steps)
{
    const double scaled = (double) value * steps;
    return scaled == std::floor (scaled);
}

// Power of x in DFT bins [first, last], by direct DFT.
double bandPower (const std::vector<double>& x, size_t first, size_t last)
{
    const size_t n = x.size();
    std::vector<double> cosine (n), sine (n);
    for (size_t j = 0; j < n; ++j)
    {
        cosine[j] = std::cos (2.0 * pi * (double) j / (double) n);
        sine[j] = std::sin (2.0 * pi * (double) j / (double) n);
    }

    double power = 0.0;
    for (size_t k = first; k <= last; ++k)
    {
        double re = 0.0, im = 0.0;
        for (size_t m = 0; m < n; ++m)
        {
            re += x[m] * cosine[(k * m) % n];
            im += x[m] * sine[(k * m) % n];
        }
        power += re * re + im * im;
    }
    return power;
}
} // namespace

// Crush 0.9: (1 - 0.9f)^2 is 0.010000005, whose -39.9999996 dB truncate to -39.
TEST (ditherBlock, displayTexts)
{
    struct Case { int index; float value; const char* text; };
    const Case cases[] = {
        { Index::wordLength, 0.0f, "8" }, { Index::wordLength, 0.3f, "12" }, { Index::wordLength, 0.5f, "16" },
        { Index::wordLength, 0.95f, "24" }, { Index::wordLength, 1.0f, "24" },
        { Index::type, 0.0f, "OFF" }, { Index::type, typeOff, "OFF" }, { Index::type, typeTri, "TRI" },
        { Index::type, typeHighPassTri, "HP-TRI" }, { Index::type, 0.88f, "N-SHAPE" },
        { Index::type, typeShaped, "N-SHAPE" }, { Index::type, 1.0f, "N-SHAPE" },
        { Index::noise, 0.0f, "0" }, { Index::noise, 0.25f, "1" }, { Index::noise, 0.3f, "1.2" },
        { Index::noise, 0.5f, "2" }, { Index::noise, 1.0f / 3.0f, "1.33333" },
        { Index::offset, 0.0f, "-2.0" }, { Index::offset, 0.3f, "-0.8" }, { Index::offset, 0.5f, "0.0" },
        { Index::offset, 0.6f, "0.4" }, { Index::offset, 1.0f, "2.0" },
        { Index::crush, 0.0f, "OFF" }, { Index::crush, 0.05f, "OFF" }, { Index::crush, 0.5f, "-12" },
        { Index::crush, 0.75f, "-24" }, { Index::crush, 0.9f, "-39" }, { Index::crush, 1.0f, "-80" },
    };

    for (const auto& c : cases)
    {
        randomSource random;
        ditherBlock dither (44100.0, random);
        dither.setMyParameter (c.index, c.value);
        EXPECT_EQ (dither.getParameterDisplay (c.index), c.text) << "index " << c.index << " value " << c.value;
    }

    randomSource random;
    ditherBlock dither (44100.0, random);
    const char* const defaults[] = { "16", "N-SHAPE", "2", "0.0", "OFF" };
    blockTest::expectTexts (dither, defaults);
    EXPECT_EQ (dither.getParameterDisplay (-1), "");
    EXPECT_EQ (dither.getParameterDisplay (5), "");
}

// Type off: plain rounding (the half-step offset turns truncation into
// rounding) onto the grid of the word length, no noise.
TEST (ditherBlock, unditheredRoundingAtEveryWordLength)
{
    const Stereo input = uniformNoise (2000, 1.0f, 0.001f, 3);

    for (int k = 0; k <= 8; ++k)
    {
        Settings s;
        s.wordLength = (float) k / 8.9f + 0.01f;
        s.type = typeOff;
        const double steps = std::ldexp (1.0, 2 * k + 7);
        const auto out = run (s, input);

        bool changed = false;
        for (size_t i = 0; i < input.left.size(); ++i)
            for (const auto& [x, q] : { std::pair { input.left[i], out.left[i] }, std::pair { input.right[i], out.right[i] } })
            {
                ASSERT_TRUE (onGrid (q, steps)) << "bits " << 2 * k + 8 << " sample " << i;
                const double halfUlp = std::ldexp (0.5, std::ilogb (x) - 23);
                ASSERT_LE (std::fabs ((double) q - x), 0.5 / steps + halfUlp) << "bits " << 2 * k + 8;
                changed = changed || q != x;
            }
        EXPECT_TRUE (changed);
    }
}

// Crush: 32 steps per unit after an input gain of (1 - crush)^2.
TEST (ditherBlock, crushQuantisesCoarselyAfterAttenuation)
{
    std::vector<float> ramp (1000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = -1.0f + 2.0f * (float) i / 999.0f;

    Settings s;
    s.type = typeOff;
    s.crush = 0.5f;
    const auto out = run (s, { ramp, ramp });
    for (size_t i = 0; i < ramp.size(); ++i)
    {
        ASSERT_TRUE (onGrid (out.left[i], 32.0));
        ASSERT_LE (std::fabs (out.left[i] - 0.25 * ramp[i]), 1.0 / 64.0 + 1e-7);
    }

    s.crush = 1.0f;
    for (const float q : run (s, { ramp, ramp }).right)
        ASSERT_EQ (q, 0.0f);
}

// At 16 bits with the defaults, silence comes out as multiples of 1/32768
// spread by the dither around 0.
TEST (ditherBlock, silenceAtDefaultsIsDitherOnTheGrid)
{
    const auto out = run ({}, constant (20000, 0.0f));
    for (const auto* channel : { &out.left, &out.right })
    {
        int nonZero = 0;
        for (const float q : *channel)
        {
            ASSERT_TRUE (onGrid (q, 32768.0));
            ASSERT_LE (std::fabs (q), 8.0 / 32768.0);
            nonZero += q != 0.0f;
        }
        EXPECT_GT (nonZero, 2000);
        EXPECT_NEAR (mean (*channel) * 32768.0, 0.0, 0.05);
    }
}

// Dither linearises the quantiser: a constant of 0.3 LSB rounds to 0 without
// dither, but its average survives with any of the three dither types.
TEST (ditherBlock, ditherPreservesSubLsbLevelOnAverage)
{
    const float level = 0.3f / 32768.0f;
    Settings s;
    s.type = typeOff;
    for (const float q : run (s, constant (1000, level)).left)
        ASSERT_EQ (q, 0.0f);

    for (const float t : { typeTri, typeHighPassTri, typeShaped })
    {
        s.type = t;
        const auto out = run (s, constant (200000, level));
        EXPECT_NEAR (mean (out.left) * 32768.0, 0.3, 0.02) << "type " << t;
        EXPECT_NEAR (mean (out.right) * 32768.0, 0.3, 0.02) << "type " << t;
    }
}

// Triangular: two fresh randoms per sample, crossed between the channels;
// high-pass triangular: each channel's random minus its previous one. With
// silence in and a half-step offset, each output is the rounding of the noise.
TEST (ditherBlock, randomMasksAndChannelCrossing)
{
    const uint64_t seed = 99;
    const size_t n = 3000;
    const auto high = [] (int r) { return (r & 0x7F) << 8; };
    const auto level = [] (int difference) { return std::floor (difference / 32767.0 + 0.5) / 32768.0; };

    for (const float t : { typeTri, typeHighPassTri })
    {
        Settings s;
        s.type = t;
        const auto out = run (s, constant (n, 0.0f), seed);

        randomSource mirror (seed);
        int lastLeft = 0, lastRight = 0;
        for (size_t i = 0; i < n; ++i)
        {
            int subtractLeft = lastLeft, subtractRight = lastRight;
            if (t == typeTri)
            {
                const int a = mirror.nextRand();
                subtractLeft = high (a);
                subtractRight = a & 0x7FFF;
            }
            const int f = mirror.nextRand();
            lastLeft = f & 0x7FFF;
            lastRight = high (f);
            ASSERT_EQ (out.left[i], level (lastLeft - subtractLeft)) << "type " << t << " sample " << i;
            ASSERT_EQ (out.right[i], level (lastRight - subtractRight)) << "type " << t << " sample " << i;
        }
    }
}

// Low-band (0 .. fs/8) to high-band (3 fs/8 .. fs/2) power of the
// total error (output - input). The rounding error is white (1/12 LSB^2); the
// dither adds 1/6 LSB^2, white for triangular, shaped by 1 - cos w for the
// high-pass type; the error feedback then filters everything by
// |1 - z^-1 + 0.5 z^-2|^2 (0.25 at DC, 6.25 at Nyquist). Predicted ratios:
// 1, 0.25 and 0.008.
TEST (ditherBlock, noiseShapingMovesErrorPowerUp)
{
    const size_t n = 2048;
    Stereo input { std::vector<float> (n), std::vector<float> (n) };
    for (size_t i = 0; i < n; ++i)
    {
        input.left[i] = 0.1f * (float) std::sin (2.0 * pi * 440.0 * (double) i / 44100.0);
        input.right[i] = 0.05f * (float) std::sin (2.0 * pi * 1234.0 * (double) i / 44100.0);
    }

    struct Case { float type; double lowest, highest; };
    for (const auto c : { Case { typeTri, 0.7, 1.4 }, Case { typeHighPassTri, 0.15, 0.4 }, Case { typeShaped, 0.003, 0.02 } })
    {
        Settings s;
        s.type = c.type;
        const auto out = run (s, input, 5);
        for (const auto& [in, q] : { std::pair { &input.left, &out.left }, std::pair { &input.right, &out.right } })
        {
            std::vector<double> error (n);
            for (size_t i = 0; i < n; ++i)
                error[i] = (double) (*q)[i] - (*in)[i];
            const double ratio = bandPower (error, 1, n / 8) / bandPower (error, 3 * n / 8, n / 2 - 1);
            EXPECT_GE (ratio, c.lowest) << "type " << c.type;
            EXPECT_LE (ratio, c.highest) << "type " << c.type;
        }
    }
}

// Same seed, same output; the errors and last randoms carry over between
// blocks and across Init; the generator is called once per sample (twice for
// triangular), whatever the type; a mono buffer passed twice ends as the right channel.
TEST (ditherBlock, repeatableStatefulAndMonoSafe)
{
    const Stereo input = uniformNoise (1500, 0.5f, 1.0f, 17);

    for (const float t : { typeOff, typeTri, typeHighPassTri, typeShaped })
    {
        Settings s;
        s.type = t;
        const auto reference = run (s, input, 1234);
        EXPECT_EQ (run (s, input, 1234).left, reference.left);
        if (t != typeOff)
        {
            EXPECT_NE (run (s, input, 1235).left, reference.left);
        }

        randomSource random (1234);
        ditherBlock dither (44100.0, random);
        apply (dither, s);
        auto pieces = input;
        int start = 0;
        for (const int count : { 700, 0, 1, 799 })
        {
            dither.processBlock (pieces.left.data() + start, pieces.right.data() + start, count);
            dither.Init (44100.0);
            start += count;
        }
        EXPECT_EQ (pieces.left, reference.left);
        EXPECT_EQ (pieces.right, reference.right);

        randomSource mirror (1234);
        for (size_t i = 0; i < input.left.size() * (t == typeTri ? 2 : 1); ++i)
            mirror.nextRand();
        EXPECT_EQ (random.nextRand(), mirror.nextRand()) << "type " << t;

        auto mono = input.left;
        randomSource monoRandom (1234);
        ditherBlock monoDither (44100.0, monoRandom);
        apply (monoDither, s);
        monoDither.processBlock (mono.data(), mono.data(), (int) mono.size());
        EXPECT_EQ (mono, run (s, { input.left, input.left }, 1234).right);
    }
}

// Every parameter corner, audio-range input: finite output within a few steps of
// the attenuated input (dither up to 2 steps, offset up to 2.5, rounding 1,
// error feedback gain at most 2.5). Input far outside audio range (up to the
// largest float) stays finite and leaves the block working normally.
TEST (ditherBlock, outputFiniteAndCloseEverywhere)
{
    const Stereo input = uniformNoise (400, 1.0f, 1e-3f, 23);

    const float values[] = { 0.0f, 0.5f, 1.0f };
    for (const float w : values)
        for (const float t : { 0.0f, typeTri, typeHighPassTri, 1.0f })
            for (const float nv : values)
                for (const float o : values)
                    for (const float c : values)
                    {
                        const Settings s { w, t, nv, o, c };
                        const auto out = run (s, input);
                        const double steps = c > 0.1f ? 32.0 : std::ldexp (1.0, (int) (2 * std::floor (8.9f * w) + 7));
                        const double gain = c > 0.1f ? (1.0 - c) * (1.0 - c) : 1.0;
                        for (size_t i = 0; i < input.left.size(); ++i)
                        {
                            ASSERT_NEAR (out.left[i], gain * input.left[i], 14.0 / steps + 1e-7);
                            ASSERT_NEAR (out.right[i], gain * input.right[i], 14.0 / steps + 1e-7);
                        }
                    }

    const float huge[] = { 1e30f, -1e36f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max() };
    for (const float w : { 0.0f, 1.0f })
        for (const float t : { typeTri, typeShaped })
        {
            Stereo signal = input;
            for (size_t i = 0; i < 4; ++i)
                signal.left[100 + i] = signal.right[200 + i] = huge[i];
            const Settings s { w, t, 0.5f, 0.5f, 0.0f };
            const auto out = run (s, signal);
            const double steps = std::ldexp (1.0, w > 0.5f ? 23 : 7);
            for (size_t i = 0; i < input.left.size(); ++i)
            {
                ASSERT_TRUE (std::isfinite (out.left[i]) && std::isfinite (out.right[i])) << "sample " << i;
                if (i > 210)
                {
                    ASSERT_NEAR (out.left[i], input.left[i], 14.0 / steps + 1e-7);
                    ASSERT_NEAR (out.right[i], input.right[i], 14.0 / steps + 1e-7);
                }
            }
        }
}
