#pragma once

#include <juce_core/juce_core.h>

namespace korvane::cli
{

/** A parameter's value as the plug-in window shows it, with its unit: the
    band strip's and dials' readouts, the block panels' texts (from the blocks
    themselves, at `sampleRate`), switches as on/off and the internal curve as
    its letter and number. Empty for reserved parameters. */
juce::String parameterText (int index, float value, double sampleRate);

} // namespace korvane::cli
