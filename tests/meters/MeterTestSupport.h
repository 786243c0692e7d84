#pragma once

// Helpers for the meter tests: a real processor whose meter data the test
// writes, and repaints into an off-screen picture.

#include "widgets/WidgetTestSupport.h"

#include <cmath>

namespace metertest
{

/** One repaint of `meter` at its size; returns the picture. */
inline juce::Image repaint (juce::Component& meter)
{
    return widgettest::render (meter);
}

/** `times` repaints; returns the last picture. */
inline juce::Image repaint (juce::Component& meter, int times)
{
    juce::Image last;
    for (int i = 0; i < times; ++i)
        last = repaint (meter);
    return last;
}


} // namespace metertest
