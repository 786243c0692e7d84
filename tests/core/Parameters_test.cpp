#include "ProcessorFixture.h"

#include "core/FactoryPrograms.h"

using namespace korvane;

namespace
{
    struct FactoryValue
    {
        int program;
        int index;
        float expected;
    };

    const FactoryValue factoryValues[] = {
        { 0, param::bandIntensity0, 74.0f / 132.0f },
        { 2, param::bandIntensity0 + 4, 132.0f / 132.0f },
        { 7, param::bandIntensity0 + 10, 95.0f / 132.0f },
        { 0, param::bandOutputGain0 + 3, 0.5f },
        { 6, param::bandOutputGain0, 10.0f / 52.0f },
        { 8, param::bandOutputGain0 + 10, 10.0f / 52.0f },
        { 3, param::modulationOn, 1.0f },
        { 3, param::modulationDepth, 0.282f },
        { 3, param::stereoSynthOn, 1.0f },
        { 3, param::stereoSynthAngle, 0.4f },
        { 6, param::outputLimiterOn, 1.0f },
        { 8, param::outputLimiterOn, 1.0f },
        { 0, param::outputLimiterOn, 0.0f },
        { 2, param::bandLimiterOn0 + 4, 0.0f },
        { 6, param::bandLimiterOn0 + 6, 1.0f },
        { 5, param::internalProgramNumber, 0.6f },
        { 4, param::compAttack, 0.18f },
        { 8, param::mbLowCrossover, 0.204f },
        { 1, param::limiterBypass, 1.0f },
        { 9, param::bandIntensity0 + 5, 0.5f },
        { 10, param::masterIntensity, 0.5f },
        { 10, param::internalProgramLetter, 0.0f },
        { 9, param::internalProgramNumber, 0.0f },
        { 9, param::bandOutputGain0, 0.5f },
    };
}

TEST (FactoryPrograms, NamesAndValues)
{
    const char* names[] = { "General 1", "General 2", "General 3", "MTSgeneral", "SweetVocals", "SmoothBass",
                            "MidWide", "AcousticG1", "NiceMaster1", "user10", "user11" };
    auto processor = makeProcessor();
    ASSERT_EQ (processor->getNumPrograms(), 11);
    for (int p = 0; p < 11; ++p)
        EXPECT_EQ (processor->getProgramName (p), juce::String (names[p])) << p;

    auto& bank = processor->getProgramBank();
    for (const auto& v : factoryValues)
        EXPECT_EQ (bank.getValue (v.program, v.index), v.expected) << "program " << v.program << " parameter " << v.index;
}

TEST (FactoryPrograms, UserSlotsAreProgramZeroMadeNeutral)
{
    const auto& programs = factoryPrograms();
    for (int slot : { 9, 10 })
        for (int i = 0; i < numParameters; ++i)
        {
            const bool neutral = i <= 10 || i == param::masterIntensity || i == param::internalProgramLetter;
            if (! neutral)
            {
                EXPECT_EQ (programs[(size_t) slot].values[(size_t) i], programs[0].values[(size_t) i]) << slot << "/" << i;
            }
        }
}

TEST (Parameters, StartFromProgramZeroWithTextAndNames)
{
    auto processor = makeProcessor();
    EXPECT_EQ (processor->getNumParameters(), 85);
    EXPECT_EQ (processor->getParameters().size(), 85);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_FLOAT_EQ (processor->getParameter (param::masterIntensity), 0.848f);
    EXPECT_EQ (processor->getParameterText (param::inputGain), "0.25");
    EXPECT_EQ (processor->getParameterText (param::masterIntensity), "0.85");

    // Identifiers are unique and start with a letter (formats build URIs and symbols from them).
    std::set<juce::String> ids;
    for (auto* p : processor->getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (p)->paramID;
        EXPECT_TRUE (juce::CharacterFunctions::isLetter (id[0])) << id;
        ids.insert (id);
    }
    EXPECT_EQ (ids.size(), 85u);
    EXPECT_EQ (processor->getParameters()[84]->getName (64), "MB Position");
}

TEST (Parameters, PlainNamesTowardsVst2AndAudioUnitHosts)
{
    for (auto type : { juce::AudioProcessor::wrapperType_VST, juce::AudioProcessor::wrapperType_AudioUnit })
    {
        auto processor = makeProcessor (type);
        EXPECT_EQ (processor->getParameterName (0), "parameter");
        EXPECT_EQ (processor->getParameterName (84), "parameter");
        EXPECT_EQ (processor->getParameters()[84]->getName (16), "parameter");
    }
    auto vst3 = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    EXPECT_EQ (vst3->getParameterName (3), "B03 Intensity");
}

TEST (Parameters, SameValueSendsNothingNewValueWritesThrough)
{
    auto processor = makeProcessor();
    ChangeCounter changes (*processor);
    processor->setCurrentProgram (2);
    EXPECT_EQ (changes.take(), 1);

    const auto generation = processor->getParameterGeneration();
    processor->setParameter (param::masterIntensity, processor->getParameter (param::masterIntensity));
    EXPECT_EQ (changes.take(), 0);
    EXPECT_EQ (processor->getParameterGeneration(), generation);

    processor->setParameter (param::compRatio, 0.9f);
    EXPECT_EQ (changes.take(), 1);
    EXPECT_NE (processor->getParameterGeneration(), generation);
    EXPECT_EQ (processor->getProgramBank().getValue (2, param::compRatio), 0.9f);
    EXPECT_EQ (processor->getProgramBank().getValue (0, param::compRatio), 0.4f);

    // Switching away and back brings the edit back.
    processor->setCurrentProgram (5);
    EXPECT_EQ (processor->getParameter (param::compRatio), 0.4f);
    processor->setCurrentProgram (2);
    EXPECT_EQ (processor->getParameter (param::compRatio), 0.9f);
}

TEST (Parameters, HostParameterObjectsAreTheLiveValues)
{
    auto processor = makeProcessor();
    auto* parameter = processor->getParameters()[param::outputGain];
    parameter->setValueNotifyingHost (0.6f);
    EXPECT_EQ (processor->getParameter (param::outputGain), 0.6f);
    EXPECT_EQ (parameter->getValue(), 0.6f);
    EXPECT_EQ (parameter->getText (0.123f, 16), "0.12");
    EXPECT_FLOAT_EQ (parameter->getDefaultValue(), 0.25f);
}

TEST (Parameters, OutOfRangeIndicesAreIgnored)
{
    auto processor = makeProcessor();
    ChangeCounter changes (*processor);
    for (int index : { -1, 85, 1000 })
    {
        EXPECT_EQ (processor->getParameter (index), 0.0f);
        EXPECT_EQ (processor->getParameterName (index), "");
        EXPECT_EQ (processor->getParameterText (index), "");
        processor->setParameter (index, 0.7f);
        processor->setParameterNotifyingHost (index, 0.7f);
    }
    for (int program : { -1, 11 })
    {
        EXPECT_EQ (processor->getProgramName (program), "");
        processor->changeProgramName (program, "x");
        processor->setCurrentProgram (program);
    }
    EXPECT_EQ (changes.take(), 0);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
}
