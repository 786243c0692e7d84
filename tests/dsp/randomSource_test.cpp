#include "dsp/randomSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Pearson's chi-square of `draws` values from `draw` sorted into `bins`
// equally likely bins, against five standard deviations above its mean.
void expectUniform (const std::function<int()>& draw, int bins, int draws)
{
    std::vector<int> counts ((size_t) bins, 0);
    for (int i = 0; i < draws; ++i)
    {
        const int bin = draw();
        ASSERT_GE (bin, 0);
        ASSERT_LT (bin, bins);
        ++counts[(size_t) bin];
    }

    const double expected = (double) draws / bins;
    double chiSquare = 0.0;
    for (const int c : counts)
        chiSquare += (c - expected) * (c - expected) / expected;

    const double df = bins - 1;
    EXPECT_LT (chiSquare, df + 5.0 * std::sqrt (2.0 * df)) << bins << " bins";
}
} // namespace

TEST (randomSource, seedsAreRepeatableAndDistinct)
{
    for (const uint64_t seed : { 0ull, 1ull, 42ull, ~0ull })
    {
        randomSource a (seed), b (seed);
        randomSource c (seed + 1);
        std::vector<int> first;
        int sameAsNeighbour = 0, repeats = 0;
        for (int i = 0; i < 1000; ++i)
        {
            const int value = a.nextRand();
            first.push_back (value);
            ASSERT_EQ (value, b.nextRand());
            sameAsNeighbour += value == c.nextRand();
            repeats += i > 0 && value == first[(size_t) i - 1];
        }
        EXPECT_LT (sameAsNeighbour, 2) << "seed " << seed;
        EXPECT_LT (repeats, 2) << "seed " << seed;

        a.setSeed (seed);
        for (const int value : first)
            ASSERT_EQ (a.nextRand(), value);
    }

    randomSource byDefault, one (1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (byDefault.nextRand(), one.nextRand());
}

// 31 random bits: the sign bit never set, the top bit half of the time, and the
// low fields the dither masks out (15 bits, 7 bits) uniform.
TEST (randomSource, nextRandGivesThirtyOneUniformBits)
{
    randomSource random (7);
    int topBit = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i)
    {
        const int value = random.nextRand();
        ASSERT_GE (value, 0);
        topBit += (value >> 30) & 1;
    }
    EXPECT_NEAR (topBit / (double) n, 0.5, 0.005);

    expectUniform ([&] { return random.nextRand() & 0x7F; }, 128, 200000);
    expectUniform ([&] { return (random.nextRand() >> 7) & 0xFF; }, 256, 200000);
    expectUniform ([&] { return random.nextRand() & 0x7FFF; }, 32768, 3000000);
}

TEST (randomSource, nextFloatIsUniformInUnitInterval)
{
    randomSource random (8);
    double sum = 0.0;
    const int n = 200000;
    for (int i = 0; i < n; ++i)
    {
        const float value = random.nextFloat();
        ASSERT_GE (value, 0.0f);
        ASSERT_LT (value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR (sum / n, 0.5, 0.003);
    expectUniform ([&] { return (int) (random.nextFloat() * 100.0f); }, 100, 200000);
}

TEST (randomSource, nextIntCoversRangeWithoutBias)
{
    randomSource random (9);
    for (const int range : { INT_MIN, -5, 0, 1 })
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ (random.nextInt (range), 0) << "range " << range;

    for (const int range : { 2, 10, 512, 1000 })
        expectUniform ([&] { return random.nextInt (range); }, range, 100 * range + 10000);

    // A range near 2^31 shows the bias of cheap reductions of 32 random bits: a
    // plain modulo gives the lower two thirds of 3 * 2^29 half again as many
    // draws as the top third; a multiply-and-shift without rejection does the
    // same to the residues 0 and 1 against 2.
    expectUniform ([&] { return random.nextInt (3 << 29) >> 29; }, 3, 300000);
    expectUniform ([&] { return random.nextInt (3 << 29) % 3; }, 3, 300000);
    expectUniform ([&] { return (int) (random.nextInt (INT_MAX) / (INT_MAX / 16 + 1)); }, 16, 300000);
}
