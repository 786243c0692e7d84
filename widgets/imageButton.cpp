#include "widgets/imageButton.h"

imageButton::imageButton() = default;
imageButton::~imageButton() = default;

void imageButton::mouseDown (const juce::MouseEvent&)
{
    isOn = ! isOn;
    repaint();
    sendChangeMessage();
}

void imageButton::paint (juce::Graphics& g)
{
    // A missing picture shows nothing: the other one is no stand-in.
    g.drawImageAt (isOn ? onImage : offImage, 0, 0);
}
