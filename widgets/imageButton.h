#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A two-picture switch that flips on every mouse press and reports it with a
    change message. The owner sets both pictures and the state directly. */
class imageButton : public juce::Component,
                    public juce::ChangeBroadcaster
{
public:
    imageButton();
    ~imageButton() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    juce::Image onImage;
    juce::Image offImage;
    bool isOn = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (imageButton)
};
