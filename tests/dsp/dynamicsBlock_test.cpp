#include "dsp/dynamicsBlock.h"

#include "tests/dsp/blockTestHelpers.h"
#include "tests/dsp/noiseSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Index = dynamicsBlock::Index;
using blockTest::Settings;
using blockTest::Stereo;
using testSignal::noise;

dynamicsBlock makeBlock (const Settings& settings, double sampleRate = 44100.0)
{
    return blockTest::makeBlock<dynamicsBlock> (settings, sampleRate);
}

// Runs a constant stereo pair (v, v) through the block for count samples, one
// sample per call, and returns the outputs of the left channel.
std::vector<float> runConstant (dynamicsBlock& block, float v, int count)
{
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
    {
        float l = v, r = v;
        block.processBlock (&l, &r, 1);
        out.push_back (l);
    }
    return out;
}

// Settings that isolate the detector: no make-up (wet gain 1), full mix,
// output factor 1, ceiling and gate off.
const Settings plain { { Index::makeUp, 0.0f }, { Index::mix, 1.0f }, { Index::output, 0.5f },
                      { Index::ceiling, 1.0f }, { Index::gateThreshold, 0.0f } };

Settings with (Settings base, std::initializer_list<std::pair<int, float>> more)
{
    base.insert (base.end(), more.begin(), more.end());
    return base;
}
} // namespace

TEST (dynamicsBlock, displayTexts)
{
    const blockTest::displayCase cases[] = {
        // dB; 0.6 as a float is 0.60000002, so 24.000001 - 40 truncates to -15
        { Index::threshold, 0.0f, 44100.0, "-40" }, { Index::threshold, 0.5f, 44100.0, "-20" },
        { Index::threshold, 0.6f, 44100.0, "-15" }, { Index::threshold, 1.0f, 44100.0, "0" },
        // slope text 4 ln(1 - v)^2 + 0.5; infinite at 1
        { Index::ratio, 0.0f, 44100.0, "0.50" }, { Index::ratio, 0.2f, 44100.0, "0.70" },
        { Index::ratio, 0.4f, 44100.0, "1.54" }, { Index::ratio, 0.6f, 44100.0, "3.86" },
        { Index::ratio, 0.99f, 44100.0, "85.33" }, { Index::ratio, 1.0f, 44100.0, "inf" },
        { Index::makeUp, 0.0f, 44100.0, "0" }, { Index::makeUp, 0.1f, 44100.0, "4" },
        { Index::makeUp, 1.0f, 44100.0, "40" },
        // microseconds for the envelope to cover half of a step
        { Index::attack, 0.0f, 44100.0, "2" }, { Index::attack, 0.18f, 44100.0, "27" },
        { Index::attack, 1.0f, 44100.0, "1571" }, { Index::attack, 0.18f, 8000.0, "151" },
        { Index::attack, 0.18f, 96000.0, "12" }, { Index::attack, 1.0f, 384000.0, "180" },
        // half-decay time in milliseconds
        { Index::release, 0.0f, 44100.0, "1" }, { Index::release, 0.55f, 44100.0, "70" },
        { Index::release, 1.0f, 44100.0, "1571" }, { Index::release, 0.55f, 8000.0, "386" },
        { Index::release, 0.55f, 96000.0, "32" }, { Index::release, 1.0f, 384000.0, "180" },
        // 0.98 as a float is just above 0.98: off
        { Index::ceiling, 0.0f, 44100.0, "-20" }, { Index::ceiling, 0.5f, 44100.0, "-5" },
        { Index::ceiling, 0.97f, 44100.0, "9" }, { Index::ceiling, 0.98f, 44100.0, "OFF" },
        { Index::ceiling, 1.0f, 44100.0, "OFF" },
        // 0.02 as a float is just below 0.02: off
        { Index::gateThreshold, 0.0f, 44100.0, "OFF" }, { Index::gateThreshold, 0.02f, 44100.0, "OFF" },
        { Index::gateThreshold, 0.021f, 44100.0, "-58" }, { Index::gateThreshold, 0.5f, 44100.0, "-30" },
        { Index::gateThreshold, 1.0f, 44100.0, "0" },
        // tens of microseconds to open half-way
        { Index::gateAttack, 0.0f, 44100.0, "0" }, { Index::gateAttack, 0.1f, 44100.0, "2" },
        { Index::gateAttack, 1.0f, 44100.0, "1578" }, { Index::gateAttack, 0.1f, 8000.0, "12" },
        { Index::gateAttack, 1.0f, 384000.0, "181" },
        // tens of milliseconds to fall by a factor of 64
        { Index::gateRelease, 0.0f, 44100.0, "0" }, { Index::gateRelease, 0.5f, 44100.0, "42" },
        { Index::gateRelease, 1.0f, 44100.0, "1883" }, { Index::gateRelease, 0.5f, 8000.0, "232" },
        { Index::gateRelease, 1.0f, 8000.0, "10382" }, { Index::gateRelease, 1.0f, 384000.0, "216" },
        { Index::mix, 0.0f, 44100.0, "0" }, { Index::mix, 0.29f, 44100.0, "28" },
        { Index::mix, 0.5f, 44100.0, "50" }, { Index::mix, 1.0f, 44100.0, "100" },
        // a small negative offset truncates to "0", not "-0"
        { Index::output, 0.0f, 44100.0, "-50" }, { Index::output, 0.499f, 44100.0, "0" },
        { Index::output, 0.5f, 44100.0, "0" }, { Index::output, 1.0f, 44100.0, "50" },
    };

    blockTest::expectDisplayTexts<dynamicsBlock> (cases);

    dynamicsBlock block (44100.0);
    EXPECT_EQ (block.getParameterDisplay (-1), "");
    EXPECT_EQ (block.getParameterDisplay (11), "");
}

