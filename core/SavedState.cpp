// Saving and restoring the processor: one XML element "MYPLUGINSETTINGS" with the
// editor's size and colours, then every program's name and 85 values, then the
// limiter block's law and the current program.

#include "core/NuvoxAudioProcessor.h"
#include "core/SavedStateReader.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace
{
    const char* const limiterLawAttribute = "limiterLaw";
    const char* const currentProgramAttribute = "currentProgram";
    constexpr float defaultLimiterLaw = 0.4f;

    juce::String programNameAttribute (int program)
    {
        return "pname" + juce::String (program);
    }

    juce::String programValueAttribute (int program, int index)
    {
        return "pg_floats" + juce::String (program) + juce::String (index);
    }

    /** The attributes of a saved element, indexed once: a state holds about a
        thousand, and looking each one up in the element's list would take time
        growing with the square of their number. The first of two attributes
        with the same name counts, as in the element itself. */
    class SavedAttributes
    {
    public:
        explicit SavedAttributes (const juce::XmlElement& xml)
        {
            // One pass over the element's list (reading attribute i by number walks the list).
            juce::NamedValueSet attributes;
            attributes.setFromXmlAttributes (xml);
            for (const auto& attribute : attributes)
                if (! attribute.value.isBinaryData()) // decoded from a "base64:" name, which a lookup by name never finds
                    values.emplace (attribute.name.toString().toStdString(), attribute.value.toString());
        }

        /** The attribute's text, or an empty text when there is none. */
        juce::String text (const juce::String& name) const
        {
            const auto found = values.find (name.toStdString());
            return found != values.end() ? found->second : juce::String();
        }

        bool has (const juce::String& name) const { return values.count (name.toStdString()) != 0; }

    private:
        std::unordered_map<std::string, juce::String> values;
    };

    /** A restored number that is missing, not a number or not finite keeps the present value. */
    double finiteAttribute (const SavedAttributes& xml, const juce::String& name, double present)
    {
        const auto text = xml.text (name).trim();
        if (text.isEmpty())
            return present;

        auto cursor = text.getCharPointer();
        const double value = juce::CharacterFunctions::readDoubleValue (cursor);
        const bool wholeText = cursor.isEmpty();
        return wholeText && std::isfinite (value) ? value : present;
    }

    /** The saved current program, or present when it is missing or not a whole number 0..10. */
    int programAttribute (const SavedAttributes& xml, int present)
    {
        const auto text = xml.text (currentProgramAttribute).trim();
        if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.length() > 2)
            return present;
        const int program = text.getIntValue();
        return myPrograms::isValidProgram (program) ? program : present;
    }

    void restoreFloat (const SavedAttributes& xml, const char* name, std::atomic<float>& member)
    {
        member.store ((float) finiteAttribute (xml, name, member.load()));
    }

    /** A window size that is not a whole number of pixels in a usable range keeps the present value. */
    void restoreWindowSize (const SavedAttributes& xml, const char* name, std::atomic<int>& member)
    {
        constexpr int smallest = 100, largest = 4096;
        const auto text = xml.text (name).trim();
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
    xml.setAttribute (currentProgramAttribute, current);

    copyXmlToBinary (xml, destData);
}

void NuvoxAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 0)
        return;
    const auto read = korvane::readSavedState (data, (size_t) sizeInBytes, korvane::SavedStateForm::chunk);
    if (read.xml == nullptr)
        return;
    const SavedAttributes xml (*read.xml);

    restoreWindowSize (xml, "uiWidth", uiWidth);
    restoreWindowSize (xml, "uiHeight", uiHeight);
    restoreFloat (xml, "uihue", uihue);
    restoreFloat (xml, "uisat", uisat);
    restoreFloat (xml, "uidark", uidark);

    for (int p = 0; p < korvane::numPrograms; ++p)
    {
        const auto name = programNameAttribute (p);
        programBank->setProgramName (p, xml.has (name) ? xml.text (name) : programBank->getProgramName (p));

        for (int i = 0; i < korvane::numParameters; ++i)
        {
            const double present = programBank->getValue (p, i);
            const double restored = finiteAttribute (xml, programValueAttribute (p, i), present);
            programBank->setValue (p, i, juce::jlimit (0.0f, 1.0f, (float) restored));
        }
    }

    // The saved program becomes the current one; a chunk without it keeps the present one.
    const int current = programAttribute (xml, currentProgram.load());
    currentProgram.store (current);
    for (int i = 0; i < korvane::numParameters; ++i)
        liveParameters[(size_t) i].store (programBank->getValue (current, i));

    // Chunks saved before the law was part of the state restore the default law.
    setLimiterLaw (xml.has (limiterLawAttribute)
                       ? (float) finiteAttribute (xml, limiterLawAttribute, getLimiterLaw())
                       : defaultLimiterLaw);

    valuesReplaced();
}
