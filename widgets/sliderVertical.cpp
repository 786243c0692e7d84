/*
 * A vertical handle that keeps no value of its own. Each press, drag or double-click moves the
 * component and sends a change message, and the owner derives the value from the handle's
 * position.
 */
#include "widgets/sliderVertical.h"

sliderVertical::sliderVertical (juce::Image handle, juce::Image over, int x, int y, int width, int height,
                                int travelPixels, float defaultValue)
    : handleImage (handle),
      overImage (over),
      homeX (x),
      topY (y),
      dragStartY (y),
      travel (travelPixels),
      defaultProportion (defaultValue)
{
    if (handleImage.isValid())
        setBounds (x, y, handleImage.getWidth(), handleImage.getHeight());
    else
        setBounds (x, y, width, height);
}

sliderVertical::~sliderVertical() = default;

void sliderVertical::mouseDown (const juce::MouseEvent&)
{
    // Each drag is measured from this position, so offsets don't pile up.
    dragStartY = getY();
    sendChangeMessage();
}

void sliderVertical::mouseDrag (const juce::MouseEvent& event)
{
    // The whole movement since the press, whatever the handle did meanwhile.
    const int dy = event.getDistanceFromDragStartY();
    int newY = dragStartY + dy;
    if (event.mods.isCtrlDown())
        newY = dragStartY + (int) ((float) dy * 0.1f);

    // Keeps the handle inside its travel.
    setTopLeftPosition (getX(), juce::jlimit (topY, topY + travel, newY));
    sendChangeMessage();
}

void sliderVertical::mouseDoubleClick (const juce::MouseEvent&)
{
    // Also resets x to homeX. With topY 10, travel 100 and default 0.75, the handle lands at y 35.
    setTopLeftPosition (homeX, (int) ((float) topY + (float) travel * (1.0f - defaultProportion)));
    sendChangeMessage();
}

void sliderVertical::paint (juce::Graphics& g)
{
    g.drawImageAt (handleImage, 0, 0);
}
