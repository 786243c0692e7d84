// The engine at every rate and block size, with bad input, and repeatably.

#include "EngineFixture.h"

using namespace korvane;

TEST (EngineRobustness, FiniteAtEveryRateAndBlockSize)
{
    // Blocks of 1, 17, 512, 4096 samples, and blocks of 1000 on a stream announced as 512.
    struct Blocks { int announced; int passed; };
    const Blocks blockCases[] = { { 1, 1 }, { 17, 17 }, { 512, 512 }, { 4096, 4096 }, { 512, 1000 } };
    const double rates[] = { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0 };

    for (const double rate : rates)
        for (const auto& blocks : blockCases)
        {
            auto processor = makePreparedProcessor (rate, blocks.announced);
            setEverythingOn (*processor);
            applySettings (*processor, { { param::inputGain, 1.0f }, { param::outputGain, 1.0f } }); // loud: four times full scale
            const auto input = musicLike ((int) (rate / 8), rate, 1.0f);
            const auto output = render (*processor, input, blocks.passed);
            EXPECT_TRUE (allFinite (output)) << rate << " Hz, blocks of " << blocks.passed;
            EXPECT_GT (peakOf (output, 0), 0.01f) << rate << " Hz, blocks of " << blocks.passed;
            EXPECT_LE (peakOf (output, 0), 4.0f) << rate << " Hz, blocks of " << blocks.passed;
        }
}

TEST (EngineRobustness, NeutralPathStaysExactBelowNyquistLimitedCorners)
{
    // At 32 kHz and below the top crossover would sit at or above Nyquist;
    // held below it, the bands still add up to the input.
    for (const double rate : { 8000.0, 16000.0, 32000.0 })
    {
        auto processor = makePreparedProcessor (rate, 256);
        setNeutral (*processor);
        const auto input = musicLike (8192, rate);
        const int latency = processor->getLatencySamples();
        EXPECT_EQ (latency, 2 * (int) (rate / 1000)) << rate;
        const auto output = render (*processor, input, 256);
        EXPECT_LT (largestDelayedDifference (output, input, 0, 0, latency, 0), 2.0e-6f) << rate;
    }
}

TEST (EngineRobustness, LargerBlocksThanAnnouncedAreProcessedInAnnouncedPieces)
{
    const auto input = musicLike (6000, 44100.0);
    auto pieces = makePreparedProcessor (44100.0, 512);
    auto whole = makePreparedProcessor (44100.0, 512);
    for (auto* p : { pieces.get(), whole.get() })
        setEverythingOn (*p);
    EXPECT_TRUE (identical (render (*pieces, input, 512), render (*whole, input, 3000)));
}

TEST (EngineRobustness, NonFiniteInputCountsAsSilence)
{
    // A block with non-numbers, infinities and absurd levels, then music again:
    // the output stays finite, and once the bad samples have passed it is what
    // it would have been with silence in their place.
    struct Case { const char* what; float bad; };
    const Case cases[] = { { "nan", std::numeric_limits<float>::quiet_NaN() }, { "+inf", std::numeric_limits<float>::infinity() },
                           { "-inf", -std::numeric_limits<float>::infinity() } };
    for (const auto& c : cases)
    {
        auto input = musicLike (8192, 44100.0, 0.5f);
        auto silenced = input;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 1024; i < 1536; i += 3)
            {
                input.setSample (ch, i, c.bad);
                silenced.setSample (ch, i, 0.0f);
            }

        auto processor = makePreparedProcessor();
        auto twin = makePreparedProcessor();
        setEverythingOn (*processor);
        setEverythingOn (*twin);
        const auto output = render (*processor, input, 512);
        EXPECT_TRUE (allFinite (output)) << c.what;
        EXPECT_TRUE (identical (output, render (*twin, silenced, 512))) << c.what;
    }
}

TEST (EngineRobustness, AbsurdlyLoudInputLeavesNoTrace)
{
    // Levels far beyond any signal (here 1e30) must not overflow the split:
    // the output is finite throughout and the engine sounds normal afterwards.
    auto input = musicLike (16384, 44100.0, 0.5f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 2048; i < 2560; ++i)
            input.setSample (ch, i, (i % 2 == 0 ? 1.0e30f : -1.0e30f));

    auto processor = makePreparedProcessor();
    setEverythingOn (*processor);
    const auto output = render (*processor, input, 512);
    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (peakOf (output, 0, 12288), 0.01f);
}

TEST (EngineRobustness, EmptyBlocksChangeNothing)
{
    const auto input = musicLike (2048, 44100.0);
    auto processor = makePreparedProcessor();
    auto twin = makePreparedProcessor();
    setEverythingOn (*processor);
    setEverythingOn (*twin);

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    processor->processBlock (empty, midi);
    EXPECT_EQ (processor->bandPower[0].load(), 0.0);
    EXPECT_TRUE (identical (render (*processor, input, 512), render (*twin, input, 512)));
}

TEST (EngineRobustness, SameSeedSameOutputOtherSeedOtherOutput)
{
    // Modulation and dither draw from the processor's generator.
    const auto input = musicLike (8192, 44100.0);
    const auto renderWithSeed = [&] (uint64_t seed)
    {
        auto processor = makePreparedProcessor (44100.0, 512, seed);
        setEverythingOn (*processor);
        return render (*processor, input, 512);
    };
    EXPECT_TRUE (identical (renderWithSeed (42), renderWithSeed (42)));
    EXPECT_FALSE (identical (renderWithSeed (42), renderWithSeed (43)));
}

TEST (EngineRobustness, PreparingAgainRestartsTheStream)
{
    // A second preparation at another rate and back leaves the engine as a fresh one
    // would be, apart from what the blocks and the modulation carry on by design.
    const auto input = musicLike (4096, 44100.0);
    auto processor = makePreparedProcessor (44100.0, 512);
    setNeutral (*processor);
    render (*processor, musicLike (4096, 96000.0), 256);
    processor->prepareToPlay (96000.0, 256);
    EXPECT_EQ (processor->getLatencySamples(), 192);
    processor->prepareToPlay (44100.0, 512);
    EXPECT_EQ (processor->getLatencySamples(), 88);
    const auto output = render (*processor, input, 512);
    EXPECT_LT (largestDelayedDifference (output, input, 0, 0, 88, 0), 2.0e-6f);
}
