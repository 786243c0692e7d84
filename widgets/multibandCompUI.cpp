/*
 * Builds the three-band compressor panel and keeps its controls, host parameters and value texts
 * in step. Rotary dials are bound through `dials`, which on a reported move writes their text and
 * host parameter; the gain and crossover sliders are handled here in sliderValueChanged and the
 * switches in buttonClicked. Every text comes from the display block through dials.show, which
 * stores the value in that block before reading the text back. UpdateParamsFromFilter runs the
 * other way: it rewrites texts from the parameter array and moves each control without
 * notifications, so nothing is written back to the host.
 */
#include "widgets/multibandCompUI.h"

#include "core/NuvoxAudioProcessor.h"
#include "panelImages.h"
#include "widgets/panelParts.h"

namespace param = korvane::param;

namespace
{
    std::unique_ptr<juce::Label> makeLabel (const juce::String& text)
    {
        return panelParts::makeValueLabel (text, juce::Font ("Arial", 13.0f, juce::Font::plain), juce::Justification::centredLeft);
    }

    // Every slider spans the 0 to 1 scale of the host parameters it is fed from, in steps of
    // 0.001, and shows no text box of its own.
    std::unique_ptr<juce::Slider> makeSlider (juce::Slider::SliderStyle style, juce::uint32 thumbColour, juce::uint32 trackColour)
    {
        auto slider = std::make_unique<juce::Slider> ("new slider");
        slider->setSliderStyle (style);
        slider->setRange (0.0, 1.0, 0.001);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
        slider->setColour (juce::Slider::thumbColourId, juce::Colour (thumbColour));
        slider->setColour (juce::Slider::trackColourId, juce::Colour (trackColour));
        return slider;
    }

    std::unique_ptr<juce::Slider> makeGainSlider (double value)
    {
        // The track colour has zero alpha, so it paints nothing.
        auto slider = makeSlider (juce::Slider::LinearHorizontal, 0xff315724, 0x00ffffff);
        // Set silently, so building the panel sends no change.
        slider->setValue (value, juce::dontSendNotification);
        return slider;
    }

    juce::Image panelImage (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }
}

