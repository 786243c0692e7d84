// The processor applies every parameter itself: mirror members, internal
// program curves and the finishing blocks' settings, with or without an editor.

#include "EngineFixture.h"

#include "core/BlockChain.h"
#include "core/InternalPrograms.h"
#include "core/ProcessorSettings.h"

using namespace korvane;

// Each switch should be off only at exactly 0 and on at every positive value tried, even 0.0001.
// The continuous values should come through unchanged. The single band-limiter release should fill
// every entry of bandRelease.
TEST (ProcessorSettings, SwitchesAreOnAtAnyValueButZeroAndValuesAreTakenAsTheyAre)
{
    struct Case { float value; bool on; };
    const Case cases[] = { { 0.0f, false }, { 0.0001f, true }, { 0.5f, true }, { 1.0f, true } };
    for (const auto& c : cases)
    {
        // Starting from factory program 0 gives every other parameter a known value, so only the
        // parameters written below differ between cases.
        auto values = factoryPrograms()[0].values;
        for (const int index : { param::modulationOn, param::rightDelayOn, param::stereoSynthOn })
            values[(size_t) index] = c.value;
        values[param::modulationDepth] = 0.31f;
        values[param::stereoSynthAngle] = 0.17f;
        values[param::stereoSynthMix] = 0.93f;
        values[param::bandLimiterRelease] = 0.07f;

        processorSettings settings;
        settings.take (values);
        EXPECT_EQ (settings.modEnabled, c.on) << c.value;
        EXPECT_EQ (settings.delayRightEnabled, c.on) << c.value;
        EXPECT_EQ (settings.synthEnabled, c.on) << c.value;
        EXPECT_EQ (settings.modDepth, 0.31f);
        EXPECT_EQ (settings.synthAngle, 0.17f);
        EXPECT_EQ (settings.synthMix, 0.93f);
        // One parameter should set the release of every band, so each entry is checked against the
        // same 0.07.
        for (const float release : settings.bandRelease)
            EXPECT_EQ (release, 0.07f);
    }
}

// Each letter or number value maps to a table index by multiplying by 10 and rounding half to
// even. For example, 0.2 gives 2 (C) and 0.4 gives 4 (number 5). The 0.25/0.45 case rounds 2.5 to
// 2 and 4.5 to 4, so it must give the same C5 curves.
TEST (ProcessorSettings, InternalProgramSelectsItsCurves)
{
    struct Case
    {
        const char* name;
        float letter, number;
        float gain[numBands];   // the table's decimal values
        float width[numBands];
    };
    // Letter 0.5 gives index 5 (F) and number 0.3 gives index 3 (number 4). Letter and number 0.7
    // both give index 7, which is H8, the last entry.
    const Case cases[] = {
        { "A1", 0.0f, 0.0f, { 0.42f, 0.59f, 0.64f, 0.59f, 0.53f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f },
          { 0.129f, 0.209f, 0.272f, 0.308f, 0.341f, 0.364f, 0.387f, 0.401f, 0.407f, 0.417f, 0.424f } },
        { "C5", 0.2f, 0.4f, { 0.41f, 0.81f, 0.87f, 0.76f, 0.62f, 0.57f, 0.53f, 0.5f, 0.5f, 0.5f, 0.5f },
          { 0.023f, 0.146f, 0.275f, 0.351f, 0.391f, 0.404f, 0.407f, 0.404f, 0.414f, 0.457f, 0.533f } },
        { "C5 by rounding half to even (2.5 and 4.5)", 0.25f, 0.45f, { 0.41f, 0.81f, 0.87f, 0.76f, 0.62f, 0.57f, 0.53f, 0.5f, 0.5f, 0.5f, 0.5f },
          { 0.023f, 0.146f, 0.275f, 0.351f, 0.391f, 0.404f, 0.407f, 0.404f, 0.414f, 0.457f, 0.533f } },
        { "F4", 0.5f, 0.3f, { 1.0f, 1.0f, 1.0f, 0.77f, 0.58f, 0.55f, 0.64f, 0.66f, 0.64f, 0.58f, 0.5f },
          { 0.25f, 0.25f, 0.25f, 0.424f, 0.417f, 0.457f, 0.46f, 0.414f, 0.361f, 0.328f, 0.25f } },
        { "H8", 0.7f, 0.7f, { 0.43f, 0.46f, 0.54f, 0.65f, 0.56f, 0.42f, 0.62f, 0.54f, 0.45f, 0.66f, 0.57f },
          { 0.099f, 0.146f, 0.192f, 0.285f, 0.172f, 0.258f, 0.156f, 0.348f, 0.295f, 0.344f, 0.311f } },
    };

    for (const auto& c : cases)
    {
        // Each case starts from the factory program, so only the two selection parameters decide
        // the curves.
        auto values = factoryPrograms()[0].values;
        values[param::internalProgramLetter] = c.letter;
        values[param::internalProgramNumber] = c.number;
        processorSettings settings;
        settings.take (values);
        for (size_t k = 0; k < (size_t) numBands; ++k)
        {
            EXPECT_EQ (settings.bandEqGain[k], c.gain[k]) << c.name << " band " << k;
            EXPECT_EQ (settings.bandWidth[k], c.width[k]) << c.name << " band " << k;
        }

        // A selection outside A..H or 1..8 keeps the curves.
        for (const float outside : { 0.75f, 1.0f, -0.1f, std::numeric_limits<float>::quiet_NaN() })
        {
            // Only one selector goes out of range at a time. 0.75 becomes 7.5 and rounds to 8,
            // past H; 1.0 gives 10; -0.1 gives -1; NaN has no index. The settings object is
            // reused, so the curves from the previous in-range take must survive.
            auto other = values;
            other[param::internalProgramLetter] = outside;
            settings.take (other);
            EXPECT_EQ (settings.bandEqGain[0], c.gain[0]) << c.name << " then letter " << outside;
            other = values;
            other[param::internalProgramNumber] = outside;
            settings.take (other);
            // The last band's width is checked because an out-of-range number must not alter any
            // part of the previously selected curves.
            EXPECT_EQ (settings.bandWidth[10], c.width[10]) << c.name << " then number " << outside;
        }
    }
}

