#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

// Scaffolding shared by the tests of the stereo blocks of the finishing chain
// (a constructor taking the rate, Init, setMyParameter, getParameterDisplay and
// an in-place processBlock).
namespace blockTest
{
struct Stereo
{
    std::vector<float> left, right;
};

// (index, value) pairs, handed to setMyParameter in order.
using Settings = std::vector<std::pair<int, float>>;

// A block made at 44.1 kHz, prepared at the given rate, then given the settings.
template <typename Block>
Block makeBlock (const Settings& settings, double sampleRate = 44100.0)
{
    Block block (44100.0);
    block.Init (sampleRate);
    for (const auto& [index, value] : settings)
        block.setMyParameter (index, value);
    return block;
}

// Runs the pair through the block in consecutive pieces of the given sizes.
template <typename Block>
void processInPieces (Block& block, float* left, float* right, std::initializer_list<int> sizes)
{
    int start = 0;
    for (const int n : sizes)
    {
        block.processBlock (left + start, right + start, n);
        start += n;
    }
}

struct displayCase
{
    int index;
    float value;
    double sampleRate;
    const char* text;
};

// Each case on a block of its own that holds only that one value at that rate.
template <typename Block, std::size_t numCases>
void expectDisplayTexts (const displayCase (&cases)[numCases])
{
    for (const auto& c : cases)
    {
        auto block = makeBlock<Block> ({ { c.index, c.value } }, c.sampleRate);
        EXPECT_EQ (block.getParameterDisplay (c.index), c.text)
            << "index " << c.index << " value " << c.value << " rate " << c.sampleRate;
    }
}

// The texts of parameters 0 .. numTexts - 1, in order.
template <typename Block, std::size_t numTexts>
void expectTexts (const Block& block, const char* const (&texts)[numTexts])
{
    for (int i = 0; i < (int) numTexts; ++i)
        EXPECT_EQ (block.getParameterDisplay (i), texts[i]) << "index " << i;
}

// Robustness run at 8, 44.1 and 384 kHz: 1500 rounds, each changing one to
// four parameters while running (every third round to values anywhere in 0..1,
// otherwise to the given edge values), so that states pass between settings,
// then processing signalFor (round, amplitude) with amplitudes from silence and
// denormals up to 1e29. Every output sample must be finite. Afterwards every
// parameter is set to each edge value in turn and checkText (index, value,
// text) judges the text shown.
template <typename Block, typename SignalFor, typename CheckText>
void expectFiniteAcrossExtremes (unsigned seed, const std::vector<float>& picks, SignalFor&& signalFor,
                                 CheckText&& checkText)
{
    const float amplitudes[] = { 0.0f, 1e-40f, 1e-20f, 1e-3f, 0.5f, 1.0f, 4.0f, 1e3f, 1e29f };
    std::mt19937 engine (seed);
    std::uniform_int_distribution<std::size_t> pick (0, picks.size() - 1);
    std::uniform_int_distribution<std::size_t> amplitudePick (0, std::size (amplitudes) - 1);
    std::uniform_real_distribution<float> uniform (0.0f, 1.0f);

    for (const double rate : { 8000.0, 44100.0, 384000.0 })
    {
        Block block (rate);
        block.Init (rate);
        for (int round = 0; round < 1500; ++round)
        {
            const int changes = 1 + round % 4;
            for (int k = 0; k < changes; ++k)
                block.setMyParameter ((int) (engine() % Block::numParameters),
                                      round % 3 == 0 ? uniform (engine) : picks[pick (engine)]);

            const float amplitude = amplitudes[amplitudePick (engine)];
            Stereo signal = signalFor (round, amplitude);
            block.processBlock (signal.left.data(), signal.right.data(), (int) signal.left.size());
            for (std::size_t i = 0; i < signal.left.size(); ++i)
                ASSERT_TRUE (std::isfinite (signal.left[i]) && std::isfinite (signal.right[i]))
                    << "rate " << rate << " round " << round << " sample " << i << " amplitude " << amplitude;
        }

        for (const float v : picks)
            for (int index = 0; index < Block::numParameters; ++index)
            {
                block.setMyParameter (index, v);
                checkText (index, v, block.getParameterDisplay (index));
            }
    }
}
} // namespace blockTest
