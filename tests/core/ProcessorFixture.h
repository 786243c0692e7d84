#pragma once

#include "core/NuvoxAudioProcessor.h"
#include "support/ChangeCounter.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

/** A processor created the way a given plug-in format creates it. */
inline std::unique_ptr<NuvoxAudioProcessor> makeProcessor (juce::AudioProcessor::WrapperType type = juce::AudioProcessor::wrapperType_Undefined)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto processor = std::make_unique<NuvoxAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

inline juce::MemoryBlock saveState (NuvoxAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restoreState (NuvoxAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

/** The binary chunk a host would store for this XML. */
inline juce::MemoryBlock chunkFor (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}