// findInternalProgram takes zero-based indices, so (0, 6) is A7. The test expects these programs
// to change only the width, with a gain of 0.5 in every band.
TEST (InternalPrograms, SomeCurvesChangeOnlyTheWidth)
{
    for (const auto& [letter, number] : { std::pair { 0, 6 }, std::pair { 5, 2 }, std::pair { 6, 1 } }) // A7, F3, G2
    {
        const auto curves = findInternalProgram (letter, number);
        ASSERT_TRUE (curves.has_value());
        for (const float gain : curves->eqGain)
            EXPECT_EQ (gain, 0.5f) << letter << number;
    }
    // Letter index 8 is one past H and number index -1 is below 1, so neither has an entry.
    EXPECT_FALSE (findInternalProgram (8, 0).has_value());
    EXPECT_FALSE (findInternalProgram (0, -1).has_value());
}

namespace
{
    // Both chain builders below use this rate, so their blocks start from the same coefficients.
    constexpr double rate = 44100.0;
    constexpr int blockSize = 1024;

    // Zeroing the four bypass parameters makes every block in the chain run, so a wrongly passed
    // parameter is audible.
    std::array<float, numParameters> allBlocksOn()
    {
        auto values = factoryPrograms()[0].values;
        for (const int bypass : { param::mbBypass, param::bassBypass, param::limiterBypass, param::ditherBypass })
            values[(size_t) bypass] = 0.0f;
        return values;
    }

    /** Every panel parameter of the chain, each with a value of its own. */
    std::array<float, numParameters> distinctPanelValues()
    {
        // Starting at 0.11, each step adds 0.37, wraps with fmod at 0.9 and adds 0.05; for
        // example, 0.11 becomes 0.53. Values stay in [0.05, 0.95), so a parameter routed into
        // another's slot changes the output.
        auto values = allBlocksOn();
        const int panel[] = { param::compAttack, param::compRelease, param::compRatio, param::compThreshold, param::compOutput,
                              param::compMix, param::gateThreshold, param::gateAttack, param::gateRelease, param::limiterThreshold,
                              param::limiterRelease, param::limiterAttack, param::limiterOutput, param::ditherOffset,
                              param::ditherWordLength, param::ditherType, param::mbLowDrive, param::mbMidDrive, param::mbHighDrive,
                              param::mbAttack, param::mbRelease, param::mbMix, param::mbLowGain, param::mbMidGain, param::mbHighGain,
                              param::mbLowCrossover, param::mbHighCrossover, param::bassAmount };
        float value = 0.11f;
        for (const int index : panel)
        {
            values[(size_t) index] = value;
            value = std::fmod (value + 0.37f, 0.9f) + 0.05f;
        }
        return values;
    }

