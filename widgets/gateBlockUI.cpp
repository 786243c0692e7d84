/*
 * Builds the gate panel from three dials that differ only in parameter and x position, all handled
 * by a panelDials helper. Dial moves arrive as change messages, and UpdateParamsFromFilter
 * refreshes the dials; the panel has no switch of its own.
 */
#include "widgets/gateBlockUI.h"

#include "core/NuvoxAudioProcessor.h"
#include "panelImages.h"
#include "widgets/panelParts.h"

namespace param = korvane::param;

namespace
{
    // Each dial is a 70-pixel square at y -2, built with the parameter's current value and with
    // this panel as its listener.
    std::unique_ptr<rotaryDial> makeGateDial (NuvoxAudioProcessor& processor, int parameter, int x, juce::ChangeListener& listener)
    {
        return panelParts::makeDial (juce::ImageCache::getFromMemory (panelImages::gate_dial_png, panelImages::gate_dial_pngSize), 70,
                                     processor.getParameter (parameter), { x, -2, 70, 70 }, listener);
    }
}

// The dials are built from owner, since processor is declared after them and is not yet set.
gateBlockUI::gateBlockUI (NuvoxAudioProcessor* owner)
    : thresholdLabel (panelParts::makeBlackValueLabel()),
      attackLabel (panelParts::makeBlackValueLabel()),
      releaseLabel (panelParts::makeBlackValueLabel()),
      thresholdDial (makeGateDial (*owner, param::gateThreshold, 72, *this)),
      attackDial (makeGateDial (*owner, param::gateAttack, 150, *this)),
      releaseDial (makeGateDial (*owner, param::gateRelease, 230, *this)),
      processor (owner),
      dials (*owner)
{
    for (auto* label : { thresholdLabel.get(), attackLabel.get(), releaseLabel.get() })
        addAndMakeVisible (label);

    // The text shows in the label beside each dial; the dial's own label is hidden.
    const struct { rotaryDial* dial; int parameter; int blockIndex; juce::Label* label; } rows[] {
        { thresholdDial.get(), param::gateThreshold, dynamicsBlock::gateThreshold, thresholdLabel.get() },
        { attackDial.get(), param::gateAttack, dynamicsBlock::gateAttack, attackLabel.get() },
        { releaseDial.get(), param::gateRelease, dynamicsBlock::gateRelease, releaseLabel.get() },
    };
    // Each dial is made visible before it is registered, and its text is routed to both its hidden
    // own label and the panel label.
    for (const auto& row : rows)
    {
        addAndMakeVisible (row.dial);
        row.dial->label->setVisible (false);
        dials.add (*row.dial, row.parameter, row.blockIndex, { row.dial->label.get(), row.label });
    }
}

gateBlockUI::~gateBlockUI() = default;

// Only the labels are placed here; the dials keep the bounds they were given when built.
void gateBlockUI::resized()
{
    thresholdLabel->setBounds (50, 53, 40, 16);
    attackLabel->setBounds (126, 53, 40, 16);
    releaseLabel->setBounds (203, 53, 40, 16);
}

void gateBlockUI::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    dials.dialMoved (source);
}

void gateBlockUI::UpdateParamsFromFilter (const float* parameters)
{
    dials.refresh (parameters);
}
