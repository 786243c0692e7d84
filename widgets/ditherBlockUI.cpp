/*
 * Builds the dither panel. The offset dial goes through a panelDials helper, the two text buttons
 * write their own parameters, and this class handles only the bypass switch.
 * UpdateParamsFromFilter passes the full array to the helper and to both buttons, then sets the
 * switch silently.
 */
#include "widgets/ditherBlockUI.h"

#include "core/NuvoxAudioProcessor.h"
#include "panelImages.h"
#include "widgets/panelParts.h"

namespace param = korvane::param;

// dials is built with displayNoise, which the header declares before it, so the generator already
// exists when dials receives it. The controls use owner because processor is set only after them.
ditherBlockUI::ditherBlockUI (NuvoxAudioProcessor* owner)
    : offsetLabel (panelParts::makeBlackValueLabel()),
      offsetDial (panelParts::makeDial (juce::ImageCache::getFromMemory (panelImages::dc_dial_png, panelImages::dc_dial_pngSize), 60,
                                        owner->getParameter (param::ditherOffset), { 65, 8, 60, 60 }, *this)),
      wordLengthButton (std::make_unique<emptyButton> (owner, emptyButton::wordLengthButton)),
      typeButton (std::make_unique<emptyButton> (owner, emptyButton::ditherTypeButton)),
      bypassButton (panelParts::makeBypassSwitch (*this)),
      processor (owner),
      dials (*owner, displayNoise)
{
    addAndMakeVisible (offsetLabel.get());
    // The bounds are set here because resized is empty.
    offsetLabel->setBounds (23, 37, 40, 16);

    // The text shows in the label beside the dial; the dial's own label is hidden.
    addAndMakeVisible (offsetDial.get());
    offsetDial->label->setVisible (false);
    dials.add (*offsetDial, param::ditherOffset, 3, { offsetDial->label.get(), offsetLabel.get() });

    addAndMakeVisible (wordLengthButton.get());
    wordLengthButton->setBounds (235, 36, 60, 16);
    addAndMakeVisible (typeButton.get());
    typeButton->setBounds (318, 36, 60, 16);

    addAndMakeVisible (bypassButton.get());
    bypassButton->setBounds (panelParts::bypassSwitchBounds);
    // The switch is on while the bypass parameter is below 0.5: 0.2 shows it on, while 0.5 or 0.8
    // shows it off.
    bypassButton->setToggleState (processor->getParameter (param::ditherBypass) < 0.5f, juce::dontSendNotification);
}

ditherBlockUI::~ditherBlockUI() = default;

void ditherBlockUI::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    dials.dialMoved (source);
}

void ditherBlockUI::buttonClicked (juce::Button* button)
{
    if (button == bypassButton.get())
        processor->setParameterNotifyingHost (param::ditherBypass, panelParts::invertedValue (*button));
}

void ditherBlockUI::UpdateParamsFromFilter (const float* parameters)
{
    dials.refresh (parameters);
    wordLengthButton->UpdateParamsFromFilter (parameters);
    typeButton->UpdateParamsFromFilter (parameters);
    // On exactly when the block runs, as at construction.
    bypassButton->setToggleState (parameters[param::ditherBypass] < 0.5f, juce::dontSendNotification);
}
