// The whole engine through processBlock: pass-through, latency, output stage, switches, block placement, mono input.

#include "EngineFixture.h"

#include "dsp/basshouseBlock.h"
#include "dsp/multibandBlock.h"

using namespace korvane;

namespace
{
    // The fixed-rate tests run at this rate, which is what the 44-sample look-ahead below assumes.
    constexpr double rate = 44100.0;
    constexpr int lookAhead = 44;             // each limiter's 1 ms at 44.1 kHz
    constexpr int latency = 2 * lookAhead;    // band limiters, then the output limiter

    // Each call builds a fresh processor with seed 1, so two calls with equal overrides and input
    // give identical output; the overrides are applied after the neutral settings and win over
    // them.
    juce::AudioBuffer<float> renderNeutral (const std::vector<parameterSetting>& overrides, const juce::AudioBuffer<float>& input,
                                            int blockSize = 512)
    {
        auto processor = makePreparedProcessor (rate, blockSize);
        setNeutral (*processor);
        applySettings (*processor, overrides);
        return render (*processor, input, blockSize);
    }

    juce::AudioBuffer<float> noiseBuffer (int numSamples, float amplitude, unsigned seed = 3)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        // The left channel takes the first numSamples draws and the right the next, each uniform
        // within ±amplitude.
        juce::Random random ((juce::int64) seed);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
        return buffer;
    }
}

// With processing switched off or host-bypassed, the output must be exactly the input moved by the
// reported latency, with zeros before it.
TEST (Engine, SwitchedOffOrBypassedTheInputComesLateByExactlyTheLatency)
{
    // At every rate: the processing switch off, and the host's bypass.
    struct Case { double sampleRate; int blockSize; };
    for (const auto c : { Case { 44100.0, 512 }, Case { 48000.0, 100 }, Case { 96000.0, 1024 } })
        for (const bool hostBypass : { false, true })
        {
            auto processor = makePreparedProcessor (c.sampleRate, c.blockSize);
            setEverythingOn (*processor);
            // In the off case this is false; in the bypassed case processing stays enabled and
            // only processBlockBypassed is called, so the two routes are tested apart.
            processor->processingEnabled = hostBypass;
            // The latency is read after the settings are applied and compared exactly below.
            const int delay = processor->getLatencySamples();
            const auto input = musicLike (4096, c.sampleRate);

            auto output = input;
            juce::MidiBuffer midi;
            for (int start = 0; start < input.getNumSamples(); start += c.blockSize)
            {
                juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start,
                                                std::min (c.blockSize, input.getNumSamples() - start));
                if (hostBypass)
                    processor->processBlockBypassed (block, midi);
                else
                    processor->processBlock (block, midi);
            }

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < input.getNumSamples(); ++i)
                    ASSERT_EQ (output.getSample (ch, i), i < delay ? 0.0f : input.getSample (ch, i - delay))
                        << c.sampleRate << (hostBypass ? " bypassed" : " off") << ", channel " << ch << ", sample " << i;
        }
}

TEST (Engine, AnImpulseArrivesAtTheSameSampleProcessedSwitchedOffOrBypassed)
{
    enum class Mode { processed, off, bypassed };
    // Returns the index of the left channel's largest sample, which for a single 0.5 impulse at
    // sample 1000 is where it comes out; max_element takes the first of equal values.
    const auto arrival = [] (Mode mode)
    {
        auto processor = makePreparedProcessor (rate, 256);
        setNeutral (*processor);
        processor->processingEnabled = mode != Mode::off;
        juce::AudioBuffer<float> buffer (2, 2048);
        buffer.clear();
        buffer.setSample (0, 1000, 0.5f);
        buffer.setSample (1, 1000, 0.5f);
        juce::MidiBuffer midi;
        for (int start = 0; start < buffer.getNumSamples(); start += 256)
        {
            // 2048 samples are exactly eight blocks of 256, so no block is short.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, 256);
            if (mode == Mode::bypassed)
                processor->processBlockBypassed (block, midi);
            else
                processor->processBlock (block, midi);
        }
        const float* left = buffer.getReadPointer (0);
        return (int) (std::max_element (left, left + buffer.getNumSamples()) - left);
    };

    // 1000 + 88 = 1088 in each of the three modes.
    EXPECT_EQ (arrival (Mode::processed), 1000 + latency);
    EXPECT_EQ (arrival (Mode::off), 1000 + latency);
    EXPECT_EQ (arrival (Mode::bypassed), 1000 + latency);
}

