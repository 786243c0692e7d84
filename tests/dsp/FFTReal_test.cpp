/*
 * Checks ffft::FFTReal<float>::do_fft against a direct double-precision DFT packed the same way:
 * real parts of bins 0 .. N/2 first, sine sums of bins 1 .. N/2 - 1 after them. Noise at every
 * power of two up to 16384 does the bulk of the comparison. An impulse, a constant, single-bin
 * tones and a Nyquist alternation pin where each bin lands and its sign. Other cases cover an
 * unchanged source, repeatable calls on one instance and untouched output for bad lengths.
 */
#include "dsp/FFTReal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

// Direct DFT in double, packed like do_fft: real parts of bins 0 .. N/2 at
// 0 .. N/2, sum x[n] sin(2 pi k n / N) of bin k at N/2 + k.
std::vector<double> packedDft (const std::vector<float>& x)
{
    const size_t n = x.size();
    std::vector<double> cosine (n), sine (n);
    for (size_t j = 0; j < n; ++j)
    {
        cosine[j] = std::cos (2.0 * pi * static_cast<double> (j) / static_cast<double> (n));
        sine[j] = std::sin (2.0 * pi * static_cast<double> (j) / static_cast<double> (n));
    }

    std::vector<double> packed (n);
    for (size_t k = 0; k <= n / 2; ++k)
    {
        double re = 0.0, im = 0.0;
        for (size_t m = 0; m < n; ++m)
        {
            // Reducing k * m modulo n reuses one period of tables: n = 8, k = 3, m = 5 gives 15 %
            // 8 = 7, the same angle as 2 pi * 15 / 8.
            const size_t phase = (k * m) % n;
            re += x[m] * cosine[phase];
            im += x[m] * sine[phase];
        }
        packed[k] = re;
        // Bins 0 and N/2 of a real signal have no sine part, so only bins 1 .. N/2 - 1 store one,
        // filling slots N/2 + 1 .. N - 1.
        if (k > 0 && k < n / 2)
            packed[n / 2 + k] = im;
    }
    return packed;
}

std::vector<float> transform (int n, const std::vector<float>& x)
{
    ffft::FFTReal<float> fft (n);
    // Starting from NaN makes any slot do_fft fails to write fail every comparison.
    std::vector<float> out (x.size(), std::numeric_limits<float>::quiet_NaN());
    fft.do_fft (out.data(), x.data());
    return out;
}

class FFTRealAgainstDft : public ::testing::TestWithParam<int>
{
};

TEST_P (FFTRealAgainstDft, MatchesDirectDftOnNoise)
{
    const int n = GetParam();
    // Seeding with n gives each size its own fixed noise, so failures reproduce.
    std::mt19937 rng (static_cast<unsigned> (n));
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    std::vector<float> x (static_cast<size_t> (n));
    for (auto& v : x)
        v = uniform (rng);
    const std::vector<float> input = x;

    const std::vector<float> result = transform (n, x);
    const std::vector<double> expected = packedDft (x);

    EXPECT_EQ (x, input) << "the source must not be modified";

    // Rounding error of a float transform grows with log2 N and the signal's
    // energy; a misplaced or wrongly signed bin is off by the bin's size.
    double energy = 0.0;
    for (float v : x)
        energy += static_cast<double> (v) * v;
    // For n = 1024, uniform noise has energy near 1024 / 3 ≈ 341, so the tolerance is about 2e-7 *
    // 10 * 18.5 ≈ 3.7e-5.
    const double tolerance = 2e-7 * std::max (1.0, std::log2 (n)) * std::sqrt (energy);

    for (int i = 0; i < n; ++i)
        ASSERT_NEAR (result[static_cast<size_t> (i)], expected[static_cast<size_t> (i)], tolerance)
            << "index " << i << " of " << n;
}

// 1, 2 and 4 points take the direct paths; odd and even bit counts end in
// different arrays; 16384 uses pass levels above 12.
INSTANTIATE_TEST_SUITE_P (PowersOfTwo, FFTRealAgainstDft,
                          ::testing::Values (1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 16384));

