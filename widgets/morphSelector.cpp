/*
 * Flips selection on each click, tells change listeners and repaints; only a selected selector
 * draws its two-pixel frame.
 */
#include "widgets/morphSelector.h"

morphSelector::morphSelector() = default;
morphSelector::~morphSelector() = default;

void morphSelector::mouseDown (const juce::MouseEvent&)
{
    selected = ! selected;
    sendChangeMessage();
    repaint();
}

void morphSelector::paint (juce::Graphics& g)
{
    if (! selected)
        return;
    g.setColour (juce::Colour (frameColour));
    g.drawRect (getLocalBounds(), 2);
}