// The constructor derives the same coefficients as Init from the defaults.
TEST (dynamicsBlock, constructorDefaults)
{
    const char* const texts[] = { "-15", "1.54", "4", "27", "70", "OFF", "OFF", "2", "42", "100", "0" };
    dynamicsBlock constructed (44100.0);
    dynamicsBlock initialised (96000.0);
    initialised.Init (44100.0);

    blockTest::expectTexts (constructed, texts);
    blockTest::expectTexts (initialised, texts);

    auto a = noise (3000, 0.8f, 3), b = a;
    auto a2 = a, b2 = a;
    constructed.processBlock (a.data(), a2.data(), 3000);
    initialised.processBlock (b.data(), b2.data(), 3000);
    EXPECT_EQ (a, b);
}

// Indices outside 0..10 store nothing; the texts and the processing stay as they were.
TEST (dynamicsBlock, outOfRangeIndexChangesNothing)
{
    const Settings settings { { Index::ratio, 0.1f }, { Index::ceiling, 0.5f }, { Index::gateThreshold, 0.3f } };
    auto touched = makeBlock (settings);
    auto untouched = makeBlock (settings);
    touched.setMyParameter (11, 0.9f);
    touched.setMyParameter (-1, 0.0f);
    touched.setMyParameter (100, 0.3f);

    for (int i = 0; i < dynamicsBlock::numParameters; ++i)
        EXPECT_EQ (touched.getParameterDisplay (i), untouched.getParameterDisplay (i)) << "index " << i;

    auto l1 = noise (2000, 0.7f, 5), r1 = noise (2000, 0.7f, 6);
    auto l2 = l1, r2 = r1;
    touched.processBlock (l1.data(), r1.data(), 2000);
    untouched.processBlock (l2.data(), r2.data(), 2000);
    EXPECT_EQ (l1, l2);
    EXPECT_EQ (r1, r2);
}

// Defaults: threshold -16 dB, make-up +4 dB, output factor 1. A signal far
// below the threshold leaves 4 dB louder, exactly the make-up gain.
TEST (dynamicsBlock, defaultsAddFourDecibelsBelowThreshold)
{
    dynamicsBlock block (44100.0);
    block.Init (44100.0);
    auto left = noise (4096, 0.05f, 1), right = noise (4096, 0.05f, 2);
    const auto inLeft = left, inRight = right;
    block.processBlock (left.data(), right.data(), 4096);

    const double makeUpGain = std::pow (10.0, 0.2);
    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_NEAR (left[i], inLeft[i] * makeUpGain, 1e-6) << i;
        ASSERT_NEAR (right[i], inRight[i] * makeUpGain, 1e-6) << i;
    }
}

