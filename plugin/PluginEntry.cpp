// Entry point the plug-in wrappers call to create the processor.

#include "core/NuvoxAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new NuvoxAudioProcessor();
}
