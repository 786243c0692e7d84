// The split filter stepped sample by sample against the class library's IIR
// filter run block by block: the same bits, block ends and tails included.

#include "core/LowPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

using namespace korvane;

TEST (AudioLowPass, MatchesClassLibraryFilterBitForBit)
{
    constexpr double rate = 44100.0;
    constexpr int blockSizes[] = { 512, 1, 37, 2048, 3 };

    for (const double corner : { 31.0, 1000.0, 16000.0 })
    {
        // Noise, then silence long enough for the state to decay and be
        // flushed to zero at a block end.
        std::mt19937 rng (5);
        std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
        std::vector<float> input (200000, 0.0f);
        for (size_t i = 0; i < 20000; ++i)
            input[i] = uniform (rng);

        juce::SingleThreadedIIRFilter reference;
        audioLowPass filter;
        reference.setCoefficients (lowPassBelowNyquist (rate, corner));
        filter.setCoefficients (lowPassBelowNyquist (rate, corner));

        std::vector<float> expected (input), actual (input);
        size_t start = 0;
        for (int b = 0; start < input.size(); ++b)
        {
            const auto n = std::min ((size_t) blockSizes[b % 5], input.size() - start);
            reference.processSamples (expected.data() + start, (int) n);
            for (size_t i = start; i < start + n; ++i)
                actual[i] = filter.processSample (actual[i]);
            filter.endBlock();
            start += n;
        }

        EXPECT_EQ (std::memcmp (expected.data(), actual.data(), expected.size() * sizeof (float)), 0) << corner;
        EXPECT_EQ (actual.back(), 0.0f) << corner;  // the tail has been flushed
    }
}
