#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A momentary push button: a picture that changes while the mouse is over it,
    reporting each press with a change message. */
class imageToggleButton : public juce::Component,
                          public juce::ChangeBroadcaster
{
public:
    imageToggleButton (juce::Image normal, juce::Image over);
    ~imageToggleButton() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    juce::Image normalImage;
    juce::Image overImage;
    bool mouseIsOver = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (imageToggleButton)
};
