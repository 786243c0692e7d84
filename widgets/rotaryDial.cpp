/*
 * A dial built from an ImageSlider that draws frames of a film strip, with a small label laid over
 * it. User changes reach the dial from the slider both as value changes and as change messages;
 * either way it relabels and broadcasts to its own listeners. setDialValue is the owner's silent
 * path. labelText turns the 0 to 1 value into one of eleven formats, and any other mode returns
 * nothing, so updateLabel leaves the label to the owner.
 */
#include "widgets/rotaryDial.h"

#include <cmath>

// The label starts as "0.0" even though the value starts at 0.5.
rotaryDial::rotaryDial (juce::Image strip, int size, int labelXOffset, int labelYOffset, int mode)
    : slider (std::make_unique<ImageSlider> ("dial")),
      label (std::make_unique<juce::Label> ("fq", formatFrequency (0.0))),
      dialSize (size),
      labelX (labelXOffset),
      labelY (labelYOffset),
      labelMode (mode)
{
    const juce::Font font ("Arial", 11.0f, juce::Font::plain);

    addAndMakeVisible (slider.get());
    slider->setRange (0.0, 1.0, 0.001);
    slider->setValue (0.5, juce::dontSendNotification);
    slider->setTooltip ({});
    slider->setOrientation (ImageSlider::Rotary);
    slider->setThumbImage (strip);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 40, 20);
    slider->frameSize = size;
    slider->addListener (this);
    slider->addChangeListener (this);
    slider->setDefaultValue (0.5);

    label->setColour (juce::Label::textColourId, juce::Colour (0xff8cade7));
    label->setJustificationType (juce::Justification::centred);
    label->setFont (font);
    addAndMakeVisible (label.get());
    // Clicks on the label reach the slider underneath.
    label->setInterceptsMouseClicks (false, false);
}

rotaryDial::~rotaryDial()
{
    slider->removeListener (this);
    slider->removeChangeListener (this);
}

void rotaryDial::resized()
{
    slider->setBounds (0, 0, dialSize, dialSize);
    // A 100-pixel dial with offsets 17 and -41 puts its 27 by 14 label at (25, 57).
    label->setBounds (labelX + 8, dialSize + labelY - 2, 27, 14);
    repaint();
}

void rotaryDial::sliderValueChanged (juce::Slider*)
{
    updateLabel();
    sendChangeMessage();
}

void rotaryDial::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only the slider's double-click comes this way.
    if (source != slider.get())
        return;
    updateLabel();
    sendChangeMessage();
}

void rotaryDial::setDialValue (double value)
{
    // Exact comparison: on a fresh dial a value of 0.5 returns here, so the label keeps its "0.0".
    if (slider->getValue() == value)
        return;
    slider->setValue (value, juce::dontSendNotification);
    updateLabel();
}

void rotaryDial::updateLabel()
{
    if (const auto text = labelText (labelMode, slider->getValue()))
        label->setText (*text, juce::dontSendNotification);
}

std::optional<juce::String> rotaryDial::labelText (int mode, double v)
{
    switch (mode)
    {
        // Centred modes: 0.5 reads zero, so v = 0.75 gives 10.0 here.
        case 0:  return formatFrequency ((v - 0.5) * 2.0 * 20.0);
        case 1:  return formatFrequency2 (v * 20000.0);
        case 2:  return formatFrequency ((v - 0.5) * 2.0 * 45.0);
        case 3:  return formatFrequency ((v - 0.5) * 2.0 * 10.0);
        case 4:  return formatFrequency3 ((v - 0.5) * 2.0 * 6.0);
        case 5:  return formatFrequency3 (v * 100.0);
        case 6:  return formatFrequency3 ((float) v * 4.0f);
        case 7:  return juce::String::formatted ("%1.0f", v * 50.0);
        case 8:
        {
            // Decibels of the amplitude factor 4v: silence (and anything at
            // −47.96 dB or below, v under 0.001) reads "inf".
            const float gain = (float) (4.0 * v);
            const double decibels = 20.0 * std::log10 ((double) gain);
            // At the slider's 0.001 steps only v = 0 reads inf: v = 0.001 gives -47.96, and log10
            // of 0 gives minus infinity, which fails the comparison.
            if (! ((double) (float) decibels > -47.96))
                return juce::String ("inf");
            return juce::String::formatted ("%1.2f", decibels);
        }
        case 9:  return juce::String::formatted ("%1.2f", v * 4.0);
        case 10: return juce::String::formatted ("%1.0f", (v - 0.5) * 2.0 * 45.0);
        default: return std::nullopt;
    }
}

// Above 9999 the value is shown in thousands with a k: 12345 gives "12.3k"; negative values always
// take the plain branch, so -20 gives "-20.0".
juce::String rotaryDial::formatFrequency (double x)
{
    if (x > 9999.0)
        return juce::String::formatted ("%4.1f", x / 1000.0) + "k";
    return juce::String::formatted ("%2.1f", x);
}

// 20000 gives "20.0k"; below the cut there are no decimals and a width of four, so 500 gives "
// 500" with a leading space.
juce::String rotaryDial::formatFrequency2 (double x)
{
    if (x > 9999.0)
        return juce::String::formatted ("%3.1f", x / 1000.0) + "k";
    return juce::String::formatted ("%4.0f", x);
}

juce::String rotaryDial::formatFrequency3 (double x)
{
    return juce::String::formatted ("%1.0f", x);
}