TEST (FFTReal, ImpulseGivesOneInEveryRealBin)
{
    std::vector<float> x (512, 0.0f);
    x[0] = 1.0f;
    const std::vector<float> f = transform (512, x);
    for (int i = 0; i <= 256; ++i)
        EXPECT_FLOAT_EQ (f[static_cast<size_t> (i)], 1.0f) << i;
    for (int i = 257; i < 512; ++i)
        EXPECT_FLOAT_EQ (f[static_cast<size_t> (i)], 0.0f) << i;
}

TEST (FFTReal, ConstantGivesOnlyDc)
{
    const std::vector<float> f = transform (512, std::vector<float> (512, 1.0f));
    EXPECT_FLOAT_EQ (f[0], 512.0f);
    for (int i = 1; i < 512; ++i)
        EXPECT_NEAR (f[static_cast<size_t> (i)], 0.0f, 1e-4f) << i;
}

TEST (FFTReal, SingleBinCosineAndSine)
{
    for (int k : { 1, 2, 3, 37, 128, 200, 254, 255 })
    {
        std::vector<float> cosine (512), sine (512);
        for (int m = 0; m < 512; ++m)
        {
            const double phase = 2.0 * pi * k * m / 512.0;
            cosine[static_cast<size_t> (m)] = static_cast<float> (std::cos (phase));
            sine[static_cast<size_t> (m)] = static_cast<float> (std::sin (phase));
        }

        const std::vector<float> fc = transform (512, cosine);
        const std::vector<float> fs = transform (512, sine);
        for (int i = 0; i < 512; ++i)
        {
            const auto idx = static_cast<size_t> (i);
            EXPECT_NEAR (fc[idx], i == k ? 256.0f : 0.0f, 2e-3f) << "cosine bin " << k << " index " << i;
            // A sine at bin k sums sin squared over 512 points to 256, placed at slot 256 + k; k =
            // 255 reaches the last slot, 511.
            EXPECT_NEAR (fs[idx], i == 256 + k ? 256.0f : 0.0f, 2e-3f) << "sine bin " << k << " index " << i;
        }
    }
}

TEST (FFTReal, NyquistAlternatingSignal)
{
    std::vector<float> x (512);
    for (size_t m = 0; m < x.size(); ++m)
        x[m] = (m % 2 == 0) ? 1.0f : -1.0f;
    const std::vector<float> f = transform (512, x);
    for (int i = 0; i < 512; ++i)
        EXPECT_NEAR (f[static_cast<size_t> (i)], i == 256 ? 512.0f : 0.0f, 1e-4f) << i;
}

TEST (FFTReal, RepeatedCallsGiveTheSameResult)
{
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    std::vector<float> a (512), b (512);
    for (size_t i = 0; i < 512; ++i)
    {
        a[i] = uniform (rng);
        b[i] = uniform (rng);
    }

    ffft::FFTReal<float> fft (512);
    std::vector<float> first (512), other (512), again (512);
    fft.do_fft (first.data(), a.data());
    fft.do_fft (other.data(), b.data());
    fft.do_fft (again.data(), a.data());
    EXPECT_EQ (first, again);
    // A different input must give a different output, so the matching repeat is not a leftover
    // result.
    EXPECT_NE (first, other);
}

TEST (FFTReal, LengthsThatAreNotPowersOfTwoLeaveTheDestinationAlone)
{
    for (int n : { 0, -4, 3, 6, 12, 100, 513 })
    {
        // Lengths of zero or below still get a one-element buffer so data() points at storage.
        const size_t size = static_cast<size_t> (std::max (n, 1));
        std::vector<float> x (size, 1.0f);
        std::vector<float> f (size, 42.0f);
        ffft::FFTReal<float> fft (n);
        fft.do_fft (f.data(), x.data());
        EXPECT_EQ (f, std::vector<float> (size, 42.0f)) << n;
    }
}
} // namespace
