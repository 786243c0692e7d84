/*
 * Makes the labels, dials and switches the block panels share, with the same fonts, colours,
 * ranges and pictures in each. Pictures come through JUCE's ImageCache, so a strip loaded by
 * several panels is decoded once and reused. Dials get a label mode outside rotaryDial's table,
 * which leaves their text to the panel; switches toggle on click and report to the listener passed
 * in.
 */
#include "widgets/panelParts.h"

#include "core/NuvoxAudioProcessor.h"
#include "editorImages.h"
#include "panelImages.h"

namespace panelParts
{

juce::Image mixDialStrip()
{
    return juce::ImageCache::getFromMemory (panelImages::mixdial_png, panelImages::mixdial_pngSize);
}

std::unique_ptr<juce::Label> makeValueLabel (const juce::String& text, const juce::Font& font, juce::Justification justification)
{
    auto label = std::make_unique<juce::Label> ("new label", text);
    label->setFont (font);
    label->setJustificationType (justification);
    label->setEditable (false, false, false);
    label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    return label;
}

std::unique_ptr<juce::Label> makeBlackValueLabel()
{
    auto label = makeValueLabel ("100", juce::Font ("Arial", 14.3f, juce::Font::plain), juce::Justification::centred);
    label->setColour (juce::Label::textColourId, juce::Colours::black);
    return label;
}

std::unique_ptr<rotaryDial> makeDial (juce::Image strip, int size, double value, juce::Rectangle<int> bounds,
                                      juce::ChangeListener& listener)
{
    // A label mode outside the dial's own table: the panel writes the label.
    auto dial = std::make_unique<rotaryDial> (strip, size, 17, -41, 25);
    // Set before the listener is added, and silently anyway, so making a dial sends no change
    // message.
    dial->setDialValue (value);
    dial->addChangeListener (&listener);
    dial->label->setFont (juce::Font ("Arial", 9.0f, juce::Font::plain));
    // Replaces the 0.5 double-click default the dial sets for itself.
    dial->slider->setDefaultValue ((double) 0.1f);
    // Placing the dial runs its resized, which lays out slider and label from its size: size 77
    // with offsets 17 and -41 puts the label at (25, 34).
    dial->setBounds (bounds);
    return dial;
}

std::unique_ptr<rotaryDial> makeLargeDial (NuvoxAudioProcessor& processor, int parameter, juce::Rectangle<int> bounds,
                                           juce::ChangeListener& listener)
{
    // The editor's own 77-pixel strip, as loaded (the editor recolours a copy for itself).
    return makeDial (juce::ImageCache::getFromMemory (editorImages::dial_png, editorImages::dial_pngSize), 77,
                     processor.getParameter (parameter), bounds, listener);
}

std::unique_ptr<juce::ImageButton> makeSwitch (juce::Image on, juce::Image off, juce::Button::Listener& listener)
{
    const juce::Colour noOverlay (0x00000000);
    auto button = std::make_unique<juce::ImageButton> ("new button");
    // Alpha threshold 0 makes the whole button area clickable, transparent pixels included.
    button->setImages (false, true, true,
                       off, 1.0f, noOverlay,
                       off, 1.0f, noOverlay,
                       on, 1.0f, noOverlay,
                       0.0f);
    // buttonClicked therefore sees the state after the click.
    button->setClickingTogglesState (true);
    button->addListener (&listener);
    return button;
}

std::unique_ptr<juce::ImageButton> makeBypassSwitch (juce::Button::Listener& listener)
{
    return makeSwitch (juce::ImageCache::getFromMemory (panelImages::onslide_png, panelImages::onslide_pngSize),
                       juce::ImageCache::getFromMemory (panelImages::offslide_png, panelImages::offslide_pngSize),
                       listener);
}

} // namespace panelParts
