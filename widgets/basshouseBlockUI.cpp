/*
 * Builds the bass enhancer panel and links its controls to the processor. Dial moves arrive as
 * change messages and bypass clicks arrive as button callbacks; each is written to one host
 * parameter. UpdateParamsFromFilter pushes values back without notifications, and the mode
 * selector receives the whole parameter array, both at construction and on every refresh.
 */
#include "widgets/basshouseBlockUI.h"

#include "core/NuvoxAudioProcessor.h"
#include "panelImages.h"
#include "widgets/panelParts.h"

#include <array>

namespace param = korvane::param;

// The controls are built from owner, not processor, because processor is declared after them and
// is still unset while they are built.
basshouseBlockUI::basshouseBlockUI (NuvoxAudioProcessor* owner)
    : amountDial (panelParts::makeDial (juce::ImageCache::getFromMemory (panelImages::bigdial_png, panelImages::bigdial_pngSize), 75,
                                        owner->getParameter (param::bassAmount), { 176, 0, 75, 75 }, *this)),
      modeButton (std::make_unique<selectorButton> (owner)),
      bypassButton (panelParts::makeBypassSwitch (*this)),
      processor (owner)
{
    addAndMakeVisible (amountDial.get());
    amountDial->label->setVisible (false);

    // The selector shows the mode the processor runs, as a refresh would set it.
    std::array<float, korvane::numParameters> parameters;
    // The array holds korvane::numParameters values indexed by parameter number, the same layout
    // that UpdateParamsFromFilter receives.
    for (int i = 0; i < korvane::numParameters; ++i)
        parameters[(size_t) i] = processor->getParameter (i);
    modeButton->UpdateParamsFromFilter (parameters.data());
    addAndMakeVisible (modeButton.get());
    modeButton->setBounds (68, 0, 65, 74);

    addAndMakeVisible (bypassButton.get());
    bypassButton->setBounds (panelParts::bypassSwitchBounds);
    // The switch is on while the bypass parameter is below 0.5, so 0.3 shows it on and 0.7 shows
    // it off.
    bypassButton->setToggleState (processor->getParameter (param::bassBypass) < 0.5f, juce::dontSendNotification);
}

basshouseBlockUI::~basshouseBlockUI() = default;

void basshouseBlockUI::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == amountDial.get())
        processor->setParameterNotifyingHost (param::bassAmount, (float) amountDial->slider->getValue());
}

void basshouseBlockUI::buttonClicked (juce::Button* button)
{
    if (button == bypassButton.get())
        processor->setParameterNotifyingHost (param::bassBypass, panelParts::invertedValue (*button));
}

void basshouseBlockUI::UpdateParamsFromFilter (const float* parameters)
{
    amountDial->setDialValue (parameters[param::bassAmount]);
    // Unlike at construction, a value of exactly 0.5 refreshes the switch to on.
    bypassButton->setToggleState (! (parameters[param::bassBypass] > 0.5f), juce::dontSendNotification);
    modeButton->UpdateParamsFromFilter (parameters);
}
