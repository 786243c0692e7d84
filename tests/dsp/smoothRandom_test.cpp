#include "dsp/smoothRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

std::vector<double> take (smoothRandom& source, size_t count)
{
    std::vector<double> values (count);
    for (auto& v : values)
        v = source.process();
    return values;
}

// Predicted segments: a copy of the generator draws each segment's target
// (a float in [0, 1) mapped to -1..1) and then its extra length.
struct Segment
{
    double target;
    int length;
};

std::vector<Segment> predictSegments (uint64_t seed, int minLength, int lengthRange, size_t count)
{
    randomSource mirror (seed);
    std::vector<Segment> segments;
    for (size_t i = 0; i < count; ++i)
    {
        const float target = 2.0f * mirror.nextFloat() - 1.0f;
        segments.push_back ({ target, minLength + mirror.nextInt (lengthRange) });
    }
    return segments;
}
} // namespace

// Each segment starts exactly at the previous target (the first at 0) and
// follows the half-cosine (1 - cos (pi j / length)) / 2 toward its own target.
TEST (smoothRandom, segmentsGlideAlongHalfCosines)
{
    struct Case { int minLength, lengthRange; };
    for (const auto c : { Case { 16, 1 }, Case { 5, 7 }, Case { 64, 512 } })
    {
        randomSource random (31);
        smoothRandom source (random);
        source.minLength = c.minLength;
        source.lengthRange = c.lengthRange;

        const auto segments = predictSegments (31, c.minLength, c.lengthRange, 40);
        std::set<int> lengths;
        double from = 0.0;
        for (const auto& segment : segments)
        {
            lengths.insert (segment.length);
            for (int j = 0; j < segment.length; ++j)
            {
                const double w = (1.0 - std::cos (pi * j / segment.length)) * 0.5;
                const double value = source.process();
                if (j == 0)
                {
                    ASSERT_EQ (value, from);
                }
                ASSERT_NEAR (value, from + w * (segment.target - from), 1e-12);
            }
            from = segment.target;
        }

        EXPECT_GE (*lengths.begin(), c.minLength);
        EXPECT_LT (*lengths.rbegin(), c.minLength + c.lengthRange);
        EXPECT_GE ((int) lengths.size(), std::min (c.lengthRange, 5));
    }
}

// Segment length 1: every call returns the segment's start, the previous
// target, and begins a new segment.
TEST (smoothRandom, segmentLengthOneRestartsEveryCall)
{
    randomSource random (5);
    smoothRandom source (random);
    source.minLength = 1;
    source.lengthRange = 1;

    const auto values = take (source, 1000);
    const auto segments = predictSegments (5, 1, 1, 1000);
    EXPECT_EQ (values[0], 0.0);
    for (size_t i = 1; i < values.size(); ++i)
        ASSERT_EQ (values[i], segments[i - 1].target);
}

// A zero length (minimum 0 with no random extra) would divide 0 by 0; such a
// segment is one call long instead.
TEST (smoothRandom, zeroLengthActsAsOne)
{
    for (const int lengthRange : { 1, 0, -3 })
    {
        randomSource random (5);
        smoothRandom source (random);
        source.minLength = 0;
        source.lengthRange = lengthRange;

        randomSource reference (5);
        smoothRandom lengthOne (reference);
        lengthOne.minLength = 1;
        lengthOne.lengthRange = 1;

        for (int i = 0; i < 500; ++i)
        {
            const double value = source.process();
            ASSERT_TRUE (std::isfinite (value));
            if (lengthRange == 1)
            {
                ASSERT_EQ (value, lengthOne.process());
            }
        }
    }
}

// With the processor's start settings: values within -1..1, uniform targets
// (mean 0, variance 1/3), a smooth path, and the same path from the same seed.
TEST (smoothRandom, boundedSmoothAndRepeatable)
{
    randomSource random (77), again (77), other (78);
    smoothRandom source (random), twin (again), stranger (other);

    const auto values = take (source, 200000);
    EXPECT_EQ (take (twin, values.size()), values);
    EXPECT_NE (take (stranger, values.size()), values);

    double largestStep = 0.0;
    for (size_t i = 0; i < values.size(); ++i)
    {
        ASSERT_GE (values[i], -1.0);
        ASSERT_LE (values[i], 1.0);
        if (i > 0)
            largestStep = std::max (largestStep, std::fabs (values[i] - values[i - 1]));
    }
    // Steepest half-cosine step: a full swing of 2 over 64 calls.
    EXPECT_LE (largestStep, 2.0 * std::sin (pi / 128.0));

    randomSource targets (3);
    smoothRandom hops (targets);
    hops.minLength = 1;
    hops.lengthRange = 1;
    double sum = 0.0, squares = 0.0;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
    {
        const double v = hops.process();
        sum += v;
        squares += v * v;
    }
    EXPECT_NEAR (sum / n, 0.0, 0.01);
    EXPECT_NEAR (squares / n, 1.0 / 3.0, 0.01);
}

// The block form against process(): the same segments (targets, lengths and
// the moments the generator is drawn from) and the same values up to the
// rounding of the rotated cosine, across blocks that end inside segments,
// at their ends, and segments of one value and of 108,000 values.
TEST (smoothRandom, renderFollowsProcess)
{
    struct Case { int minLength, lengthRange; };
    constexpr int blockSizes[] = { 512, 1, 3, 4096, 37, 5 };
    for (const auto c : { Case { 1, 1 }, Case { 5, 7 }, Case { 1250, 1000 }, Case { 100000, 16000 } })
    {
        SCOPED_TRACE (c.minLength);
        randomSource random (9), again (9);
        smoothRandom reference (random), blocks (again);
        for (auto* source : { &reference, &blocks })
        {
            source->minLength = c.minLength;
            source->lengthRange = c.lengthRange;
        }

        const size_t total = 400000;
        const auto expected = take (reference, total);
        std::vector<double> values (total);
        size_t done = 0;
        for (size_t b = 0; done < total; ++b)
        {
            const int block = (int) std::min ((size_t) blockSizes[b % 6], total - done);
            for (int i = 0; i < block;)
            {
                blocks.startIfIdle();
                const int run = std::min (block - i, blocks.valuesLeft());
                ASSERT_GT (run, 0);
                blocks.render (values.data() + done + (size_t) i, run);
                i += run;
            }
            done += (size_t) block;
        }

        double largest = 0.0;
        for (size_t i = 0; i < total; ++i)
            largest = std::max (largest, std::fabs (values[i] - expected[i]));
        EXPECT_LT (largest, 1e-12);
        // Drawn the same number of times: both generators are at the same place.
        EXPECT_EQ (random.nextFloat(), again.nextFloat());
    }
}
