/*
 * Forwards each host parameter call to the processor, using the index the object was made with.
 * The id and short name come from the parameter table entry at that index. The value, default and
 * name are fetched from the processor at each call.
 */
#include "core/korvaneParameter.h"

#include "core/NuvoxAudioProcessor.h"

korvaneParameter::korvaneParameter (NuvoxAudioProcessor& owner, int index)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { korvane::parameterTable()[(size_t) index].id, 1 },
                                           korvane::parameterTable()[(size_t) index].shortName),
      processor (owner),
      parameterIndex (index)
{
}

float korvaneParameter::getValue() const
{
    return processor.getParameter (parameterIndex);
}

void korvaneParameter::setValue (float newValue)
{
    processor.setParameter (parameterIndex, newValue);
}

float korvaneParameter::getDefaultValue() const
{
    return processor.getParameterDefaultValue (parameterIndex);
}

juce::String korvaneParameter::getName (int maximumStringLength) const
{
    return processor.getParameterName (parameterIndex).substring (0, maximumStringLength);
}

juce::String korvaneParameter::getText (float value, int maximumStringLength) const
{
    return formatValue (value).substring (0, maximumStringLength);
}

float korvaneParameter::getValueForText (const juce::String& text) const
{
    // The text is read as a number and clamped to 0..1, so "0.25" gives 0.25, "2" gives 1 and
    // non-numeric text gives 0.
    return juce::jlimit (0.0f, 1.0f, text.getFloatValue());
}

juce::String korvaneParameter::formatValue (float value)
{
    return juce::String (value, 2);
}
