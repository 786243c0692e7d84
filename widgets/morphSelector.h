#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A click target over a morph target's label: a click flips `selected` and
    reports it; while selected it frames the label in translucent red. The owner
    decides which of its selectors is marked by writing `selected`. */
class morphSelector : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    morphSelector();
    ~morphSelector() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    bool selected = false;

    static constexpr juce::uint32 frameColour = 0x7ba51f1f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (morphSelector)
};