TEST (Engine, SwitchingOffAndOnWhileImpulsesPassKeepsEveryOneInTime)
{
    // An impulse every 300 samples; the switch flips every 128-sample block
    // (never in step with them): each arrives the latency later, once, and
    // nothing else comes out.
    auto processor = makePreparedProcessor (rate, 128);
    setNeutral (*processor);
    juce::AudioBuffer<float> buffer (2, 128 * 40);
    buffer.clear();
    // Impulses start at 100 and stop before the last latency samples so each one comes out inside
    // the buffer: with 5120 samples the limit is 5032, giving 17 impulses from 100 to 4900.
    for (int i = 100; i < buffer.getNumSamples() - latency; i += 300)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, 0.5f);
    const auto input = buffer;

    juce::MidiBuffer midi;
    for (int b = 0; b < 40; ++b)
    {
        // Blocks 1, 4, 7 and so on run switched off and the others run processed, so the switch
        // changes only at block boundaries, in runs of two on and one off.
        processor->processingEnabled = (b % 3) != 1;
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, b * 128, 128);
        processor->processBlock (block, midi);
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = latency; i < buffer.getNumSamples(); ++i)
            ASSERT_NEAR (buffer.getSample (ch, i), input.getSample (ch, i - latency), 1.0e-4f) << "channel " << ch << ", sample " << i;
}

TEST (Engine, NeutralSettingsGiveTheInputLateByTheLimitersLookAhead)
{
    struct Case { double sampleRate; int blockSize; int latency; };
    // Each latency is twice the per-limiter look-ahead at that rate: 96 at 48 kHz, 192 at 96 kHz,
    // 44 at 22.05 kHz. Block size 17 checks blocks that do not divide the buffer.
    const Case cases[] = { { 44100.0, 512, 88 }, { 44100.0, 17, 88 }, { 48000.0, 256, 96 }, { 96000.0, 1024, 192 }, { 22050.0, 64, 44 } };
    for (const auto& c : cases)
    {
        auto processor = makePreparedProcessor (c.sampleRate, c.blockSize);
        setNeutral (*processor);
        EXPECT_EQ (processor->getLatencySamples(), c.latency) << c.sampleRate;

        const auto input = musicLike (8192, c.sampleRate);
        const auto output = render (*processor, input, c.blockSize);
        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_LT (largestDelayedDifference (output, input, ch, ch, c.latency, 0), 2.0e-6f) << c.sampleRate << " channel " << ch;
            // Equal peaks mean the loudest sample of the whole buffer falls at or after the
            // latency, so the leading samples are no louder than the delayed signal.
            EXPECT_EQ (peakOf (output, ch, c.latency), peakOf (output, ch)) << "nothing before the latency";
        }
    }
}

TEST (Engine, RightDelayMovesOnlyTheRightChannelAndKeepsRunningWhileOff)
{
    const auto input = musicLike (1024, rate);
    const auto delayed = renderNeutral ({ { param::rightDelayOn, 1.0f } }, input);
    EXPECT_LT (largestDelayedDifference (delayed, input, 0, 0, latency, 0), 2.0e-6f);
    // The right channel comes out 10 samples later than the left.
    EXPECT_LT (largestDelayedDifference (delayed, input, 1, 1, latency + 10, 0), 2.0e-6f);

    // Switched on between two blocks: the first ten right samples of the second
    // block are the last ten of the first.
    auto twin = makePreparedProcessor();
    auto switched = makePreparedProcessor();
    setNeutral (*twin);
    setNeutral (*switched);
    auto first = musicLike (512, rate), second = musicLike (512, rate, 0.5f, 8);
    auto twinFirst = first, twinSecond = second;
    juce::MidiBuffer midi;
    twin->processBlock (twinFirst, midi);
    twin->processBlock (twinSecond, midi);
    switched->processBlock (first, midi);
    switched->setParameter (param::rightDelayOn, 1.0f);
    switched->processBlock (second, midi);

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (second.getSample (1, i), twinFirst.getSample (1, 502 + i)) << i;
    for (int i = 10; i < 512; ++i)
        ASSERT_EQ (second.getSample (1, i), twinSecond.getSample (1, i - 10)) << i;
    // The left channel is left bit-identical by the right delay.
    EXPECT_TRUE (std::memcmp (second.getReadPointer (0), twinSecond.getReadPointer (0), 512 * sizeof (float)) == 0);
}

