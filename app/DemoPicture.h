#pragma once

#include "app/SignalPortrait.h"

#include <juce_graphics/juce_graphics.h>

namespace korvane::cli
{

/** The demo's picture: a header with the loudness figures, then the average
    spectrum of input and output, and below it their short-term loudness over
    time, drawn on a dark background. */
juce::Image drawDemoPicture (const SignalPortrait& input, const SignalPortrait& output, const juce::String& subtitle);

} // namespace korvane::cli
