#include "dsp/multibandBlock.h"

#include "tests/dsp/blockTestHelpers.h"
#include "tests/dsp/noiseSignal.h"
#include "tests/dsp/toneMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
using Index = multibandBlock::Index;
using blockTest::Settings;
using blockTest::Stereo;
using testSignal::noise;

constexpr float lowOnly = 0.0f, midOnly = 0.1f, highOnly = 0.3f, allBands = 1.0f;
constexpr float midComponent = 0.4f, sideComponent = 1.0f;

multibandBlock makeBlock (const Settings& settings, double sampleRate = 44100.0)
{
    return blockTest::makeBlock<multibandBlock> (settings, sampleRate);
}

Stereo process (multibandBlock& block, Stereo signal)
{
    block.processBlock (signal.left.data(), signal.right.data(), (int) signal.left.size());
    return signal;
}

// Loud noise whose level moves, so that the envelopes attack and release.
Stereo movingNoise (size_t length, unsigned seed)
{
    Stereo s { noise (length, 1.0f, seed), noise (length, 1.0f, seed + 1) };
    for (size_t i = 0; i < length; ++i)
    {
        const auto level = (float) (0.05 + 0.95 * std::fabs (std::sin (0.0007 * (double) i)));
        s.left[i] *= level;
        s.right[i] = level * (0.6f * s.left[i] + 0.4f * s.right[i]);
    }
    return s;
}
} // namespace

TEST (multibandBlock, displayTexts)
{
    const blockTest::displayCase cases[] = {
        // a choice written as index / 10: 0 low, 1..2 mid, 3..4 high, else all
        { Index::listenMode, 0.0f, 44100.0, "LOW" }, { Index::listenMode, 0.1f, 44100.0, "MID" },
        { Index::listenMode, 0.2f, 44100.0, "MID" }, { Index::listenMode, 0.25f, 44100.0, "MID" },
        { Index::listenMode, 0.3f, 44100.0, "HIGH" }, { Index::listenMode, 0.4f, 44100.0, "HIGH" },
        { Index::listenMode, 0.5f, 44100.0, "OUT" }, { Index::listenMode, 1.0f, 44100.0, "OUT" },
        // approximate -3 dB points in Hz
        { Index::lowSplitIndex, 0.0f, 44100.0, "88" }, { Index::lowSplitIndex, 0.103f, 44100.0, "112" },
        { Index::lowSplitIndex, 0.204f, 44100.0, "142" }, { Index::lowSplitIndex, 1.0f, 44100.0, "1020" },
        { Index::lowSplitIndex, 0.103f, 8000.0, "20" }, { Index::lowSplitIndex, 0.103f, 384000.0, "974" },
        { Index::highSplitIndex, 0.0f, 44100.0, "112" }, { Index::highSplitIndex, 0.878f, 44100.0, "4479" },
        { Index::highSplitIndex, 0.88f, 44100.0, "4554" }, { Index::highSplitIndex, 1.0f, 44100.0, "19606" },
        { Index::highSplitIndex, 0.878f, 8000.0, "813" }, { Index::highSplitIndex, 0.878f, 384000.0, "39003" },
        { Index::lowThreshold, 0.0f, 44100.0, "0.0" }, { Index::lowThreshold, 0.54f, 44100.0, "16.2" },
        { Index::midThreshold, 0.4f, 44100.0, "12.0" }, { Index::highThreshold, 1.0f, 44100.0, "30.0" },
        { Index::lowOutput, 0.0f, 44100.0, "-20.0" }, { Index::lowOutput, 0.5f, 44100.0, "0.0" },
        { Index::midOutput, 1.0f, 44100.0, "20.0" }, { Index::highOutput, 0.25f, 44100.0, "-10.0" },
        // half-way times of the mid band: attack in tens of microseconds, release in tens of milliseconds
        { Index::attackIndex, 0.0f, 44100.0, "0.7" }, { Index::attackIndex, 0.22f, 44100.0, "4.0" },
        { Index::attackIndex, 1.0f, 44100.0, "175.6" }, { Index::attackIndex, 0.22f, 8000.0, "22.2" },
        { Index::attackIndex, 0.22f, 384000.0, "0.5" },
        { Index::releaseIndex, 0.0f, 44100.0, "0.2" }, { Index::releaseIndex, 0.602f, 44100.0, "10.1" },
        { Index::releaseIndex, 1.0f, 44100.0, "157.2" }, { Index::releaseIndex, 0.602f, 8000.0, "55.4" },
        { Index::releaseIndex, 0.602f, 384000.0, "1.2" },
        { Index::otherLevel, 0.0f, 44100.0, "0.0" }, { Index::otherLevel, 0.55f, 44100.0, "110.0" },
        { Index::component, 0.4f, 44100.0, "M" }, { Index::component, 0.5f, 44100.0, "M" },
        { Index::component, 0.6f, 44100.0, "S" },
        { Index::mixIndex, 0.0f, 44100.0, "0.0" }, { Index::mixIndex, 0.333f, 44100.0, "33.3" },
        { Index::mixIndex, 1.0f, 44100.0, "100.0" },
    };

    blockTest::expectDisplayTexts<multibandBlock> (cases);

    multibandBlock block (44100.0);
    EXPECT_EQ (block.getParameterDisplay (-1), "");
    EXPECT_EQ (block.getParameterDisplay (14), "");
}