TEST (Engine, OutputLimiterSwitchBoundsTheOutput)
{
    struct Case { float limiterOn; float outputGain; float lowestPeak; float highestPeak; };
    const Case cases[] = {
        { 0.0f, 1.0f, 3.5f, 4.8f },         // off, gain 4: full scale reaches about 4 (the band clamps cut
                                            // single bands of full-scale noise, so their sum can pass 1)
        { 1.0f, 1.0f, 0.99f, 1.0f },        // on: clamped at 1 after the gain
        { 1.0f, 0.25f, 0.99f, 0.9999f },    // on, unity gain: held within 0.9999 before the gain
        { 0.5f, 1.0f, 0.99f, 1.0f },        // any value but 0 switches it on
    };
    // Full-scale noise, amplitude 1, so every case drives the output stage hard.
    const auto input = noiseBuffer (8192, 1.0f);
    for (const auto& c : cases)
    {
        const auto output = renderNeutral ({ { param::outputLimiterOn, c.limiterOn }, { param::outputGain, c.outputGain } }, input);
        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_GE (peakOf (output, ch), c.lowestPeak) << c.limiterOn << "/" << c.outputGain;
            EXPECT_LE (peakOf (output, ch), c.highestPeak) << c.limiterOn << "/" << c.outputGain;
        }
    }
}

TEST (Engine, SwitchesAtTheirThresholds)
{
    // Block switches run their block only below 0.5; the processor's own switches
    // are on at any value but 0.
    struct Case
    {
        const char* what;
        std::vector<parameterSetting> a, b;
        bool same;
    };
    // Each case renders a and b on top of the neutral settings; same being true means the value at
    // the threshold leaves the output bit-identical to the switch fully off. Cases with an empty b
    // compare against plain neutral.
    const Case cases[] = {
        { "limiter at 0.5 is off", { { param::limiterBypass, 0.5f }, { param::limiterThreshold, 0.3f } }, { { param::limiterBypass, 1.0f } }, true },
        { "limiter below 0.5 runs", { { param::limiterBypass, 0.4999f }, { param::limiterThreshold, 0.3f } }, { { param::limiterBypass, 1.0f } }, false },
        { "dither at 0.5 is off", { { param::ditherBypass, 0.5f } }, { { param::ditherBypass, 1.0f } }, true },
        { "dither below 0.5 runs", { { param::ditherBypass, 0.4999f } }, { { param::ditherBypass, 1.0f } }, false },
        { "bass at 0.5 is off", { { param::bassBypass, 0.5f } }, { { param::bassBypass, 1.0f } }, true },
        { "bass below 0.5 runs", { { param::bassBypass, 0.4999f } }, { { param::bassBypass, 1.0f } }, false },
        { "multiband at 0.5 is off", { { param::mbBypass, 0.5f } }, { { param::mbBypass, 1.0f } }, true },
        { "multiband placed at 0.5 runs nowhere", { { param::mbBypass, 0.0f }, { param::mbBeforeSplit, 0.5f } }, { { param::mbBypass, 1.0f } }, true },
        { "stereo synthesis at 0.0001 is on", { { param::stereoSynthOn, 0.0001f }, { param::stereoSynthMix, 0.5f } }, {}, false },
        { "modulation at 0.0001 is on", { { param::modulationOn, 0.0001f } }, {}, false },
        { "right delay at 0.0001 is on", { { param::rightDelayOn, 0.0001f } }, {}, false },
        { "band limiter at 0.0001 is on", { { param::bandLimiterOn0 + 4, 0.0001f }, { param::inputGain, 1.0f } }, { { param::inputGain, 1.0f } }, false },
    };

    const auto input = musicLike (4096, rate, 0.45f);
    for (const auto& c : cases)
        EXPECT_EQ (identical (renderNeutral (c.a, input), renderNeutral (c.b, input)), c.same) << c.what;
}

namespace
{
    /** The three-band compressor with factory program 0's settings, set by hand. */
    multibandBlock factoryMultiband()
    {
        // Factory values are indexed by engine parameter, and the mapping gives the block's own
        // parameter index for each; block indices 0, 11 and 12 keep the block's own values.
        const auto& values = factoryPrograms()[0].values;
        const std::pair<int, int> mapping[] = { { param::mbLowCrossover, 1 }, { param::mbHighCrossover, 2 }, { param::mbLowDrive, 3 },
                                                { param::mbMidDrive, 4 }, { param::mbHighDrive, 5 }, { param::mbLowGain, 6 },
                                                { param::mbMidGain, 7 }, { param::mbHighGain, 8 }, { param::mbAttack, 9 },
                                                { param::mbRelease, 10 }, { param::mbMix, 13 } };
        multibandBlock block (rate);
        for (const auto& [parameter, index] : mapping)
            block.setMyParameter (index, values[(size_t) parameter]);
        // Init runs after all parameters are set. Each call returns a new block, so ahead and
        // after start from the same state.
        block.Init (rate);
        return block;
    }

