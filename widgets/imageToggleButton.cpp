/*
 * A hover-sensitive push button. mouseEnter and mouseExit set the hover flag and repaint, paint
 * picks the picture from that flag, and every press sends a change message without keeping any on
 * state.
 */
#include "widgets/imageToggleButton.h"

imageToggleButton::imageToggleButton (juce::Image normal, juce::Image over)
    : normalImage (normal),
      overImage (over)
{
}

imageToggleButton::~imageToggleButton() = default;

void imageToggleButton::mouseEnter (const juce::MouseEvent&)
{
    mouseIsOver = true;
    repaint();
}

void imageToggleButton::mouseExit (const juce::MouseEvent&)
{
    mouseIsOver = false;
    repaint();
}

void imageToggleButton::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void imageToggleButton::paint (juce::Graphics& g)
{
    g.drawImageAt (mouseIsOver ? overImage : normalImage, 0, 0);
}
