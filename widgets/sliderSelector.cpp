/*
 * Turns a click's height into a value from 1 at the top to 0 at the bottom, then tells the owner.
 */
#include "widgets/sliderSelector.h"

sliderSelector::sliderSelector() = default;
sliderSelector::~sliderSelector() = default;

void sliderSelector::mouseDown (const juce::MouseEvent& event)
{
    constexpr int margin = 18;
    const int y = event.y;
    const int height = getHeight();

    // With height 136, a click at y 68 gives 1 − 50/100 = 0.5.
    value = 1.0f - (float) (y - margin) / (float) (height - 2 * margin);
    if (y <= margin - 1)
        value = 1.0f;
    else if (y > height - margin)
        value = 0.0f;
    sendChangeMessage();
}