// Mix 0 passes the input times 2 x output, whatever the detector, ceiling and
// gate do, including negative ratios driving the gain computer past its pole.
TEST (dynamicsBlock, mixZeroPassesScaledInput)
{
    const auto left = noise (6000, 1.5f, 11);
    auto right = noise (6000, 1.5f, 12);
    std::fill (right.begin() + 2000, right.begin() + 3000, 0.0f);

    for (const float ratioValue : { 0.0f, 0.1f, 0.2f, 0.6f, 1.0f })
        for (const float thresholdValue : { 0.0f, 0.25f, 1.0f })
            for (const float outputValue : { 0.0f, 0.3f, 1.0f })
            {
                auto block = makeBlock ({ { Index::ratio, ratioValue }, { Index::threshold, thresholdValue },
                                          { Index::mix, 0.0f }, { Index::output, outputValue },
                                          { Index::ceiling, 0.5f }, { Index::gateThreshold, 0.5f },
                                          { Index::makeUp, 1.0f }, { Index::attack, 0.0f } });
                auto l = left, r = right;
                block.processBlock (l.data(), r.data(), 6000);
                const float factor = 2.0f * outputValue;
                for (size_t i = 0; i < l.size(); ++i)
                {
                    ASSERT_EQ (l[i], factor * left[i]) << "ratio " << ratioValue << " sample " << i;
                    ASSERT_EQ (r[i], factor * right[i]) << "ratio " << ratioValue << " sample " << i;
                }
            }
}

// Steady level p above the threshold T: the detector settles on p and the gain
// is 1 / ((p / T - 1) r + 1) for the slope factor r of the ratio setting:
// 0.2 gives 0 (no compression), 0.6 gives 1 (held at the threshold), 1.0 gives
// 17, 0.0 gives -0.3, scaled by 15 T when T is below 0.1.
TEST (dynamicsBlock, ratioFactorsMeasured)
{
    const double tMid = std::pow (10.0, -1.0);
    const double tLow = std::pow (10.0, -1.5);
    struct Case { float ratioValue; float thresholdValue; double t; double factor; };
    const Case cases[] = {
        { 0.2f, 0.5f, tMid, 0.0 },  { 0.6f, 0.5f, tMid, 1.0 },          { 1.0f, 0.5f, tMid, 17.0 },
        { 0.0f, 0.5f, tMid, -0.3 }, { 0.0f, 0.25f, tLow, -0.3 * 15.0 * tLow }, { 0.4f, 0.25f, tLow, 0.5 },
        { 0.8f, 0.5f, tMid, 16.0 * 0.25 + 1.0 }, { 0.1f, 0.5f, tMid, 0.6 * -0.25 },
    };

    for (const auto& c : cases)
        for (const float level : { 0.15f, 0.3f, 0.9f })
        {
            // Fast attack, slow release: the envelope sits on the level within 1e-5.
            auto block = makeBlock (with (plain, { { Index::ratio, c.ratioValue },
                                                   { Index::threshold, c.thresholdValue },
                                                   { Index::attack, 0.0f }, { Index::release, 1.0f } }));
            const float out = runConstant (block, level, 2000).back();
            // Past the pole of an expanding ratio (denominator at or below 0) the wet signal is muted.
            const double denominator = (level / c.t - 1.0) * c.factor + 1.0;
            const double expected = denominator > 0.0 ? level / denominator : 0.0;
            EXPECT_NEAR (out, expected, 1e-4 * expected)
                << "ratio " << c.ratioValue << " threshold " << c.thresholdValue << " level " << level;
        }
}

// The texts of attack, release, gate attack and gate release describe the
// time constants the audio path really has.
TEST (dynamicsBlock, timeTextsMatchMeasuredTimes)
{
    const double rate = 44100.0;

    // Ratio factor 1, threshold 0.01: the output is x T / e, so the envelope is visible.
    {
        auto block = makeBlock (with (plain, { { Index::ratio, 0.6f }, { Index::threshold, 0.0f },
                                               { Index::attack, 1.0f }, { Index::release, 0.55f } }));
        const auto rise = runConstant (block, 1.0f, 3000);
        int halfRise = 0;
        while (0.01 / rise[(size_t) halfRise] < 0.5)
            ++halfRise;
        const double riseUs = halfRise / rate * 1e6;
        EXPECT_NEAR (riseUs, std::stod (block.getParameterDisplay (Index::attack)), 1e6 / rate + 1.0);

        const auto fall = runConstant (block, 0.02f, 10000);
        int halfFall = 0;
        while (0.01 * 0.02 / fall[(size_t) halfFall] > 0.5)
            ++halfFall;
        const double fallMs = halfFall / rate * 1e3;
        EXPECT_NEAR (fallMs, std::stod (block.getParameterDisplay (Index::release)), 1e3 / rate + 1.0);
    }

    // No compression (threshold 0 dB): the output is x times the gate gain.
    // Gate threshold 0.1; opening from 0 on a level of 0.5, closing on 0.01.
    {
        auto block = makeBlock (with (plain, { { Index::threshold, 1.0f }, { Index::gateThreshold, 2.0f / 3.0f },
                                               { Index::gateAttack, 1.0f }, { Index::gateRelease, 0.5f },
                                               { Index::release, 0.0f } }));
        const auto open = runConstant (block, 0.5f, 20000);
        int halfOpen = 0;
        while (open[(size_t) halfOpen] / 0.5f < 0.5f)
            ++halfOpen;
        const double openTensOfUs = halfOpen / rate * 1e5;
        EXPECT_NEAR (openTensOfUs, std::stod (block.getParameterDisplay (Index::gateAttack)), 1e5 / rate + 1.0);
        // A slow gate creeps towards fully open until its steps vanish in rounding.
        EXPECT_NEAR (open.back(), 0.5f, 1e-4);

        // The envelope needs about 160 samples to fall below the gate threshold.
        const auto closing = runConstant (block, 0.01f, 40000);
        const double gateRatio = 1.0 - std::pow (10.0, -3.3 * 0.5 - 2.0);
        for (size_t n = 400; n < 2000; ++n)
            ASSERT_NEAR (closing[n] / closing[n - 1], gateRatio, 1e-6) << n;
        size_t fallen = 400;
        while (closing[fallen] > closing[400] / 64.0f)
            ++fallen;
        const double fallTensOfMs = (double) (fallen - 400) / rate * 1e2;
        EXPECT_NEAR (fallTensOfMs, std::stod (block.getParameterDisplay (Index::gateRelease)), 1e2 / rate + 1.0);
    }
}

