#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An invisible click strip under a band's intensity handle: a click reports the
    value its height stands for (top 18 pixels 1, bottom 18 pixels 0, linear
    between), and the owner moves the handle there. */
class sliderSelector : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    sliderSelector();
    ~sliderSelector() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics&) override {}

    /** The value of the last click. */
    float value = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (sliderSelector)
};
