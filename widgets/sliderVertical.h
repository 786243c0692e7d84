#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A handle that the user drags up and down a fixed travel. It moves itself: its
    height in the travel is its value (top = 1, bottom = 0), which the owner reads
    back from its position after each change message. Ctrl makes a drag ten times
    finer; a double-click returns it to its default. */
class sliderVertical : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    /** The handle sits at (x, y), the top of its travel, and takes the handle
        image's size (width × height when there is no image). */
    sliderVertical (juce::Image handle, juce::Image over, int x, int y, int width, int height,
                    int travel, float defaultProportion);
    ~sliderVertical() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    juce::Image handleImage;
    juce::Image overImage;        // kept for the owner; never drawn
    int homeX;
    int topY;
    int dragStartY;
    int travel;
    float defaultProportion;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (sliderVertical)
};
