#pragma once

#include "dsp/dynamicsBlock.h"
#include "widgets/panelDials.h"
#include "widgets/rotaryDial.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class NuvoxAudioProcessor;

/** The gate of the single-band compressor: threshold, attack and release dials,
    each with its value text beside it. Turning a dial writes its host parameter;
    the processor applies it to the compressor. */
class gateBlockUI : public juce::Component,
                    private juce::ChangeListener,
                    private juce::Slider::Listener
{
public:
    explicit gateBlockUI (NuvoxAudioProcessor* processor);
    ~gateBlockUI() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Follows the 85 current parameter values: texts rewritten, dials moved silently. */
    void UpdateParamsFromFilter (const float* parameters);

    const std::unique_ptr<juce::Label> thresholdLabel, attackLabel, releaseLabel;
    const std::unique_ptr<rotaryDial> thresholdDial, attackDial, releaseDial;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void sliderValueChanged (juce::Slider*) override {}

    NuvoxAudioProcessor* const processor;
    panelDials<dynamicsBlock> dials;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (gateBlockUI)
};