    void runMultiband (multibandBlock& block, juce::AudioBuffer<float>& buffer)
    {
        // Both channels are processed in place over the whole buffer.
        block.processBlock (buffer.getWritePointer (0), buffer.getWritePointer (1), buffer.getNumSamples());
    }
}

TEST (Engine, ThreeBandCompressorRunsWhereItsPositionSays)
{
    const auto input = musicLike (4096, rate, 0.6f);

    // Ahead of the split: what the neutral band path receives is already compressed.
    auto compressedInput = input;
    auto ahead = factoryMultiband();
    runMultiband (ahead, compressedInput);
    // Compressing the input first and then running the neutral engine must match, bit for bit, the
    // engine with the multiband block placed ahead of the split.
    EXPECT_TRUE (identical (renderNeutral ({ { param::mbBypass, 0.0f }, { param::mbBeforeSplit, 1.0f } }, input),
                            renderNeutral ({}, compressedInput)));

    // After the bands: the late output of the band path is compressed.
    auto compressedOutput = renderNeutral ({}, input);
    auto after = factoryMultiband();
    runMultiband (after, compressedOutput);
    // Running the neutral engine first and then compressing must match the engine with the
    // multiband block placed after the bands.
    EXPECT_TRUE (identical (renderNeutral ({ { param::mbBypass, 0.0f }, { param::mbBeforeSplit, 0.0f } }, input), compressedOutput));
}

TEST (Engine, MonoInputFeedsBothOutputs)
{
    auto processor = makeProcessor();
    processor->setRandomSeed (1);
    // The mono-in, stereo-out layout is set before prepareToPlay, and the test stops if the layout
    // is refused.
    ASSERT_TRUE (processor->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } }));
    processor->prepareToPlay (rate, 512);
    ASSERT_EQ (processor->getTotalNumInputChannels(), 1);
    setNeutral (*processor);

    // Whatever the right channel holds on the way in is not input.
    const auto input = musicLike (2048, rate);
    auto buffer = input;
    // The right channel is filled with NaN so its contents are not valid input; both outputs are
    // compared only with input channel 0.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (1, i, std::numeric_limits<float>::quiet_NaN());
    auto output = render (*processor, buffer, 512);
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LT (largestDelayedDifference (output, input, ch, 0, latency, 0), 2.0e-6f) << ch;

    // Switched off, the input channel still feeds both outputs, late by the latency.
    processor->processingEnabled = false;
    buffer = input;
    output = render (*processor, buffer, 512);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = latency; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (0, i - latency)) << ch << "/" << i;
}

TEST (Engine, MonoInputRunsTheChainOnBothOutputs)
{
    // With one input channel the band path still makes two outputs, and the
    // blocks after the bands treat both: the right output is not left unfinished.
    const auto renderMono = [] (std::vector<parameterSetting> chainSettings, const juce::AudioBuffer<float>& input)
    {
        auto processor = makeProcessor();
        processor->setRandomSeed (1);
        EXPECT_TRUE (processor->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } }));
        processor->prepareToPlay (rate, 4096);
        setNeutral (*processor);
        applySettings (*processor, chainSettings);
        // One 4096-sample block takes the whole signal in a single processBlock call.
        return render (*processor, input, 4096);
    };

    const auto input = musicLike (4096, rate);
    const auto bandsOnly = renderMono ({}, input);
    const auto output = renderMono ({ { param::bassBypass, 0.0f }, { param::bassAmount, 0.7f }, { param::bassMode, 0.1f } }, input);

    // The expected output runs a standalone bass block over the bands-only output; source is a
    // separate copy passed as the block's second pair of channel pointers.
    juce::AudioBuffer<float> expected (bandsOnly), source (bandsOnly);
    basshouseBlock bass (rate);
    bass.amount = 0.7f;
    bass.mode = 0.1f;
    bass.processBlock (expected.getWritePointer (0), expected.getWritePointer (1), 4096,
                       source.getWritePointer (0), source.getWritePointer (1));

    // A difference above 1e-3 on the right shows the bass block ran on the right output and did
    // not leave it as the bands made it.
    EXPECT_GT (largestDelayedDifference (output, bandsOnly, 1, 1, 0, 0), 1.0e-3f); // the bass block is heard on the right
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ (output.getSample (ch, i), expected.getSample (ch, i)) << ch << "/" << i;
}