    // Each mapping pair is (engine parameter index, the block's own slot index). The value is read
    // from the engine array and written through the block's setMyParameter.
    template <typename Block>
    void setByHand (Block& block, const std::array<float, numParameters>& values, std::initializer_list<std::pair<int, int>> mapping)
    {
        for (const auto& [parameter, index] : mapping)
            block.setMyParameter (index, values[(size_t) parameter]);
    }

    /** The chain built by hand from the blocks, as the block panels would set them up. */
    juce::AudioBuffer<float> chainByHand (const std::array<float, numParameters>& values, float limiterLaw, float bassMode,
                                          juce::AudioBuffer<float> buffer)
    {
        // The slot numbers after each parameter are the blocks' own indices. If the processor's
        // chain used a different slot for any of them, the comparison would fail.
        dynamicsBlock compressor (rate);
        setByHand (compressor, values, { { param::compAttack, 3 }, { param::compRelease, 4 }, { param::compRatio, 1 },
                                         { param::compThreshold, 0 }, { param::compOutput, 10 }, { param::compMix, 9 },
                                         { param::gateThreshold, 6 }, { param::gateAttack, 7 }, { param::gateRelease, 8 } });
        limiterBlock limiter (rate);
        setByHand (limiter, values, { { param::limiterThreshold, 0 }, { param::limiterRelease, 2 }, { param::limiterAttack, 3 },
                                      { param::limiterOutput, 1 } });
        // The limiter law is not among the panel values, so it goes into slot 4 separately, as
        // applyLimiterLaw does on the processor side.
        limiter.setMyParameter (4, limiterLaw);
        // Seed 9 matches chainAsTheProcessorRunsIt, so both dither blocks draw the same sequence
        // and the outputs can match to the bit.
        randomSource random (9);
        ditherBlock dither (rate, random);
        setByHand (dither, values, { { param::ditherOffset, 3 }, { param::ditherWordLength, 0 }, { param::ditherType, 1 } });
        multibandBlock multiband (rate);
        setByHand (multiband, values, { { param::mbLowDrive, 3 }, { param::mbMidDrive, 4 }, { param::mbHighDrive, 5 }, { param::mbAttack, 9 },
                                        { param::mbRelease, 10 }, { param::mbMix, 13 }, { param::mbLowGain, 6 }, { param::mbMidGain, 7 },
                                        { param::mbHighGain, 8 }, { param::mbLowCrossover, 1 }, { param::mbHighCrossover, 2 } });
        basshouseBlock bass (rate);
        // The bass block takes amount and mode as members rather than through setMyParameter. Mode
        // here is the expected mode, not the raw parameter value.
        bass.amount = values[param::bassAmount];
        bass.mode = bassMode;

        const int n = buffer.getNumSamples();
        float* left = buffer.getWritePointer (0);
        float* right = buffer.getWritePointer (1);
        // The copy keeps the unprocessed input, because the bass block reads the original samples
        // alongside the ones already processed by the multiband and compressor.
        juce::AudioBuffer<float> source (buffer);
        // The order multiband, compressor, bass, limiter, dither is what runAfterBands is expected
        // to reproduce. Any other order gives a different result and the bit-exact test fails.
        multiband.processBlock (left, right, n);
        compressor.processBlock (left, right, n);
        bass.processBlock (left, right, n, source.getWritePointer (0), source.getWritePointer (1));
        limiter.processBlock (left, right, n);
        dither.processBlock (left, right, n);
        return buffer;
    }

    // The buffer is taken by value, so the caller's input stays intact for the hand-built chain.
    // The chain is prepared for exactly this block length, and settings are applied before the law
    // and before any processing.
    juce::AudioBuffer<float> chainAsTheProcessorRunsIt (const std::array<float, numParameters>& values, float limiterLaw,
                                                        juce::AudioBuffer<float> buffer)
    {
        randomSource random (9);
        blockChain chain (rate, random);
        chain.prepare (rate, buffer.getNumSamples());
        processorSettings settings;
        settings.take (values);
        chain.applyParameters (settings);
        chain.applyLimiterLaw (limiterLaw);
        chain.runAfterBands (settings, buffer.getWritePointer (0), buffer.getWritePointer (1), buffer.getNumSamples());
        return buffer;
    }
}

