/*
 * Builds the limiter panel: four small dials handled by a panelDials helper, a knee switch and a
 * bypass switch. The knee is stored in the processor through getLimiterLaw and setLimiterLaw
 * rather than as a host parameter, while bypass is written to its host parameter.
 * UpdateParamsFromFilter refreshes the dials and bypass from the array but reads the knee back
 * from the processor.
 */
#include "widgets/limiterBlockUI.h"

#include "core/NuvoxAudioProcessor.h"
#include "panelImages.h"
#include "widgets/panelParts.h"

namespace param = korvane::param;

namespace
{
    // Each dial is a 50-pixel square at y 16, built with the parameter's current value.
    std::unique_ptr<rotaryDial> makeSmallDial (NuvoxAudioProcessor& processor, int parameter, int x, juce::ChangeListener& listener)
    {
        return panelParts::makeDial (juce::ImageCache::getFromMemory (panelImages::small_dial_png, panelImages::small_dial_pngSize), 50,
                                     processor.getParameter (parameter), { x, 16, 50, 50 }, listener);
    }
}

// The controls use owner, since processor is declared after them. The dials get their bounds here;
// the labels and both switches get theirs only in resized.
limiterBlockUI::limiterBlockUI (NuvoxAudioProcessor* owner)
    : thresholdLabel (panelParts::makeBlackValueLabel()),
      releaseLabel (panelParts::makeBlackValueLabel()),
      attackLabel (panelParts::makeBlackValueLabel()),
      outputLabel (panelParts::makeBlackValueLabel()),
      thresholdDial (makeSmallDial (*owner, param::limiterThreshold, 86, *this)),
      releaseDial (makeSmallDial (*owner, param::limiterRelease, 156, *this)),
      attackDial (makeSmallDial (*owner, param::limiterAttack, 232, *this)),
      outputDial (makeSmallDial (*owner, param::limiterOutput, 311, *this)),
      kneeButton (panelParts::makeSwitch (juce::ImageCache::getFromMemory (panelImages::knee_hard_png, panelImages::knee_hard_pngSize),
                                          juce::ImageCache::getFromMemory (panelImages::knee_soft_png, panelImages::knee_soft_pngSize), *this)),
      bypassButton (panelParts::makeBypassSwitch (*this)),
      processor (owner),
      dials (*owner)
{
    for (auto* label : { thresholdLabel.get(), releaseLabel.get(), attackLabel.get(), outputLabel.get() })
        addAndMakeVisible (label);

    // The text shows in the label beside each dial; the dial's own label is hidden.
    const struct { rotaryDial* dial; int parameter; int blockIndex; juce::Label* label; } rows[] {
        { thresholdDial.get(), param::limiterThreshold, 0, thresholdLabel.get() },
        { releaseDial.get(), param::limiterRelease, 2, releaseLabel.get() },
        { attackDial.get(), param::limiterAttack, 3, attackLabel.get() },
        { outputDial.get(), param::limiterOutput, 1, outputLabel.get() },
    };
    // Each row gives its block index separately because the indexes do not follow the
    // left-to-right order of the dials.
    for (const auto& row : rows)
    {
        addAndMakeVisible (row.dial);
        row.dial->label->setVisible (false);
        dials.add (*row.dial, row.parameter, row.blockIndex, { row.dial->label.get(), row.label });
    }

    addAndMakeVisible (kneeButton.get());
    // The switch is set from the processor silently, so buttonClicked does not fire and the law is
    // not rewritten.
    showKnee();
    addAndMakeVisible (bypassButton.get());
    bypassButton->setToggleState (processor->getParameter (param::limiterBypass) < 0.5f, juce::dontSendNotification);
}

limiterBlockUI::~limiterBlockUI() = default;

void limiterBlockUI::resized()
{
    thresholdLabel->setBounds (25, 36, 40, 16);
    releaseLabel->setBounds (128, 8, 40, 16);
    attackLabel->setBounds (271, 8, 40, 16);
    outputLabel->setBounds (371, 36, 40, 16);
    kneeButton->setBounds (368, 0, 55, 38);
    bypassButton->setBounds (panelParts::bypassSwitchBounds);
}

void limiterBlockUI::showKnee()
{
    // The switch is on when the law is above 0.5, and buttonClicked maps on to softKnee, so
    // softKnee must lie above 0.5 and hardKnee at or below it for the switch to read back what it
    // wrote.
    kneeButton->setToggleState (processor->getLimiterLaw() > 0.5f, juce::dontSendNotification);
}

void limiterBlockUI::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    dials.dialMoved (source);
}

void limiterBlockUI::buttonClicked (juce::Button* button)
{
    // The two checks are separate, and a button that matches neither changes nothing.
    if (button == kneeButton.get())
        processor->setLimiterLaw (button->getToggleState() ? softKnee : hardKnee);
    if (button == bypassButton.get())
        processor->setParameterNotifyingHost (param::limiterBypass, panelParts::invertedValue (*button));
}

void limiterBlockUI::UpdateParamsFromFilter (const float* parameters)
{
    dials.refresh (parameters);
    bypassButton->setToggleState (0.5f > parameters[param::limiterBypass], juce::dontSendNotification);
    showKnee();
}
