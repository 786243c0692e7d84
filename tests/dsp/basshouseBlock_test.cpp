#include "dsp/basshouseBlock.h"
#include "tests/dsp/toneMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double rate = 44100.0;
constexpr int second = 44100;

// Runs the block over a whole signal in 512-sample blocks; left and right start as given.
void run (basshouseBlock& block, std::vector<float>& left, std::vector<float>& right,
          std::vector<float>& sourceLeft, std::vector<float>& sourceRight)
{
    for (size_t start = 0; start < left.size(); start += 512)
    {
        const int n = (int) std::min<size_t> (512, left.size() - start);
        block.processBlock (left.data() + start, right.data() + start, n, sourceLeft.data() + start, sourceRight.data() + start);
    }
}

// Gain of what the block adds to a silent output for a sine on the source, measured after one second.
double addedGain (float mode, float amount, double hz)
{
    basshouseBlock block (rate);
    block.mode = mode;
    block.amount = amount;

    const double w = 2.0 * pi * hz / rate;
    std::vector<float> sourceLeft = toneMeasure::sine (2 * second, w);
    std::vector<float> sourceRight = sourceLeft;
    std::vector<float> left (sourceLeft.size(), 0.0f);
    std::vector<float> right (sourceLeft.size(), 0.0f);
    run (block, left, right, sourceLeft, sourceRight);

    const double gainLeft = std::abs (toneMeasure::phasor (left, second, second, w));
    const double gainRight = std::abs (toneMeasure::phasor (right, second, second, w));
    EXPECT_NEAR (gainLeft, gainRight, 1e-6 * gainLeft);
    return gainLeft;
}

// Each mode value selects a band (-1 dB at its upper edge, -21.6 dB at 1.5 times the edge) and a mix gain.
TEST (basshouseBlock, ModeSelectsBandAndMixGain)
{
    struct Case
    {
        float mode;
        double edgeHz;
        double mixGain;
    };
    const Case cases[] = {
        { 0.0f, 100.0, 0.35 }, { 0.1f, 200.0, 0.5 }, { 0.2f, 300.0, 0.8 }, { 0.3f, 300.0, 1.4 },
        { 0.45f, 200.0, 0.2 }, { 1.0f, 200.0, 0.2 }, { 0.39f, 300.0, 1.4 },
    };

    for (const Case& c : cases)
    {
        for (float amount : { 1.0f, 0.5f })
        {
            const double scale = c.mixGain * amount;
            EXPECT_NEAR (toneMeasure::dB (addedGain (c.mode, amount, c.edgeHz) / scale), -1.0, 0.01) << "mode " << c.mode << " amount " << amount;
            EXPECT_NEAR (toneMeasure::dB (addedGain (c.mode, amount, 1.5 * c.edgeHz) / scale), -21.6, 0.06) << "mode " << c.mode << " amount " << amount;
        }
    }
}

TEST (basshouseBlock, ZeroAmountLeavesOutputButFiltersSources)
{
    basshouseBlock block (rate);
    block.mode = 0.2f;
    block.amount = 0.0f;

    std::vector<float> left = toneMeasure::sine (3000, 0.01, 0.7);
    std::vector<float> right = toneMeasure::sine (3000, 0.03, -0.4);
    std::vector<float> sourceLeft = toneMeasure::sine (3000, 0.02, 0.9);
    std::vector<float> sourceRight = toneMeasure::sine (3000, 0.005, 0.3);
    const std::vector<float> leftIn = left, rightIn = right;
    std::vector<float> filteredLeft = sourceLeft, filteredRight = sourceRight;

    run (block, left, right, sourceLeft, sourceRight);
    EXPECT_EQ (left, leftIn);
    EXPECT_EQ (right, rightIn);

    // The sources now hold the 300 Hz band's output, as from a stand-alone filter of that design.
    Dsp::Spec spec;
    spec.order = 4;
    spec.passbandRippleDb = 1.0;
    spec.centreFrequency = 150.0 / rate;
    spec.bandWidth = 300.0 / rate;
    Dsp::ChebyIBandPass reference;
    reference.Setup (spec);
    reference.ProcessI ((int) filteredLeft.size(), filteredLeft.data());
    reference.Clear();
    reference.ProcessI ((int) filteredRight.size(), filteredRight.data());
    EXPECT_EQ (sourceLeft, filteredLeft);
    EXPECT_EQ (sourceRight, filteredRight);
}

// A mono stream passes each pointer twice: the source goes through both filters and is added twice.
TEST (basshouseBlock, MonoFiltersTwiceAndAddsTwice)
{
    for (double hz : { 100.0, 200.0 })
    {
        basshouseBlock block (rate);
        block.mode = 0.1f;
        block.amount = 0.8f;

        const double w = 2.0 * pi * hz / rate;
        std::vector<float> source = toneMeasure::sine (2 * second, w);
        std::vector<float> out (source.size(), 0.0f);
        run (block, out, out, source, source);

        const double single = std::abs (block.leftFilter.getCascade().response (w));
        const double expected = 2.0 * 0.5 * 0.8 * single * single;
        EXPECT_NEAR (std::abs (toneMeasure::phasor (out, second, second, w)), expected, 1e-4 * expected) << hz << " Hz";
    }
}