// The constructor derives the same coefficients as Init; indices outside
// 0..13 store nothing.
TEST (multibandBlock, constructorDefaultsAndOutOfRangeIndex)
{
    const char* const texts[] = { "OUT", "112", "4479", "16.2", "0.0", "18.0", "0.0", "0.0", "0.0",
                                  "4.0", "10.1", "110.0", "M", "100.0" };
    multibandBlock constructed (44100.0);
    multibandBlock initialised (96000.0);
    initialised.Init (44100.0);
    initialised.setMyParameter (14, 0.0f);
    initialised.setMyParameter (-1, 0.0f);

    blockTest::expectTexts (constructed, texts);
    blockTest::expectTexts (initialised, texts);

    const auto signal = movingNoise (5000, 3);
    const auto a = process (constructed, signal);
    const auto b = process (initialised, signal);
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
}

// The coefficients do not depend on the rate: the audio is the same at 48 and
// 96 kHz, and the split frequencies shown at 96 kHz are twice those at 48 kHz.
TEST (multibandBlock, rateOnlyScalesTexts)
{
    for (const float v : { 0.0f, 0.103f, 0.5f, 0.878f, 1.0f })
    {
        const Settings settings { { Index::lowSplitIndex, v }, { Index::highSplitIndex, v } };
        auto at48 = makeBlock (settings, 48000.0);
        auto at96 = makeBlock (settings, 96000.0);
        for (const int index : { (int) Index::lowSplitIndex, (int) Index::highSplitIndex })
            EXPECT_NEAR (std::stod (at96.getParameterDisplay (index)), 2.0 * std::stod (at48.getParameterDisplay (index)), 1.0)
                << "index " << index << " value " << v;

        const auto signal = movingNoise (3000, 5);
        EXPECT_EQ (process (at48, signal).left, process (at96, signal).left) << "value " << v;
    }
}

// Mix 0 returns the input unchanged, whatever the bands do.
TEST (multibandBlock, mixZeroIsTransparent)
{
    const auto signal = movingNoise (6000, 9);
    for (const float componentValue : { midComponent, sideComponent })
        for (const float listen : { lowOnly, midOnly, highOnly, allBands })
        {
            auto block = makeBlock ({ { Index::mixIndex, 0.0f }, { Index::component, componentValue },
                                      { Index::listenMode, listen }, { Index::lowThreshold, 1.0f },
                                      { Index::highOutput, 1.0f }, { Index::attackIndex, 0.0f } });
            const auto out = process (block, signal);
            EXPECT_EQ (out.left, signal.left);
            EXPECT_EQ (out.right, signal.right);
        }
}