// Both laws are tried because the law goes through a separate call from the panel values.
TEST (BlockChain, PassesEveryPanelParameterIntoItsBlock)
{
    const auto values = distinctPanelValues();
    const auto input = musicLike (blockSize, rate, 0.7f);
    for (const float law : { 0.4f, 0.8f })
        EXPECT_TRUE (identical (chainAsTheProcessorRunsIt (values, law, input), chainByHand (values, law, values[param::bassMode], input)))
            << law;
}

// The mode comes from truncating the value times 10. For example, 0.25 gives 2.5, truncated to 2,
// so the mode is 0.2, and 0.39 gives 3 and mode 0.3. Values 0.4 and 1.0 give 4 and 10, outside
// 0..3, so the block keeps its initial mode 0. The case -0.05 also expects mode 0.
TEST (BlockChain, BassModeIsTenTimesTheValueTruncated)
{
    // 0..3 select modes 0, 0.1, 0.2, 0.3; other values leave the block's mode (0 at first).
    struct Case { float value; float mode; };
    const Case cases[] = { { 0.0f, 0.0f }, { 0.1f, 0.1f }, { 0.25f, 0.2f }, { 0.39f, 0.3f }, { -0.05f, 0.0f }, { 0.4f, 0.0f }, { 1.0f, 0.0f } };
    const auto input = musicLike (blockSize, rate, 0.7f);
    for (const auto& c : cases)
    {
        auto values = distinctPanelValues();
        values[param::bassMode] = c.value;
        EXPECT_TRUE (identical (chainAsTheProcessorRunsIt (values, 0.4f, input), chainByHand (values, 0.4f, c.mode, input))) << c.value;
    }
}

namespace
{
    /** Settings away from the factory's: an internal program, the compressor, the mirrored switches and the limiter's law. */
    const std::vector<parameterSetting> internalProgramSettings { { param::masterIntensity, 1.0f }, { param::internalProgramLetter, 0.3f },
                                                                  { param::internalProgramNumber, 0.5f } };
    // The compressor group writes four compressor parameters. Leaving the group out must change
    // the sound.
    const std::vector<parameterSetting> compressorSettings { { param::compThreshold, 0.45f }, { param::compRatio, 0.7f },
                                                             { param::compAttack, 0.3f }, { param::compMix, 0.8f } };
    // bandLimiterOn0 + 2 addresses the switch two indices after band 0's switch. This group also
    // turns on the stereo synthesis, modulation and right delay switches.
    const std::vector<parameterSetting> mirrorSettings { { param::stereoSynthOn, 1.0f }, { param::stereoSynthMix, 0.6f },
                                                         { param::stereoSynthAngle, 0.2f }, { param::modulationOn, 1.0f },
                                                         { param::modulationDepth, 0.9f }, { param::rightDelayOn, 1.0f },
                                                         { param::bandLimiterRelease, 0.05f }, { param::bandLimiterOn0 + 2, 1.0f } };
    const std::vector<parameterSetting> limiterSettings { { param::limiterBypass, 0.0f }, { param::limiterThreshold, 0.3f } };

    // With a state, the state is restored first and the groups are applied on top. The law
    // argument is applied only when there is no state, so a restored render hears only the law
    // saved in the state. A fixed seed of 1 makes both kinds of render draw the same random
    // sequence. Preparing comes last, after all settings are in place.
    juce::AudioBuffer<float> renderFresh (const juce::MemoryBlock* state, const std::vector<std::vector<parameterSetting>>& groups,
                                          float limiterLaw)
    {
        auto processor = makeProcessor();
        processor->setRandomSeed (1);
        if (state != nullptr)
            restoreState (*processor, *state);
        for (const auto& group : groups)
            applySettings (*processor, group);
        if (state == nullptr)
            processor->setLimiterLaw (limiterLaw);
        processor->prepareToPlay (rate, 512);
        return render (*processor, musicLike (16384, rate, 0.6f), 512);
    }

    // The source processor is never prepared or given an editor. The saved state holds only what
    // the settings and the law put there.
    juce::MemoryBlock stateWith (const std::vector<std::vector<parameterSetting>>& groups, float limiterLaw)
    {
        auto source = makeProcessor();
        for (const auto& group : groups)
            applySettings (*source, group);
        source->setLimiterLaw (limiterLaw);
        return saveState (*source);
    }
}