// showCrossovers replaces the crossover labels' placeholder text, and dials.add fills mixLabel's
// empty text, before the constructor ends; only gainLabel keeps its initial "0.0".
multibandCompUI::multibandCompUI (NuvoxAudioProcessor* owner)
    : lowCrossoverLabel (makeLabel ("8654")),
      highCrossoverLabel (makeLabel ("8654")),
      gainLabel (makeLabel ("0.0")),
      mixLabel (makeLabel ({})),
      lowDriveDial (panelParts::makeLargeDial (*owner, param::mbLowDrive, { 122, 82, 77, 77 }, *this)),
      midDriveDial (panelParts::makeLargeDial (*owner, param::mbMidDrive, { 210, 82, 77, 77 }, *this)),
      highDriveDial (panelParts::makeLargeDial (*owner, param::mbHighDrive, { 298, 82, 77, 77 }, *this)),
      attackDial (panelParts::makeLargeDial (*owner, param::mbAttack, { 396, 77, 77, 77 }, *this)),
      releaseDial (panelParts::makeLargeDial (*owner, param::mbRelease, { 486, 77, 77, 77 }, *this)),
      mixDial (panelParts::makeDial (panelParts::mixDialStrip(), 100,
                                     owner->getParameter (param::mbMix), { 793, 30, 100, 100 }, *this)),
      lowGainSlider (makeGainSlider (owner->getParameter (param::mbLowGain))),
      midGainSlider (makeGainSlider (owner->getParameter (param::mbMidGain))),
      highGainSlider (makeGainSlider (owner->getParameter (param::mbHighGain))),
      crossoverSlider (makeSlider (juce::Slider::TwoValueHorizontal, 0xff590519, 0x13ffffff)),
      bypassButton (panelParts::makeSwitch (panelImage (panelImages::comp_on_png, panelImages::comp_on_pngSize),
                                            panelImage (panelImages::comp_off_png, panelImages::comp_off_pngSize), *this)),
      positionButton (panelParts::makeSwitch (panelImage (panelImages::multiband_post_png, panelImages::multiband_post_pngSize),
                                              panelImage (panelImages::multiband_pre_png, panelImages::multiband_pre_pngSize), *this)),
      processor (owner),
      dials (*owner)
{
    for (auto* label : { lowCrossoverLabel.get(), highCrossoverLabel.get(), gainLabel.get(), mixLabel.get() })
        addAndMakeVisible (label);

    // The drive, attack and release dials show the block's text in their own labels.
    const struct { rotaryDial* dial; int parameter; int blockIndex; } ownLabelDials[] {
        { lowDriveDial.get(), param::mbLowDrive, multibandBlock::lowThreshold },
        { midDriveDial.get(), param::mbMidDrive, multibandBlock::midThreshold },
        { highDriveDial.get(), param::mbHighDrive, multibandBlock::highThreshold },
        { attackDial.get(), param::mbAttack, multibandBlock::attackIndex },
        { releaseDial.get(), param::mbRelease, multibandBlock::releaseIndex },
    };
    for (const auto& d : ownLabelDials)
    {
        addAndMakeVisible (d.dial);
        // add passes the dial's value to the block and writes the resulting text into the dial's
        // own label; the dial was made with a label mode outside its table, so it never overwrites
        // that text itself.
        dials.add (*d.dial, d.parameter, d.blockIndex, { d.dial->label.get() });
    }

    addAndMakeVisible (mixDial.get());
    dials.add (*mixDial, param::mbMix, multibandBlock::mixIndex, { mixLabel.get() });
    // The mix text goes to the panel's mixLabel instead, so the dial's own label is hidden.
    mixDial->label->setVisible (false);
    // The mix dial snaps to steps of 0.01, coarser than the 0.001 it was made with.
    mixDial->slider->setRange (0.0, 1.0, (double) 0.01f);

    // The shared gain label keeps "0.0" until a gain slider moves.
    for (const auto& row : gainRows())
    {
        addAndMakeVisible (row.slider);
        // Stores each band's gain in the display block; the returned text is dropped.
        dials.show (row.blockIndex, (float) row.slider->getValue());
        row.slider->addListener (this);
    }

    addAndMakeVisible (crossoverSlider.get());
    // With nudging allowed, a low thumb set above the current high thumb pushes the high thumb up,
    // and the next line can then pull the low thumb down: low 0.7 with high 0.3 ends with both
    // thumbs at 0.3.
    crossoverSlider->setMinValue (processor->getParameter (param::mbLowCrossover), juce::dontSendNotification, true);
    crossoverSlider->setMaxValue (processor->getParameter (param::mbHighCrossover), juce::dontSendNotification, true);
    crossoverSlider->addListener (this);
    // The texts are read back from the thumbs, so after such a nudge they show the thumbs' values,
    // not the parameters'.
    showCrossovers ((float) crossoverSlider->getMinValue(), (float) crossoverSlider->getMaxValue());

    // A value of exactly 0.5 starts either switch off.
    addAndMakeVisible (bypassButton.get());
    // Lit means the compressor runs: the parameter is stored inverted, 1 for bypassed, as
    // buttonClicked writes it.
    bypassButton->setToggleState (processor->getParameter (param::mbBypass) < 0.5f, juce::dontSendNotification);
    addAndMakeVisible (positionButton.get());
    positionButton->setToggleState (processor->getParameter (param::mbBeforeSplit) < 0.5f, juce::dontSendNotification);
}

multibandCompUI::~multibandCompUI() = default;

// Built fresh on each call from the three sliders; the constructor, sliderValueChanged and
// UpdateParamsFromFilter all walk this one table, so a band's slider, host parameter and block
// parameter stay paired.
std::array<multibandCompUI::gainRow, 3> multibandCompUI::gainRows() const
{
    return { { { lowGainSlider.get(), param::mbLowGain, multibandBlock::lowOutput },
               { midGainSlider.get(), param::mbMidGain, multibandBlock::midOutput },
               { highGainSlider.get(), param::mbHighGain, multibandBlock::highOutput } } };
}