// When the compressed component is silent the bands carry exact zeros, and the
// passed component comes out alone with its gain: in mid mode L = -R gives
// (L - R) g and its negation, in side mode L = R gives (L + R) g on both sides.
TEST (multibandBlock, passedComponentRouting)
{
    const auto x = noise (4000, 0.8f, 13);
    for (const float other : { 0.55f, 0.25f, 1.0f })
    {
        auto midBlock = makeBlock ({ { Index::otherLevel, other }, { Index::component, midComponent } });
        Stereo pureSide { x, x };
        for (auto& s : pureSide.right)
            s = -s;
        const auto midOut = process (midBlock, pureSide);

        auto sideBlock = makeBlock ({ { Index::otherLevel, other }, { Index::component, sideComponent } });
        const auto sideOut = process (sideBlock, { x, x });

        for (size_t i = 0; i < x.size(); ++i)
        {
            const float passed = (x[i] + x[i]) * other;
            ASSERT_EQ (midOut.left[i], passed) << i;
            ASSERT_EQ (midOut.right[i], -passed) << i;
            ASSERT_EQ (sideOut.left[i], passed) << i;
            ASSERT_EQ (sideOut.right[i], passed) << i;
        }
    }
}

// low + mid + high rebuild the compressed component: with the make-up term
// 0.5 (thresholds 0, outputs 0 dB), an other gain of 0.5 and a signal so quiet
// that the band gains 1 / (0.1 e + 1) are 1 within 1e-5, the block passes the
// input, in mid and in side mode.
TEST (multibandBlock, quietSignalIsRebuilt)
{
    constexpr float amplitude = 1e-4f;
    for (const float componentValue : { midComponent, sideComponent })
    {
        auto block = makeBlock ({ { Index::lowThreshold, 0.0f }, { Index::midThreshold, 0.0f },
                                  { Index::highThreshold, 0.0f }, { Index::attackIndex, 0.0f },
                                  { Index::releaseIndex, 0.0f }, { Index::otherLevel, 0.5f },
                                  { Index::component, componentValue } });
        Stereo signal { noise (8000, amplitude, 17), noise (8000, amplitude, 18) };
        for (size_t i = 0; i < signal.left.size(); ++i)
            signal.left[i] += (float) (amplitude * std::sin (0.003 * (double) i));

        const auto out = process (block, signal);
        for (size_t i = 3000; i < signal.left.size(); ++i)
        {
            ASSERT_NEAR (out.left[i], signal.left[i], 3e-5 * amplitude) << "component " << componentValue << " sample " << i;
            ASSERT_NEAR (out.right[i], signal.right[i], 3e-5 * amplitude) << "component " << componentValue << " sample " << i;
        }
    }
}

// Listening to one band puts only that band's compressed signal on both
// outputs; the three single-band outputs add up to the all-bands output with
// the other component at 0, since the envelopes do not depend on the mode.
TEST (multibandBlock, listenModesSplitTheOutput)
{
    const auto signal = movingNoise (6000, 21);
    const Settings shared { { Index::lowThreshold, 0.8f }, { Index::midThreshold, 0.5f },
                            { Index::highThreshold, 0.9f }, { Index::lowOutput, 0.7f },
                            { Index::highOutput, 0.3f }, { Index::otherLevel, 0.0f },
                            { Index::attackIndex, 0.1f } };
    Stereo bands[3];
    const float modes[] = { lowOnly, midOnly, highOnly };
    for (int b = 0; b < 3; ++b)
    {
        auto settings = shared;
        settings.push_back ({ Index::listenMode, modes[b] });
        auto block = makeBlock (settings);
        bands[b] = process (block, signal);
        EXPECT_EQ (bands[b].left, bands[b].right) << "mode " << modes[b];
    }

    auto settings = shared;
    settings.push_back ({ Index::listenMode, allBands });
    auto all = makeBlock (settings);
    const auto total = process (all, signal);
    for (size_t i = 0; i < signal.left.size(); ++i)
        ASSERT_NEAR (bands[0].left[i] + bands[1].left[i] + bands[2].left[i], total.left[i],
                     1e-6 * (1.0 + std::fabs (total.left[i]))) << i;
}

