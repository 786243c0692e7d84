#include "dsp/limiterBlock.h"

#include "tests/dsp/blockTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr float hardMode = 0.4f;
constexpr float softMode = 0.8f;

enum Index { threshold = 0, output = 1, release = 2, attack = 3, mode = 4 };

struct Settings
{
    float threshold, output, release, attack, mode;
};

limiterBlock makeLimiter (const Settings& s, double sampleRate = 44100.0)
{
    limiterBlock limiter (sampleRate);
    limiter.Init (sampleRate);
    limiter.setMyParameter (Index::threshold, s.threshold);
    limiter.setMyParameter (Index::output, s.output);
    limiter.setMyParameter (Index::release, s.release);
    limiter.setMyParameter (Index::attack, s.attack);
    limiter.setMyParameter (Index::mode, s.mode);
    return limiter;
}

// Runs a constant stereo pair through the limiter one sample at a time and
// returns the gain each sample received (output / (input * output level)).
std::vector<double> gainTrack (limiterBlock& limiter, float l, float r, int count, double outputLevel)
{
    std::vector<double> gains;
    for (int i = 0; i < count; ++i)
    {
        float left = l, right = r;
        limiter.processBlock (&left, &right, 1);
        gains.push_back (left / (l * outputLevel));
    }
    return gains;
}

double outputLevelOf (float value) { return std::pow (10.0, 2.0 * value - 1.0); }
} // namespace

TEST (limiterBlock, displayTexts)
{
    const blockTest::displayCase cases[] = {
        { Index::threshold, 0.0f, 44100.0, "-40.0" }, { Index::threshold, 0.5f, 44100.0, "-20.0" },
        { Index::threshold, 0.6f, 44100.0, "-16.0" }, { Index::threshold, 0.97f, 44100.0, "-1.2" },
        { Index::threshold, 0.98f, 44100.0, "-0.8" }, { Index::threshold, 1.0f, 44100.0, "0.0" },
        { Index::output, 0.0f, 44100.0, "-20.0" }, { Index::output, 0.5f, 44100.0, "0.0" },
        { Index::output, 0.6f, 44100.0, "4.0" }, { Index::output, 1.0f, 44100.0, "20.0" },
        // release: half-decay time in ms less 1.5, in tens of ms
        { Index::release, 0.25f, 44100.0, "0.7" }, { Index::release, 0.5f, 44100.0, "4.8" },
        { Index::release, 0.75f, 44100.0, "27.8" }, { Index::release, 1.0f, 44100.0, "157.0" },
        { Index::release, 0.5f, 88200.0, "2.3" }, { Index::release, 1.0f, 8000.0, "866.3" },
        { Index::release, 0.25f, 384000.0, "-0.0" },
        // attack: half-way time in tens of microseconds; a factor of 1 takes no time
        { Index::attack, 0.0f, 44100.0, "0.0" }, { Index::attack, 0.25f, 44100.0, "4.1" },
        { Index::attack, 0.5f, 44100.0, "14.9" }, { Index::attack, 1.0f, 44100.0, "156.4" },
        { Index::attack, 0.5f, 88200.0, "7.5" }, { Index::attack, 0.75f, 8000.0, "269.6" },
        { Index::mode, 0.0f, 44100.0, "HARD" }, { Index::mode, 0.4f, 44100.0, "HARD" },
        { Index::mode, 0.49f, 44100.0, "HARD" }, { Index::mode, 0.5f, 44100.0, "SOFT" },
        { Index::mode, 0.8f, 44100.0, "SOFT" }, { Index::mode, 1.0f, 44100.0, "SOFT" },
    };

    blockTest::expectDisplayTexts<limiterBlock> (cases);

    limiterBlock limiter (44100.0);
    EXPECT_EQ (limiter.getParameterDisplay (-1), "");
    EXPECT_EQ (limiter.getParameterDisplay (5), "");
    limiter.setMyParameter (5, 1.0f);
    EXPECT_EQ (limiter.getParameterDisplay (Index::threshold), "-16.0");
}

