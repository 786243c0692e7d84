#pragma once

#include "widgets/rotaryDial.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class NuvoxAudioProcessor;

/** The pieces every block panel is built from, made the same way in each. */
namespace panelParts
{
    /** The 100-pixel film strip of the compressor panels' mix dials. */
    juce::Image mixDialStrip();

    /** A value label: named "new label", not editable, with black text on a
        transparent ground should it ever be edited. */
    std::unique_ptr<juce::Label> makeValueLabel (const juce::String& text, const juce::Font& font, juce::Justification justification);

    /** The black value label of the single-band compressor, gate, limiter and dither panels: "100", Arial 14.3, centred. */
    std::unique_ptr<juce::Label> makeBlackValueLabel();

    /** A panel dial: `size` pixels square on its film strip, its label left to
        the panel (Arial 9, offsets 17, -41), double-click default 0.1, set to
        `value` silently, placed at `bounds` and reporting to `listener`. */
    std::unique_ptr<rotaryDial> makeDial (juce::Image strip, int size, double value, juce::Rectangle<int> bounds,
                                          juce::ChangeListener& listener);

    /** A 77-pixel dial of the compressor panels, at `parameter`'s value. */
    std::unique_ptr<rotaryDial> makeLargeDial (NuvoxAudioProcessor& processor, int parameter, juce::Rectangle<int> bounds,
                                               juce::ChangeListener& listener);

    /** A switch that toggles on every click: the off picture normally and under
        the mouse, the on picture while pressed or on, scaled to the button with
        its proportions kept. */
    std::unique_ptr<juce::ImageButton> makeSwitch (juce::Image on, juce::Image off, juce::Button::Listener& listener);

    /** The on/off switch of the limiter, dither and bass panels, at its place. */
    std::unique_ptr<juce::ImageButton> makeBypassSwitch (juce::Button::Listener& listener);

    /** Where the on/off switch of the limiter, dither and bass panels sits. */
    const juce::Rectangle<int> bypassSwitchBounds { 23, 2, 44, 24 };

    /** What a switch that stands for its parameter inverted writes: 0 when on, 1
        when off (a block's switch parameter means bypassed at 1). */
    inline float invertedValue (const juce::Button& button) { return button.getToggleState() ? 0.0f : 1.0f; }
}