TEST (Engine, RestoredStateSoundsAsItsSettingsWithoutAnEditor)
{
    const std::vector<std::vector<parameterSetting>> all { internalProgramSettings, compressorSettings, mirrorSettings, limiterSettings };
    const auto state = stateWith (all, 0.8f);

    // Restored into a processor that never had an editor, the state sounds
    // exactly as the same settings given as parameters.
    const auto restored = renderFresh (&state, {}, 0.4f);
    EXPECT_TRUE (allFinite (restored));
    EXPECT_TRUE (identical (restored, renderFresh (nullptr, all, 0.8f)));

    // Each group of settings is heard on its own.
    struct Case { const char* what; std::vector<std::vector<parameterSetting>> groups; float law; };
    // Each case leaves out one group of settings. The limiter's law case keeps every group but
    // saves law 0.4 instead of 0.8. Every resulting render must differ from the full state, which
    // shows that each group is heard after a restore.
    const Case withoutOne[] = {
        { "internal program", { compressorSettings, mirrorSettings, limiterSettings }, 0.8f },
        { "compressor", { internalProgramSettings, mirrorSettings, limiterSettings }, 0.8f },
        { "mirrored switches", { internalProgramSettings, compressorSettings, limiterSettings }, 0.8f },
        { "limiter's law", all, 0.4f },
    };
    for (const auto& c : withoutOne)
    {
        const auto state2 = stateWith (c.groups, c.law);
        EXPECT_FALSE (identical (restored, renderFresh (&state2, {}, 0.4f))) << c.what;
    }
}

TEST (Engine, AutomationIsHeardFromTheNextBlock)
{
    struct Case { int parameter; float value; };
    const Case cases[] = { { param::compThreshold, 0.3f }, { param::internalProgramLetter, 0.4f }, { param::stereoSynthOn, 1.0f },
                           { param::bandLimiterRelease, 0.02f }, { param::limiterThreshold, 0.2f }, { param::bassAmount, 1.0f } };
    const auto input = musicLike (4096, rate, 0.8f);

    for (const auto& c : cases)
    {
        // Two processors are prepared the same way. Until the parameter change, their outputs are
        // required to be identical.
        auto steady = makePreparedProcessor();
        auto automated = makePreparedProcessor();
        // These settings turn on the intensity, the limiter, the bass block and band 0's limiter,
        // so each tested parameter reaches the output.
        for (auto* p : { steady.get(), automated.get() })
            applySettings (*p, { { param::masterIntensity, 1.0f }, { param::limiterBypass, 0.0f }, { param::bassBypass, 0.0f },
                                 { param::bandLimiterOn0, 1.0f } });

        juce::MidiBuffer midi;
        bool differs = false;
        for (int b = 0; b < 8; ++b)
        {
            // Both buffers receive the same 512-sample slice of the input, at offset b * 512.
            juce::AudioBuffer<float> a (2, 512), z (2, 512);
            for (int ch = 0; ch < 2; ++ch)
            {
                a.copyFrom (ch, 0, input, ch, b * 512, 512);
                z.copyFrom (ch, 0, input, ch, b * 512, 512);
            }
            // The change comes before block 4 is processed, so it must be heard within blocks 4 to
            // 7 and not before.
            if (b == 4)
                automated->setParameter (c.parameter, c.value);
            steady->processBlock (a, midi);
            automated->processBlock (z, midi);
            if (b < 4)
            {
                ASSERT_TRUE (identical (a, z)) << c.parameter << " block " << b;
            }
            else
            {
                // Only one of blocks 4 to 7 needs to differ, because a change may take effect
                // gradually.
                differs = differs || ! identical (a, z);
            }
        }
        EXPECT_TRUE (differs) << c.parameter;
    }
}

TEST (Engine, LimiterLawSetDuringPlayIsHeard)
{
    auto steady = makePreparedProcessor();
    auto switched = makePreparedProcessor();
    for (auto* p : { steady.get(), switched.get() })
        applySettings (*p, { { param::limiterBypass, 0.0f }, { param::limiterThreshold, 0.2f } });
    const auto input = musicLike (4096, rate, 0.8f);
    // The first render advances both processors identically. The second render starts from equal
    // states and differs only in the law set just before it.
    EXPECT_TRUE (identical (render (*steady, input, 512), render (*switched, input, 512)));
    switched->setLimiterLaw (0.8f);
    EXPECT_FALSE (identical (render (*steady, input, 512), render (*switched, input, 512)));
}
