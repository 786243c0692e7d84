/*
 * Formats the editor's two band readouts: a 0..1 output gain as decibel text and an intensity as a
 * whole percent.
 */
#include "editor/ValueText.h"

#include <cmath>

namespace korvane
{

juce::String decibelText (float gain)
{
    // The band stage multiplies by 2 × gain: an amplitude factor, hence 20 log10.
    const float amplitude = 2.0f * gain;
    const float decibels = (float) (20.0 * std::log10 ((double) amplitude));

    if (decibels >= 0.0f && decibels < 0.1)
        return juce::String::formatted ("%1.1f", (double) decibels);
    if (decibels >= 0.1)
        return "+" + juce::String::formatted ("%1.1f", (double) decibels);
    // A gain of 0.04 gives amplitude 0.08, about −21.9 dB, so "inf". A gain of 0 gives log10(0),
    // which is also "inf".
    if (decibels < -20.0f)
        return "inf";
    return juce::String::formatted ("%1.1f", (double) decibels);
}

juce::String percentText (float intensity)
{
    return juce::String::formatted ("%1.0f", (double) (intensity * 100.0f));
}

} // namespace korvane
