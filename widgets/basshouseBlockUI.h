#pragma once

#include "widgets/rotaryDial.h"
#include "widgets/selectorButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class NuvoxAudioProcessor;

/** The bass enhancer's panel: the amount dial, the four-way mode selector and
    the on/off switch, without value texts. Each control writes its host
    parameter; the processor applies it to the bass block. */
class basshouseBlockUI : public juce::Component,
                         private juce::ChangeListener,
                         private juce::Slider::Listener,
                         public juce::Button::Listener
{
public:
    explicit basshouseBlockUI (NuvoxAudioProcessor* processor);
    ~basshouseBlockUI() override;

    void paint (juce::Graphics&) override {}
    void resized() override {}
    void buttonClicked (juce::Button* button) override;

    /** Follows the 85 current parameter values: controls moved silently. */
    void UpdateParamsFromFilter (const float* parameters);

    const std::unique_ptr<rotaryDial> amountDial;
    const std::unique_ptr<selectorButton> modeButton;
    const std::unique_ptr<juce::ImageButton> bypassButton;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void sliderValueChanged (juce::Slider*) override {}

    NuvoxAudioProcessor* const processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (basshouseBlockUI)
};