// The constructor's coefficients, including its attack of 10^-0.31, hold until
// Init derives the attack 10^-0.3 from the stored value 0.15.
TEST (limiterBlock, constructorDefaultsThenInit)
{
    const double t = std::pow (10.0, -0.8);
    const double out = std::pow (10.0, 0.2);
    struct Case { bool init; double attack; };

    for (const auto c : { Case { false, std::pow (10.0, -0.31) }, Case { true, std::pow (10.0, -0.3) } })
    {
        limiterBlock limiter (44100.0);
        if (c.init)
            limiter.Init (44100.0);

        // Full-scale in-phase: the half-sum level is g, pulled toward t.
        const auto gains = gainTrack (limiter, 1.0f, 1.0f, 3, out);
        for (int n = 0; n < 3; ++n)
            EXPECT_NEAR (gains[(size_t) n], t + std::pow (1.0 - c.attack, n + 1) * (1.0 - t), 2e-6)
                << "after Init: " << c.init;
    }
}

// Hard law on a sustained full-scale in-phase signal: g * 0.5 * 2 is pulled to
// 10^-0.8, the distance shrinking by (1 - attack factor) per sample. Once the
// gain sits on the threshold a release step lifts it by at most (1 - t) x release
// before the attack pulls it back.
TEST (limiterBlock, hardLawSettlesAtThreshold)
{
    const double t = std::pow (10.0, -0.8);
    const double releaseBump = (1.0 - t) * std::pow (10.0, -3.5);

    for (const float attackValue : { 0.0f, 0.15f, 0.5f, 1.0f })
    {
        auto limiter = makeLimiter ({ 0.6f, 0.5f, 0.5f, attackValue, hardMode });
        const double a = std::pow (10.0, -2.0 * attackValue);
        const auto gains = gainTrack (limiter, 1.0f, 1.0f, 3000, 1.0);

        for (size_t n = 0; n < gains.size(); ++n)
        {
            const double distance = std::pow (1.0 - a, (double) n + 1.0) * (1.0 - t);
            if (distance > 1e-5)
                ASSERT_NEAR (gains[n], t + distance, 1e-5) << "attack " << attackValue << " sample " << n;
            else
                ASSERT_NEAR (gains[n], t, releaseBump + 1e-5) << "attack " << attackValue << " sample " << n;
        }
    }
}

// Soft law: the gain moves toward the static curve 1 / (1 + k x).
TEST (limiterBlock, softLawSettlesOnStaticCurve)
{
    struct Case { float thresholdValue; float level; };
    for (const auto c : { Case { 0.5f, 0.5f }, Case { 0.0f, 0.25f }, Case { 1.0f, 1.0f }, Case { 0.75f, 0.1f } })
    {
        auto limiter = makeLimiter ({ c.thresholdValue, 0.5f, 0.5f, 0.15f, softMode });
        const double k = std::pow (10.0, 1.0 - 2.0 * c.thresholdValue);
        const double h = 1.0 / (2.0 * c.level * k + 1.0);
        const double a = std::pow (10.0, -0.3);
        const auto gains = gainTrack (limiter, c.level, c.level, 400, 1.0);

        for (size_t n = 0; n < gains.size(); n += 13)
            EXPECT_NEAR (gains[n], h + std::pow (1.0 - a, (double) n + 1.0) * (1.0 - h), 1e-5)
                << "threshold " << c.thresholdValue << " sample " << n;
    }
}

// With L = -R the detector sees silence: both laws release toward 1 at the
// release factor, whatever the level, and the mode switch keeps the gain.
TEST (limiterBlock, oppositeChannelsReleaseAndModeSwitchKeepsGain)
{
    for (const float releaseMode : { hardMode, softMode })
    {
        auto limiter = makeLimiter ({ 0.6f, 0.5f, 0.5f, 0.15f, hardMode });
        const double down = gainTrack (limiter, 1.0f, 1.0f, 2000, 1.0).back();
        ASSERT_NEAR (down, 0.158489, 3e-4);

        limiter.setMyParameter (Index::mode, releaseMode);
        limiter.Init (48000.0);
        const double r = std::pow (10.0, -3.5);
        const auto gains = gainTrack (limiter, 0.9f, -0.9f, 5000, 1.0);

        for (size_t n = 0; n < gains.size(); n += 111)
            EXPECT_NEAR (gains[n], 1.0 - (1.0 - down) * std::pow (1.0 - r, (double) n + 1.0), 1e-4)
                << "mode " << releaseMode << " sample " << n;
    }
}

