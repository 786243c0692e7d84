#pragma once

#include "core/FactoryPrograms.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

/** The program bank: eleven programs of 85 values and a name each.
    Values are atomics because the host may write them from its automation thread
    while the message thread saves the state. Out-of-range indices are ignored
    (reads give 0 or an empty name). */
class myPrograms
{
public:
    myPrograms();

    void initPrograms();

    int getNumberOfPrograms() const noexcept { return korvane::numPrograms; }

    juce::String getProgramName (int program) const;
    void setProgramName (int program, const juce::String& name);

    float getValue (int program, int index) const noexcept;
    void setValue (int program, int index, float value) noexcept;

    static bool isValidProgram (int program) noexcept { return program >= 0 && program < korvane::numPrograms; }
    static bool isValidParameter (int index) noexcept { return index >= 0 && index < korvane::numParameters; }

private:
    std::array<std::array<std::atomic<float>, korvane::numParameters>, korvane::numPrograms> values;
    std::array<juce::String, korvane::numPrograms> names;

    JUCE_DECLARE_NON_COPYABLE (myPrograms)
};
