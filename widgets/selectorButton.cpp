/*
 * Cycles the bass mode through four steps on each click, writes that step's value to the host
 * parameter, and draws a single light at the row for the current step. UpdateParamsFromFilter
 * brings the selection back in line with the parameters.
 */
#include "widgets/selectorButton.h"

#include "core/NuvoxAudioProcessor.h"
#include "widgetImages.h"

selectorButton::selectorButton (NuvoxAudioProcessor* owner)
    : processor (owner)
{
}

selectorButton::~selectorButton() = default;

void selectorButton::mouseDown (const juce::MouseEvent&)
{
    // Wraps after the fourth step, so 3 goes back to 0.
    selection = (selection + 1) % 4;
    processor->setParameterNotifyingHost (korvane::param::bassMode, modeValues[selection]);
    repaint();
}

void selectorButton::UpdateParamsFromFilter (const float* parameters)
{
    // Truncates tenths to a step: 0.2 gives 2.
    const int step = (int) (parameters[korvane::param::bassMode] * 10);
    // Negative values or values from 0.4 up keep the current selection.
    if (juce::isPositiveAndBelow (step, 4))
        selection = step;
    repaint();
}

void selectorButton::paint (juce::Graphics& g)
{
    const auto light = juce::ImageCache::getFromMemory (widgetImages::clipledon_png, widgetImages::clipledon_pngSize);
    g.drawImageAt (light, lightX, lightY[selection]);
}
