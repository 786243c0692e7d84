// What the hosts hear when the values change other than by their own hand: a
// program change or a restored state.

#include "ProcessorFixture.h"

#include "core/FactoryPrograms.h"

#include <map>

using namespace korvane;

namespace
{
    /** Records what a plug-in wrapper hears from the processor. */
    struct HostEar : juce::AudioProcessorListener
    {
        explicit HostEar (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
        ~HostEar() override { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { values[index] = value; ++parameterMessages; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override { programChanges += details.programChanged ? 1 : 0; }

        juce::AudioProcessor& processor;
        std::map<int, float> values;
        int parameterMessages = 0;
        int programChanges = 0;
    };

    /** The wrapper's view after an action: every parameter as the processor has it. */
    void expectHostHasEveryValue (const HostEar& ear, NuvoxAudioProcessor& processor, const char* what)
    {
        ASSERT_EQ (ear.values.size(), (size_t) numParameters) << what;
        for (int i = 0; i < numParameters; ++i)
            EXPECT_EQ (ear.values.at (i), processor.getParameter (i)) << what << ", parameter " << i;
        EXPECT_EQ (ear.programChanges, 1) << what;
    }
}

TEST (HostNotifications, Vst3AndLv2HostsHearEveryValueAfterAProgramChangeOrRestore)
{
    for (auto type : { juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_LV2 })
    {
        auto source = makeProcessor (type);
        source->setCurrentProgram (8);
        source->setParameter (param::compRatio, 0.77f);
        const auto state = saveState (*source);

        auto processor = makeProcessor (type);
        {
            HostEar ear (*processor);
            processor->setCurrentProgram (8);
            expectHostHasEveryValue (ear, *processor, "program change");
            EXPECT_EQ (ear.values.at (param::bandIntensity0), factoryPrograms()[8].values[param::bandIntensity0]);
        }
        processor->setCurrentProgram (0);
        {
            HostEar ear (*processor);
            restoreState (*processor, state);
            expectHostHasEveryValue (ear, *processor, "restore");
            EXPECT_EQ (ear.values.at (param::compRatio), 0.77f);
        }
    }
}

TEST (HostNotifications, Vst2HostsAreAskedToReadTheValuesAgain)
{
    // VST2 hosts read every value on a display update; a value message each
    // would be recorded as automation.
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST);
    HostEar ear (*processor);
    processor->setCurrentProgram (8);
    restoreState (*processor, saveState (*processor));
    EXPECT_EQ (ear.parameterMessages, 0);
    EXPECT_EQ (ear.programChanges, 2);
}