// Ceiling -5 dB: the held peak times the gain stays at 0.99 x 10^(-5/20), so
// a loud signal with 40 dB make-up peaks right there.
TEST (dynamicsBlock, ceilingHoldsPeaks)
{
    const double ceilingLevel = 0.99 * std::pow (10.0, -5.0 / 20.0);
    auto block = makeBlock (with (plain, { { Index::ceiling, 0.5f }, { Index::makeUp, 1.0f }, { Index::ratio, 0.2f },
                                           { Index::release, 1.0f }, { Index::gateAttack, 0.0f } }));
    EXPECT_EQ (block.getParameterDisplay (Index::ceiling), "-5");

    std::vector<float> left (20000), right (20000);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = (float) (0.4 * std::sin (0.01 * (double) i) * (1.0 + 0.5 * std::sin (0.0003 * (double) i)));
        right[i] = 0.5f * left[i];
    }
    block.processBlock (left.data(), right.data(), (int) left.size());

    double peak = 0.0;
    for (size_t i = 2000; i < left.size(); ++i)
        peak = std::max (peak, (double) std::fabs (left[i]));
    EXPECT_LE (peak, ceilingLevel * (1.0 + 3e-5));
    EXPECT_GE (peak, ceilingLevel * 0.999);

    // The held peak falls with the detector's release (0.99 per sample here):
    // after a level of 0.8, a level of 0.2 comes out at c 0.2 / (0.8 x 0.99^n)
    // until the envelope has come down to it.
    auto falling = makeBlock (with (plain, { { Index::ceiling, 0.5f }, { Index::makeUp, 1.0f }, { Index::ratio, 0.2f },
                                             { Index::release, 0.0f }, { Index::gateAttack, 0.0f } }));
    runConstant (falling, 0.8f, 2000);
    const auto fall = runConstant (falling, 0.2f, 100);
    for (size_t n = 0; n < fall.size(); ++n)
    {
        const double expected = ceilingLevel * 0.2 / (0.8 * std::pow (0.99, (double) n + 1.0));
        ASSERT_NEAR (fall[n], expected, 1e-4 * expected) << n;
    }
}

// With the gate threshold off the gate stays open while the envelope is above
// zero and closes only once silence has flushed the envelope to 0 at the end
// of a block (the ceiling at 0.97 only selects the path with the gate).
TEST (dynamicsBlock, silenceFlushesEnvelopeAndClosesOpenGate)
{
    struct Case { int silentSamples; bool gateClosed; };
    for (const auto c : { Case { 256, false }, Case { 4096, true } })
    {
        auto block = makeBlock (with (plain, { { Index::ceiling, 0.97f }, { Index::threshold, 1.0f },
                                               { Index::release, 0.0f }, { Index::gateAttack, 1.0f },
                                               { Index::gateRelease, 0.0f } }));
        runConstant (block, 0.5f, 20000);

        std::vector<float> silence ((size_t) c.silentSamples, 0.0f), more (2048, 0.0f);
        block.processBlock (silence.data(), silence.data(), c.silentSamples);
        block.processBlock (more.data(), more.data(), 2048);
        for (const float s : more)
            ASSERT_EQ (s, 0.0f);

        const float probe = runConstant (block, 0.5f, 1).front();
        if (c.gateClosed)
            EXPECT_LT (probe, 0.5f * 0.01f) << c.silentSamples;
        else
            EXPECT_NEAR (probe, 0.5f, 1e-3) << c.silentSamples;
    }
}

