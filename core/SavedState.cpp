// Saving and restoring the processor: one XML element "MYPLUGINSETTINGS" with the
// editor's size and colours, then every program's name and 85 values, then the
// limiter block's law.

#include "core/NuvoxAudioProcessor.h"
#include "core/SavedStateReader.h"

#include <cmath>

namespace
{
    const char* const limiterLawAttribute = "limiterLaw";
    constexpr float defaultLimiterLaw = 0.4f;

    juce::String programNameAttribute (int program)
    {
        return "pname" + juce::String (program);
    }

    juce::String programValueAttribute (int program, int index)
    {
        return "pg_floats" + juce::String (program) + juce::String (index);
    }

    /** A restored number that is missing, not a number or not finite keeps the present value. */
    double finiteAttribute (const juce::XmlElement& xml, const juce::String& name, double present)
    {
        const auto text = xml.getStringAttribute (name).trim();
        if (text.isEmpty())
            return present;

        auto cursor = text.getCharPointer();
        const double value = juce::CharacterFunctions::readDoubleValue (cursor);
        const bool wholeText = cursor.isEmpty();
        return wholeText && std::isfinite (value) ? value : present;
    }

    void restoreFloat (const juce::XmlElement& xml, const char* name, std::atomic<float>& member)
    {
        member.store ((float) finiteAttribute (xml, name, member.load()));
    }

    /** A window size that is not a whole number of pixels in a usable range keeps the present value. */
    void restoreWindowSize (const juce::XmlElement& xml, const char* name, std::atomic<int>& member)
    {
        constexpr int smallest = 100, largest = 4096;
        const auto text = xml.getStringAttribute (name).trim();
        if (text.isEmpty() || text.length() > 4 || ! text.containsOnly ("0123456789"))
            return;

        const int value = text.getIntValue();
        if (value >= smallest && value <= largest)
            member.store (value);
    }
}

void NuvoxAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (korvane::savedStateTag);
    xml.setAttribute ("uiWidth", uiWidth.load());
    xml.setAttribute ("uiHeight", uiHeight.load());
    xml.setAttribute ("uihue", (double) uihue.load());
    xml.setAttribute ("uisat", (double) uisat.load());
    xml.setAttribute ("uidark", (double) uidark.load());

    const int current = currentProgram.load();
    for (int p = 0; p < korvane::numPrograms; ++p)
    {
        xml.setAttribute (programNameAttribute (p), programBank->getProgramName (p));
        for (int i = 0; i < korvane::numParameters; ++i)
        {
            const float value = (p == current) ? getParameter (i) : programBank->getValue (p, i);
            xml.setAttribute (programValueAttribute (p, i), (double) value);
        }
    }

    xml.setAttribute (limiterLawAttribute, (double) getLimiterLaw());

    copyXmlToBinary (xml, destData);
}

void NuvoxAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 0)
        return;
    const auto read = korvane::readSavedState (data, (size_t) sizeInBytes, korvane::SavedStateForm::chunk);
    if (read.xml == nullptr)
        return;
    const auto& xml = read.xml;

    restoreWindowSize (*xml, "uiWidth", uiWidth);
    restoreWindowSize (*xml, "uiHeight", uiHeight);
    restoreFloat (*xml, "uihue", uihue);
    restoreFloat (*xml, "uisat", uisat);
    restoreFloat (*xml, "uidark", uidark);

    for (int p = 0; p < korvane::numPrograms; ++p)
    {
        programBank->setProgramName (p, xml->getStringAttribute (programNameAttribute (p), programBank->getProgramName (p)));

        for (int i = 0; i < korvane::numParameters; ++i)
        {
            const double present = programBank->getValue (p, i);
            const double restored = finiteAttribute (*xml, programValueAttribute (p, i), present);
            programBank->setValue (p, i, juce::jlimit (0.0f, 1.0f, (float) restored));
        }
    }

    const int current = currentProgram.load();
    for (int i = 0; i < korvane::numParameters; ++i)
        liveParameters[(size_t) i].store (programBank->getValue (current, i));

    // Chunks saved before the law was part of the state restore the default law.
    setLimiterLaw (xml->hasAttribute (limiterLawAttribute)
                       ? (float) finiteAttribute (*xml, limiterLawAttribute, getLimiterLaw())
                       : defaultLimiterLaw);

    parametersChanged();
}
