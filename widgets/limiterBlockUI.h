#pragma once

#include "dsp/limiterBlock.h"
#include "widgets/panelDials.h"
#include "widgets/rotaryDial.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class NuvoxAudioProcessor;

/** The output limiter block's panel: threshold, release, attack and output
    dials with their value texts, the knee switch (lit: the soft law) and the
    on/off switch. Dials and the on/off switch write host parameters; the knee
    is no host parameter and goes to the processor's limiter law, which the
    processor also saves with its state. */
class limiterBlockUI : public juce::Component,
                       private juce::ChangeListener,
                       private juce::Slider::Listener,
                       public juce::Button::Listener
{
public:
    explicit limiterBlockUI (NuvoxAudioProcessor* processor);
    ~limiterBlockUI() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    /** Follows the 85 current parameter values and the processor's limiter law:
        texts rewritten, controls moved silently. */
    void UpdateParamsFromFilter (const float* parameters);

    /** The laws the knee switch selects: above 0.5 the soft law. */
    static constexpr float softKnee = 0.8f;
    static constexpr float hardKnee = 0.4f;

    const std::unique_ptr<juce::Label> thresholdLabel, releaseLabel, attackLabel, outputLabel;
    const std::unique_ptr<rotaryDial> thresholdDial, releaseDial, attackDial, outputDial;
    const std::unique_ptr<juce::ImageButton> kneeButton, bypassButton;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void sliderValueChanged (juce::Slider*) override {}

    /** Lights the knee switch when the processor runs the soft law. */
    void showKnee();

    NuvoxAudioProcessor* const processor;
    panelDials<limiterBlock> dials;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (limiterBlockUI)
};