// The state carries over between blocks, and a mono stream (one buffer passed
// twice) gets the same result as two identical channels.
TEST (dynamicsBlock, blockSplitAndMono)
{
    const auto signal = noise (3000, 0.9f, 21);
    for (const float ceilingValue : { 1.0f, 0.5f })
    {
        const Settings s { { Index::ratio, 0.7f }, { Index::threshold, 0.3f }, { Index::ceiling, ceilingValue },
                           { Index::attack, 0.1f } };
        auto whole = makeBlock (s), pieces = makeBlock (s), mono = makeBlock (s);
        auto wholeLeft = signal, wholeRight = signal, pieceLeft = signal, pieceRight = noise (3000, 0.9f, 21);
        auto monoBuffer = signal;

        whole.processBlock (wholeLeft.data(), wholeRight.data(), 3000);
        blockTest::processInPieces (pieces, pieceLeft.data(), pieceRight.data(), { 1, 700, 0, 1299, 1000 });
        mono.processBlock (monoBuffer.data(), monoBuffer.data(), 3000);

        EXPECT_EQ (wholeLeft, pieceLeft);
        EXPECT_EQ (wholeRight, pieceRight);
        EXPECT_EQ (wholeLeft, wholeRight);
        EXPECT_EQ (monoBuffer, wholeLeft);
    }
}

// A negative ratio expands above the threshold: the denominator of the gain
// computer reaches zero at e = T (1 - 1 / r). With threshold 0.01 and ratio
// 0.1 (r = -0.25 x 0.6 x 15 T = -0.0225) that is e = 0.4544, where the float
// arithmetic does hit an exact zero. A held level of 0 (left by the basic
// path) gives the ceiling nothing to hold the gain against there. The
// envelope is walked slowly through that point from many starting levels; the
// output must stay finite (exactly 0 on silence), with and without mix.
TEST (dynamicsBlock, expansionPoleStaysFinite)
{
    const double pole = 0.01 * (1.0 + 1.0 / 0.0225);
    for (const float mixValue : { 1.0f, 0.0f })
        for (int step = 0; step < 3000; ++step)
        {
            const auto level = (float) (pole * (1.0 + 1e-4 + 1e-6 * step));
            auto block = makeBlock ({ { Index::threshold, 0.0f }, { Index::ratio, 0.4f }, { Index::attack, 0.0f },
                                      { Index::release, 1.0f }, { Index::mix, mixValue }, { Index::makeUp, 1.0f } });
            runConstant (block, level, 60);
            block.setMyParameter (Index::ratio, 0.1f);

            std::vector<float> silence (600, 0.0f);
            block.processBlock (silence.data(), silence.data(), 600);
            for (const float s : silence)
                ASSERT_EQ (s, 0.0f) << "level " << level << " mix " << mixValue;

            // Now just below the pole: a large but finite expansion gain.
            const float quiet = runConstant (block, 1e-3f, 1).front();
            ASSERT_TRUE (std::isfinite (quiet)) << "level " << level << " mix " << mixValue;
        }
}

// Every parameter anywhere in 0..1 (switched while running, so the paths hand
// their states to each other), every rate: finite output for inputs from
// silence and denormals up to 1e29, and texts that are numbers (the ratio text
// at 1.0 reads "inf").
TEST (dynamicsBlock, finiteAcrossExtremes)
{
    blockTest::expectFiniteAcrossExtremes<dynamicsBlock> (
        99, { 0.0f, 0.01f, 0.019f, 0.02f, 0.1f, 0.19f, 0.2f, 0.21f, 0.5f, 0.6f, 0.97f, 0.98f, 0.99f, 1.0f },
        [] (int round, float amplitude)
        {
            Stereo signal { noise (64, amplitude, (unsigned) round), noise (64, amplitude, (unsigned) round + 7777) };
            if (round % 5 == 0)
                signal.right = signal.left;
            return signal;
        },
        [] (int index, float v, const std::string& text)
        {
            if (index == Index::ratio && v == 1.0f)
                EXPECT_EQ (text, "inf");
            else
                EXPECT_TRUE (text == "OFF" || std::isfinite (std::stod (text))) << index << " " << v << " " << text;
        });
}
