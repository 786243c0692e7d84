#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class NuvoxAudioProcessor;

/** A host-facing parameter object. It holds no value of its own: it reads and
    writes the processor's live parameters, so the processor stays the one store. */
class korvaneParameter : public juce::AudioProcessorParameterWithID
{
public:
    korvaneParameter (NuvoxAudioProcessor& owner, int index);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override { return {}; }
    juce::String getText (float value, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

    /** Value text with two decimals ("0.25"). */
    static juce::String formatValue (float value);

private:
    NuvoxAudioProcessor& processor;
    const int parameterIndex;
};