// The gain state carries over from block to block: one long block and the
// same samples in uneven pieces give identical output.
TEST (limiterBlock, blockSplitAndMonoAliasing)
{
    std::mt19937 engine (7);
    std::normal_distribution<float> noise (0.0f, 0.6f);
    std::vector<float> left (1500), right (1500);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = noise (engine);
        right[i] = 0.5f * left[i] + noise (engine);
    }

    for (const float m : { hardMode, softMode })
    {
        const Settings s { 0.3f, 0.7f, 0.2f, 0.1f, m };
        auto whole = makeLimiter (s);
        auto pieces = makeLimiter (s);
        auto wholeLeft = left, wholeRight = right, pieceLeft = left, pieceRight = right;
        whole.processBlock (wholeLeft.data(), wholeRight.data(), 1500);
        blockTest::processInPieces (pieces, pieceLeft.data(), pieceRight.data(), { 1, 512, 0, 300, 687 });
        EXPECT_EQ (wholeLeft, pieceLeft);
        EXPECT_EQ (wholeRight, pieceRight);

        // Mono: one buffer passed twice equals a stereo run of two identical channels.
        auto mono = makeLimiter (s);
        auto stereo = makeLimiter (s);
        auto monoBuffer = left, stereoLeft = left, stereoRight = left;
        mono.processBlock (monoBuffer.data(), monoBuffer.data(), 1500);
        stereo.processBlock (stereoLeft.data(), stereoRight.data(), 1500);
        EXPECT_EQ (monoBuffer, stereoLeft);
        EXPECT_EQ (stereoLeft, stereoRight);
    }
}

// A fast attack on a loud in-phase burst would drive the hard law's gain below
// zero (x = 20 with attack factor 1 gives 1 - (10 - 0.158) = -8.8: a polarity
// flip with 19 dB of boost). The gain stops at 0 instead and recovers.
TEST (limiterBlock, hardLawGainNeverNegative)
{
    auto limiter = makeLimiter ({ 0.6f, 0.5f, 0.5f, 0.0f, hardMode });
    const auto burst = gainTrack (limiter, 10.0f, 10.0f, 50, 1.0);
    EXPECT_EQ (burst.front(), 0.0);
    for (const double g : burst)
    {
        EXPECT_GE (g, 0.0);
        EXPECT_LE (g, 1.0);
    }

    const double r = std::pow (10.0, -3.5);
    const auto recovery = gainTrack (limiter, 0.1f, 0.1f, 2000, 1.0);
    EXPECT_NEAR (recovery.back(), 1.0 - (1.0 - burst.back()) * std::pow (1.0 - r, 2000.0), 1e-4);
}

// Every parameter corner, the extreme rates and loud finite input: the output
// stays finite and each sample's gain stays within 0..1 (|out| <= |in| x level).
TEST (limiterBlock, outputFiniteAndGainBoundedEverywhere)
{
    std::mt19937 engine (11);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    std::vector<float> left (600), right (600);
    for (size_t i = 0; i < left.size(); ++i)
    {
        // Mostly audio-range samples with bursts up to 1e18 and one sum that overflows to infinity.
        const float scale = (i % 97 < 5) ? 1e18f : (i % 53 < 3 ? 50.0f : 1.0f);
        left[i] = uniform (engine) * scale;
        right[i] = (i % 3 == 0 ? left[i] : uniform (engine) * scale);
    }
    left[300] = right[300] = 3.0e38f;

    const float values[] = { 0.0f, 0.5f, 1.0f };
    for (const double rate : { 8000.0, 44100.0, 384000.0 })
        for (const float m : { hardMode, softMode })
            for (const float t : values)
                for (const float o : values)
                    for (const float rel : values)
                        for (const float att : values)
                        {
                            auto limiter = makeLimiter ({ t, o, rel, att, m }, rate);
                            const double level = outputLevelOf (o);
                            auto outLeft = left, outRight = right;
                            limiter.processBlock (outLeft.data(), outRight.data(), (int) left.size());

                            for (size_t i = 0; i < left.size(); ++i)
                            {
                                if (i == 300 && level > 1.0)
                                    continue; // 3e38 times an output gain above 1 is out of float range
                                ASSERT_TRUE (std::isfinite (outLeft[i]) && std::isfinite (outRight[i]))
                                    << "sample " << i << " rate " << rate << " mode " << m;
                                const double bound = level * 1.000001;
                                ASSERT_LE (std::fabs (outLeft[i]), std::fabs (left[i]) * bound);
                                ASSERT_LE (std::fabs (outRight[i]), std::fabs (right[i]) * bound);
                                ASSERT_GE ((double) outLeft[i] * left[i], 0.0);
                            }
                        }
}