// Each listen mode passes its own frequency range: tones of 40 Hz, 1 kHz and
// 15 kHz at a level too low to be compressed, through default splits.
TEST (multibandBlock, listenModesAreSelective)
{
    const double rate = 44100.0;
    const double pi = 3.14159265358979323846;
    const double frequencies[] = { 40.0, 1000.0, 15000.0 };
    const float modes[] = { lowOnly, midOnly, highOnly };
    double gain[3][3]; // [mode][tone]

    for (int m = 0; m < 3; ++m)
        for (int f = 0; f < 3; ++f)
        {
            const double w = 2.0 * pi * frequencies[f] / rate;
            auto block = makeBlock ({ { Index::listenMode, modes[m] }, { Index::releaseIndex, 0.0f } });
            const auto tone = toneMeasure::sine (44100, w, 1e-3);
            const auto out = process (block, { tone, tone });
            gain[m][f] = std::abs (toneMeasure::phasor (out.left, 22050, 22050, w)) / 1e-3;
        }

    EXPECT_GT (gain[0][0], 10.0 * gain[0][1]);
    EXPECT_GT (gain[0][0], 100.0 * gain[0][2]);
    EXPECT_GT (gain[1][1], 2.0 * gain[1][0]);
    EXPECT_GT (gain[1][1], 1.5 * gain[1][2]);
    EXPECT_GT (gain[2][2], 5.0 * gain[2][1]);
    EXPECT_GT (gain[2][2], 100.0 * gain[2][0]);
}

// After the signal stops, the split states decay and are cleared to exact
// zeros at the end of a block once they fall below 1e-10, well before they
// would reach the denormal range.
TEST (multibandBlock, silenceFlushesSplitStates)
{
    auto block = makeBlock ({ { Index::lowSplitIndex, 0.0f } });
    process (block, movingNoise (4096, 25));

    bool tailSeen = false;
    for (int b = 0; b < 8; ++b)
    {
        const auto out = process (block, { std::vector<float> (512, 0.0f), std::vector<float> (512, 0.0f) });
        const bool silent = std::all_of (out.left.begin(), out.left.end(), [] (float s) { return s == 0.0f; })
                            && std::all_of (out.right.begin(), out.right.end(), [] (float s) { return s == 0.0f; });
        if (b == 0)
            tailSeen = ! silent;
        if (b >= 4)
        {
            EXPECT_TRUE (silent) << "block " << b;
        }
    }
    EXPECT_TRUE (tailSeen);
}

// The state carries over between blocks; a mono stream (one buffer passed
// twice) gets the same result as two identical channels in mid mode.
TEST (multibandBlock, blockSplitAndMono)
{
    const auto signal = movingNoise (3000, 29);
    const Settings s { { Index::lowThreshold, 0.9f }, { Index::attackIndex, 0.4f }, { Index::releaseIndex, 0.3f } };
    auto whole = makeBlock (s), pieces = makeBlock (s), mono = makeBlock (s), stereo = makeBlock (s);

    const auto wholeOut = process (whole, signal);
    auto pieceOut = signal;
    blockTest::processInPieces (pieces, pieceOut.left.data(), pieceOut.right.data(), { 1, 700, 0, 1299, 1000 });
    EXPECT_EQ (wholeOut.left, pieceOut.left);
    EXPECT_EQ (wholeOut.right, pieceOut.right);

    auto monoBuffer = signal.left;
    mono.processBlock (monoBuffer.data(), monoBuffer.data(), 3000);
    const auto stereoOut = process (stereo, { signal.left, signal.left });
    EXPECT_EQ (monoBuffer, stereoOut.left);
    EXPECT_EQ (stereoOut.left, stereoOut.right);
}

