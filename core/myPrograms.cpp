/*
 * Copies the factory programs' names and values into the bank at construction. initPrograms() can
 * be called again to return every program to its factory state, which overwrites any names and
 * values edited since.
 */
#include "core/myPrograms.h"

myPrograms::myPrograms()
{
    initPrograms();
}

void myPrograms::initPrograms()
{
    const auto& factory = korvane::factoryPrograms();

    for (int p = 0; p < korvane::numPrograms; ++p)
    {
        names[(size_t) p] = factory[(size_t) p].name;
        for (int i = 0; i < korvane::numParameters; ++i)
            values[(size_t) p][(size_t) i].store (factory[(size_t) p].values[(size_t) i], std::memory_order_relaxed);
    }
}

juce::String myPrograms::getProgramName (int program) const
{
    return isValidProgram (program) ? names[(size_t) program] : juce::String();
}

void myPrograms::setProgramName (int program, const juce::String& name)
{
    if (isValidProgram (program))
        names[(size_t) program] = name;
}

float myPrograms::getValue (int program, int index) const noexcept
{
    if (! isValidProgram (program) || ! isValidParameter (index))
        return 0.0f;
    return values[(size_t) program][(size_t) index].load (std::memory_order_relaxed);
}

void myPrograms::setValue (int program, int index, float value) noexcept
{
    if (isValidProgram (program) && isValidParameter (index))
        values[(size_t) program][(size_t) index].store (value, std::memory_order_relaxed);
}