// Mode and amount written between blocks take effect with the next block, under the
// running filter state.
TEST (basshouseBlock, SettingsTakeEffectAtTheNextBlock)
{
    const std::vector<float> input = toneMeasure::sine (2048, 2.0 * pi * 180.0 / rate, 0.9);

    basshouseBlock block (rate);
    std::vector<float> left (input.size(), 0.25f), right (input.size(), -0.25f);
    std::vector<float> sourceLeft = input, sourceRight = input;

    Dsp::ChebyIBandPass reference;
    std::vector<float> filtered = input;
    std::vector<float> expected (input.size(), 0.25f);

    struct Step
    {
        float mode;
        float amount;
        double centreHz;
        float mixGain;
    };
    const Step steps[] = { { 0.1f, 0.5f, 100.0, 0.5f }, { 0.3f, 1.0f, 150.0, 1.4f }, { 0.0f, 0.25f, 50.0, 0.35f }, { 0.0f, 0.75f, 50.0, 0.35f } };

    for (int b = 0; b < 4; ++b)
    {
        const Step& s = steps[b];
        const int start = 512 * b;
        block.mode = s.mode;
        block.amount = s.amount;
        block.processBlock (left.data() + start, right.data() + start, 512, sourceLeft.data() + start, sourceRight.data() + start);

        Dsp::Spec spec;
        spec.order = 4;
        spec.passbandRippleDb = 1.0;
        spec.centreFrequency = s.centreHz / rate;
        spec.bandWidth = 2.0 * s.centreHz / rate;
        reference.Setup (spec);
        reference.ProcessI (512, filtered.data() + start);
        for (int i = start; i < start + 512; ++i)
            expected[(size_t) i] = (s.mixGain * filtered[(size_t) i]) * s.amount + 0.25f;
    }

    EXPECT_EQ (sourceLeft, filtered);
    EXPECT_EQ (sourceRight, filtered);
    EXPECT_EQ (left, expected);
}

TEST (basshouseBlock, NewSampleRateRedesignsTheFilters)
{
    const double newRate = 96000.0;
    basshouseBlock block (rate);
    block.mode = 0.1f;
    block.amount = 1.0f;

    std::vector<float> warmUp (512, 0.0f);
    block.processBlock (warmUp.data(), warmUp.data(), 512, warmUp.data(), warmUp.data());

    block.sampleRate = newRate;
    block.leftFilter.Clear();
    block.rightFilter.Clear();

    // 250 Hz lies 12.5 dB down the 200 Hz band's slope; filters left at 44.1 kHz would pass it.
    const double w = 2.0 * pi * 250.0 / newRate;
    std::vector<float> sourceLeft = toneMeasure::sine (192000, w), sourceRight = sourceLeft;
    std::vector<float> left (sourceLeft.size(), 0.0f), right = left;
    run (block, left, right, sourceLeft, sourceRight);
    EXPECT_NEAR (toneMeasure::dB (std::abs (toneMeasure::phasor (left, 96000, 96000, w)) / 0.5), -12.5, 0.06);
}

// Signals at the top of the float range must not turn into infinity or NaN, whatever the amount.
TEST (basshouseBlock, LoudestFiniteInputGivesFiniteOutput)
{
    const float big = std::numeric_limits<float>::max();
    for (float amount : { 0.0f, 1.0f })
    {
        basshouseBlock block (rate);
        block.mode = 0.3f;
        block.amount = amount;

        // Full-scale square wave at 100 Hz: its fundamental alone is 4 / pi times the float maximum.
        std::vector<float> sourceLeft (20000), left (20000);
        for (size_t i = 0; i < sourceLeft.size(); ++i)
        {
            sourceLeft[i] = (i / 220) % 2 == 0 ? big : -big;
            left[i] = sourceLeft[i];
        }
        std::vector<float> sourceRight = sourceLeft, right = left;
        const std::vector<float> leftIn = left;
        run (block, left, right, sourceLeft, sourceRight);

        for (size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << "amount " << amount << " sample " << i;
            ASSERT_TRUE (std::isfinite (sourceLeft[i]) && std::isfinite (sourceRight[i])) << "amount " << amount << " sample " << i;
        }
        if (amount == 0.0f)
        {
            EXPECT_EQ (left, leftIn);
        }
    }
}

// Every band at the extremes of the sample-rate range: a loud mix of noise, a DC offset and a bass tone
// stays bounded, and the added signal vanishes once the input stops.
TEST (basshouseBlock, StaysBoundedAtExtremeSampleRates)
{
    for (double sr : { 8000.0, 384000.0 })
    {
        for (float mode : { 0.0f, 0.1f, 0.2f, 0.3f })
        {
            basshouseBlock block (sr);
            block.mode = mode;
            block.amount = 1.0f;

            const int n = (int) sr * 2;
            std::vector<float> sourceLeft ((size_t) n, 0.0f);
            unsigned noise = 12345u;
            for (int i = 0; i < n / 2; ++i)
            {
                noise = noise * 1664525u + 1013904223u;
                sourceLeft[(size_t) i] = 0.5f + 0.3f * (float) std::sin (2.0 * pi * 60.0 * i / sr) + ((float) (noise >> 8) / 16777216.0f - 0.5f);
            }
            std::vector<float> sourceRight = sourceLeft;
            std::vector<float> left ((size_t) n, 0.0f), right = left;
            run (block, left, right, sourceLeft, sourceRight);

            float peak = 0.0f;
            for (float v : left)
                peak = std::max (peak, std::abs (v));
            EXPECT_LT (peak, 10.0f) << sr << " Hz, mode " << mode;

            // The input's DC offset leaves an offset that the poles next to z = 1 let fade only over
            // minutes, so the check after the input stops is that everything above it has died away:
            // the last tenth of a second changes by almost nothing from sample to sample.
            const int tail = (int) (sr / 10);
            double change = 0.0;
            for (int i = n - tail; i < n; ++i)
                change = std::max (change, (double) std::abs (left[(size_t) i] - left[(size_t) i - 1]));
            EXPECT_LT (change, 1e-4) << sr << " Hz, mode " << mode;
        }
    }
}
} // namespace