// Stores both split values in the display block, low first, and writes each returned text to its
// own label.
void multibandCompUI::showCrossovers (float low, float high)
{
    lowCrossoverLabel->setText (dials.show (multibandBlock::lowSplitIndex, low), juce::dontSendNotification);
    highCrossoverLabel->setText (dials.show (multibandBlock::highSplitIndex, high), juce::dontSendNotification);
}

// Fixed pixel layout; the dials are not placed here because each received its bounds when it was
// made.
void multibandCompUI::resized()
{
    lowCrossoverLabel->setBounds (202, 24, 38, 14);
    highCrossoverLabel->setBounds (438, 24, 38, 14);
    gainLabel->setBounds (608, 38, 38, 14);
    mixLabel->setBounds (822, 128, 38, 14);
    lowGainSlider->setBounds (604, 58, 112, 18);
    midGainSlider->setBounds (604, 84, 112, 18);
    highGainSlider->setBounds (604, 110, 112, 18);
    crossoverSlider->setBounds (158, 38, 364, 34);
    bypassButton->setBounds (528, 30, 60, 60);
    positionButton->setBounds (722, 34, 47, 120);
}

// Only the rotary dials report here; a source that dialMoved does not know is ignored.
void multibandCompUI::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    dials.dialMoved (source);
}

void multibandCompUI::sliderValueChanged (juce::Slider* slider)
{
    for (const auto& row : gainRows())
        if (slider == row.slider)
        {
            // The text is taken before the host write, and the one shared gainLabel then shows
            // whichever band moved last.
            const auto value = (float) slider->getValue();
            const auto text = dials.show (row.blockIndex, value);
            processor->setParameterNotifyingHost (row.parameter, value);
            gainLabel->setText (text, juce::dontSendNotification);
            return;
        }

    if (slider == crossoverSlider.get())
    {
        // Both crossovers go to the host on every move of either thumb.
        const auto low = (float) slider->getMinValue(), high = (float) slider->getMaxValue();
        showCrossovers (low, high);
        processor->setParameterNotifyingHost (param::mbLowCrossover, low);
        processor->setParameterNotifyingHost (param::mbHighCrossover, high);
    }
}

void multibandCompUI::buttonClicked (juce::Button* button)
{
    // Clicking toggles the state before this runs, so invertedValue reads the new state: a switch
    // just lit writes 0, one just darkened writes 1.
    if (button == bypassButton.get())
        processor->setParameterNotifyingHost (param::mbBypass, panelParts::invertedValue (*button));
    else if (button == positionButton.get())
        processor->setParameterNotifyingHost (param::mbBeforeSplit, panelParts::invertedValue (*button));
}

// `parameters` is indexed by host parameter number and must cover every number used below.
void multibandCompUI::UpdateParamsFromFilter (const float* parameters)
{
    dials.refresh (parameters);

    for (const auto& row : gainRows())
    {
        // Keeps the display block in step with each gain; the text is dropped, so gainLabel is
        // left as it is.
        dials.show (row.blockIndex, parameters[row.parameter]);
        // Moved without notification, so sliderValueChanged does not run and nothing goes back to
        // the host.
        row.slider->setValue (parameters[row.parameter], juce::dontSendNotification);
    }

    // Here the texts come from the parameters before the thumbs move, so with a low value above
    // the high one they differ from where the nudged thumbs end up.
    showCrossovers (parameters[param::mbLowCrossover], parameters[param::mbHighCrossover]);
    crossoverSlider->setMinValue (parameters[param::mbLowCrossover], juce::dontSendNotification, true);
    crossoverSlider->setMaxValue (parameters[param::mbHighCrossover], juce::dontSendNotification, true);

    // Unlike at construction, a value of exactly 0.5 refreshes either switch to on.
    bypassButton->setToggleState (! (parameters[param::mbBypass] > 0.5f), juce::dontSendNotification);
    positionButton->setToggleState (! (parameters[param::mbBeforeSplit] > 0.5f), juce::dontSendNotification);
}
