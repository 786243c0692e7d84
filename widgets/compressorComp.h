#pragma once

#include "dsp/dynamicsBlock.h"
#include "widgets/panelDials.h"
#include "widgets/rotaryDial.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class NuvoxAudioProcessor;

/** The single-band compressor's panel: attack, release, ratio and mix dials and
    threshold and output sliders, each with its value text. Moving a control
    writes its host parameter; the processor applies it to the compressor. */
class compressorComp : public juce::Component,
                       private juce::ChangeListener,
                       private juce::Slider::Listener
{
public:
    explicit compressorComp (NuvoxAudioProcessor* processor);
    ~compressorComp() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Follows the 85 current parameter values: texts rewritten, controls moved silently. */
    void UpdateParamsFromFilter (const float* parameters);

    const std::unique_ptr<juce::Label> attackLabel, releaseLabel, ratioLabel, thresholdLabel, outputLabel, mixLabel;
    const std::unique_ptr<rotaryDial> attackDial, releaseDial, ratioDial;
    const std::unique_ptr<juce::Slider> thresholdSlider, outputSlider;
    const std::unique_ptr<rotaryDial> mixDial;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void sliderValueChanged (juce::Slider* slider) override;

    /** A slider with its host parameter, the block parameter whose text it shows and the label showing it. */
    struct sliderRow
    {
        juce::Slider* slider;
        int parameter;
        int blockIndex;
        juce::Label* label;
    };
    std::array<sliderRow, 2> sliderRows() const;
    void showSlider (const sliderRow& row, float value);

    NuvoxAudioProcessor* const processor;
    panelDials<dynamicsBlock> dials;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (compressorComp)
};
