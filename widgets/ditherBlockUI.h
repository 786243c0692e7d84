#pragma once

#include "dsp/ditherBlock.h"
#include "dsp/randomSource.h"
#include "widgets/emptyButton.h"
#include "widgets/panelDials.h"
#include "widgets/rotaryDial.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class NuvoxAudioProcessor;

/** The dither block's panel: the offset dial with its value text, the word
    length and dither type buttons and the on/off switch. Each control writes
    its host parameter; the processor applies it to the dither block. */
class ditherBlockUI : public juce::Component,
                      private juce::ChangeListener,
                      private juce::Slider::Listener,
                      public juce::Button::Listener
{
public:
    explicit ditherBlockUI (NuvoxAudioProcessor* processor);
    ~ditherBlockUI() override;

    void paint (juce::Graphics&) override {}
    void resized() override {}
    void buttonClicked (juce::Button* button) override;

    /** Follows the 85 current parameter values: text rewritten, controls moved silently. */
    void UpdateParamsFromFilter (const float* parameters);

    const std::unique_ptr<juce::Label> offsetLabel;
    const std::unique_ptr<rotaryDial> offsetDial;
    const std::unique_ptr<emptyButton> wordLengthButton, typeButton;
    const std::unique_ptr<juce::ImageButton> bypassButton;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void sliderValueChanged (juce::Slider*) override {}

    NuvoxAudioProcessor* const processor;
    randomSource displayNoise;   // the display block's generator; it never runs
    panelDials<ditherBlock> dials;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ditherBlockUI)
};
