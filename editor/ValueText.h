#pragma once

#include <juce_core/juce_core.h>

namespace korvane
{

/** A band output gain (0..1, applied as 2 × value) as the decibel readout
    shows it: "0.0" at unity, "+" before a boost of 0.1 dB or more, one
    decimal, and "inf" below −20 dB (values under 0.05, silence included). */
juce::String decibelText (float gain);

/** A band intensity (0..1) as the percent readout shows it: "50" for 0.5. */
juce::String percentText (float intensity);

} // namespace korvane