// The block against a double-precision model of the three-band compressor.
TEST (multibandBlock, matchesDoublePrecisionModel)
{
    struct Model
    {
        double v[14];
        double env[3] = { 1.0, 1.0, 1.0 };
        double hs = 0.0, ls1 = 0.0, ls2 = 0.0;

        void run (Stereo& x)
        {
            const double a = v[Index::attackIndex], r = v[Index::releaseIndex];
            const double attacks[3] = { std::pow (10.0, -2.5 * a - 0.05), std::pow (10.0, -2.0 * a - 0.05),
                                        std::pow (10.0, -1.5 * a - 0.05) };
            const double releases[3] = { std::pow (10.0, -3.5 * r - 2.0), std::pow (10.0, -3.0 * r - 2.0),
                                         std::pow (10.0, -2.5 * r - 2.0) };
            double factors[3], gains[3];
            for (int b = 0; b < 3; ++b)
            {
                const double t = v[Index::lowThreshold + b];
                factors[b] = std::pow (10.0, 2.5 * t - 1.0);
                gains[b] = (t * t * t * (4.0 - 2.0 * a) + 0.5) * std::pow (10.0, 2.0 * v[Index::lowOutput + b] - 1.0);
            }
            const int m = (int) (10.0 * v[Index::listenMode]);
            const int solo = m == 0 ? 0 : m <= 2 ? 1 : m <= 4 ? 2 : -1;
            for (int b = 0; b < 3; ++b)
                if (solo >= 0 && b != solo)
                    gains[b] = 0.0;
            const double other = solo >= 0 ? 0.0 : v[Index::otherLevel];
            const double aL = std::pow (10.0, v[Index::lowSplitIndex] - 1.7);
            const double aH = std::pow (10.0, v[Index::highSplitIndex] - 1.05);
            const bool side = v[Index::component] > 0.5;
            const double wet = v[Index::mixIndex];

            for (size_t i = 0; i < x.left.size(); ++i)
            {
                const double l = x.left[i], j = side ? -x.right[i] : x.right[i];
                const double s = l + j;
                hs = hs * (1.0 - aH) + aH * s;
                ls1 = aL * hs + ls1 * (1.0 - aL);
                ls2 = aL * ls1 + ls2 * (1.0 - aL);
                const double band[3] = { ls2, hs - ls2, s - hs };
                double y = 0.0;
                for (int b = 0; b < 3; ++b)
                {
                    const double level = std::fabs (band[b]);
                    env[b] = level > env[b] ? env[b] + (level - env[b]) * attacks[b] : env[b] * (1.0 - releases[b]);
                    y += band[b] / (factors[b] * env[b] + 1.0) * gains[b];
                }
                const double o = (l - j) * other;
                x.left[i] = (float) ((1.0 - wet) * l + (y + o) * wet);
                x.right[i] = (float) ((1.0 - wet) * x.right[i] + (side ? o - y : y - o) * wet);
            }
        }
    };

    std::mt19937 engine (31);
    std::uniform_real_distribution<float> uniform (0.0f, 1.0f);
    for (int trial = 0; trial < 40; ++trial)
    {
        multibandBlock block (44100.0);
        Model model;
        for (int index = 0; index < multibandBlock::numParameters; ++index)
        {
            const float value = uniform (engine);
            block.setMyParameter (index, value);
            model.v[index] = value;
        }

        for (int part = 0; part < 3; ++part)
        {
            const auto signal = movingNoise (2000, (unsigned) (trial * 10 + part));
            const auto out = process (block, signal);
            auto expected = signal;
            model.run (expected);
            for (size_t i = 0; i < signal.left.size(); ++i)
            {
                ASSERT_NEAR (out.left[i], expected.left[i], 1e-4 * (1.0 + std::fabs (expected.left[i])))
                    << "trial " << trial << " sample " << i;
                ASSERT_NEAR (out.right[i], expected.right[i], 1e-4 * (1.0 + std::fabs (expected.right[i])))
                    << "trial " << trial << " sample " << i;
            }
        }
    }
}

// Every parameter anywhere in 0..1, changed while running, every rate: finite
// output for inputs from silence and denormals up to 1e29, and numeric texts.
TEST (multibandBlock, finiteAcrossExtremes)
{
    blockTest::expectFiniteAcrossExtremes<multibandBlock> (
        77, { 0.0f, 0.01f, 0.1f, 0.25f, 0.3f, 0.5f, 0.51f, 0.9f, 0.99f, 1.0f },
        [] (int round, float amplitude)
        {
            return Stereo { noise (64, amplitude, (unsigned) round), noise (64, amplitude, (unsigned) round + 5555) };
        },
        [] (int index, float v, const std::string& text)
        {
            const bool word = text == "LOW" || text == "MID" || text == "HIGH" || text == "OUT" || text == "M" || text == "S";
            EXPECT_TRUE (word || std::isfinite (std::stod (text))) << index << " " << v << " " << text;
        });
}
