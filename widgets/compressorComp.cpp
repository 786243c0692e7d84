/*
 * Builds the compressor panel and routes its controls both ways. The dials are registered with a
 * panelDials helper, which takes their moves and refreshes. The two vertical sliders are handled
 * here through the sliderRows table, which pairs each slider with its host parameter, the dynamics
 * block index used for its text, and its label. Moving a slider rewrites its label and writes the
 * host parameter. UpdateParamsFromFilter rewrites every text and moves every control without
 * notifications.
 */
#include "widgets/compressorComp.h"

#include "core/NuvoxAudioProcessor.h"
#include "widgets/panelParts.h"

namespace param = korvane::param;

namespace
{
    // The value is set without notification before the listener is added, so building a slider
    // never calls sliderValueChanged. The 0 to 1 range with a 0.01 step means a dragged 0.437 is
    // held as 0.44.
    std::unique_ptr<juce::Slider> makeVerticalSlider (double value, juce::Slider::Listener& listener)
    {
        auto slider = std::make_unique<juce::Slider> ("new slider");
        slider->setRange (0.0, 1.0, 0.01);
        slider->setValue (value, juce::dontSendNotification);
        slider->setSliderStyle (juce::Slider::LinearVertical);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 40, 14);
        slider->setColour (juce::Slider::thumbColourId, juce::Colour (0xff5f8827));
        slider->setColour (juce::Slider::trackColourId, juce::Colour (0x00d7d7d7));
        slider->setColour (juce::Slider::textBoxTextColourId, juce::Colours::black);
        slider->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00ffffff));
        slider->addListener (&listener);
        return slider;
    }
}

// The controls are built from owner rather than processor, which is declared after them and is
// still unset here. The dials take their bounds now; the labels and sliders get theirs in resized.
compressorComp::compressorComp (NuvoxAudioProcessor* owner)
    : attackLabel (panelParts::makeBlackValueLabel()),
      releaseLabel (panelParts::makeBlackValueLabel()),
      ratioLabel (panelParts::makeBlackValueLabel()),
      thresholdLabel (panelParts::makeBlackValueLabel()),
      outputLabel (panelParts::makeBlackValueLabel()),
      mixLabel (panelParts::makeBlackValueLabel()),
      attackDial (panelParts::makeLargeDial (*owner, param::compAttack, { 130, 54, 77, 77 }, *this)),
      releaseDial (panelParts::makeLargeDial (*owner, param::compRelease, { 482, 54, 77, 77 }, *this)),
      ratioDial (panelParts::makeLargeDial (*owner, param::compRatio, { 302, 54, 77, 77 }, *this)),
      thresholdSlider (makeVerticalSlider (owner->getParameter (param::compThreshold), *this)),
      outputSlider (makeVerticalSlider (owner->getParameter (param::compOutput), *this)),
      mixDial (panelParts::makeDial (panelParts::mixDialStrip(), 100,
                                     owner->getParameter (param::compMix), { 790, 28, 100, 100 }, *this)),
      processor (owner),
      dials (*owner)
{
    // The ratio's text sits on a dark field.
    ratioLabel->setColour (juce::Label::textColourId, juce::Colours::gainsboro);
    for (auto* label : { attackLabel.get(), releaseLabel.get(), ratioLabel.get(), thresholdLabel.get(), outputLabel.get(), mixLabel.get() })
        addAndMakeVisible (label);

    addAndMakeVisible (attackDial.get());
    dials.add (*attackDial, param::compAttack, dynamicsBlock::attack, { attackDial->label.get(), attackLabel.get() });
    addAndMakeVisible (releaseDial.get());
    dials.add (*releaseDial, param::compRelease, dynamicsBlock::release, { releaseDial->label.get(), releaseLabel.get() });
    addAndMakeVisible (ratioDial.get());
    dials.add (*ratioDial, param::compRatio, dynamicsBlock::ratio, { ratioDial->label.get(), ratioLabel.get() });

    // Each slider's text is shown once from its current value, since no slider callback fires
    // during construction.
    for (const auto& row : sliderRows())
    {
        addAndMakeVisible (row.slider);
        showSlider (row, (float) row.slider->getValue());
    }

    addAndMakeVisible (mixDial.get());
    mixDial->label->setVisible (false);
    // The other three dials keep their own labels visible and pass them along with the panel
    // label. The mix dial's own label is hidden, and only mixLabel gets its text.
    dials.add (*mixDial, param::compMix, dynamicsBlock::mix, { mixLabel.get() });
}

compressorComp::~compressorComp() = default;

// The table is rebuilt from the member pointers on each call; its order only sets the order in
// which rows are updated.
std::array<compressorComp::sliderRow, 2> compressorComp::sliderRows() const
{
    return { { { thresholdSlider.get(), param::compThreshold, dynamicsBlock::threshold, thresholdLabel.get() },
               { outputSlider.get(), param::compOutput, dynamicsBlock::output, outputLabel.get() } } };
}

void compressorComp::showSlider (const sliderRow& row, float value)
{
    row.label->setText (dials.show (row.blockIndex, value), juce::dontSendNotification);
}

void compressorComp::resized()
{
    attackLabel->setBounds (150, 34, 40, 16);
    releaseLabel->setBounds (500, 34, 40, 16);
    ratioLabel->setBounds (238, 138, 40, 16);
    thresholdLabel->setBounds (592, 134, 40, 16);
    outputLabel->setBounds (662, 134, 40, 16);
    mixLabel->setBounds (820, 128, 40, 16);
    thresholdSlider->setBounds (594, 20, 22, 110);
    outputSlider->setBounds (664, 20, 22, 110);
}

void compressorComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    dials.dialMoved (source);
}

void compressorComp::sliderValueChanged (juce::Slider* slider)
{
    for (const auto& row : sliderRows())
        if (slider == row.slider)
        {
            const auto value = (float) slider->getValue();
            showSlider (row, value);
            // The text is shown before the host is told, and the value written is the slider's
            // stepped value.
            processor->setParameterNotifyingHost (row.parameter, value);
        }
}

void compressorComp::UpdateParamsFromFilter (const float* parameters)
{
    dials.refresh (parameters);

    for (const auto& row : sliderRows())
    {
        // The text comes from the parameter value itself, before setValue rounds the slider to its
        // 0.01 step.
        showSlider (row, parameters[row.parameter]);
        row.slider->setValue (parameters[row.parameter], juce::dontSendNotification);
    }
}
