#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider drawn from pictures: a thumb image on a thin track for the linear
    styles, or one frame of a film strip (a column of square frames, lowest value
    at the top) for the rotary style. The library slider keeps all value, mouse
    and wheel handling. A double-click restores the default value and reports it
    through this object's own change broadcaster, not to the slider listeners. */
class ImageSlider : public juce::Slider,
                    public juce::ChangeBroadcaster
{
public:
    // A fixed underlying type: a caller's value outside the three is still a
    // value of the type (ignored by setOrientation), not undefined behaviour.
    enum SliderOrientation : int
    {
        Horizontal = 0,
        Vertical = 1,
        Rotary = 2
    };

    explicit ImageSlider (const juce::String& componentName);
    ~ImageSlider() override;

    /** Sets the library style and loads that style's default picture; resets the
        track insets. Any other value changes nothing. */
    void setOrientation (SliderOrientation orientation);
    void setThumbImage (juce::Image image);
    /** Track insets inside the thumb picture (horizontal style only). */
    void setThumbOffsetInImage (int start, int end);
    void setDefaultValue (double value);

    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Height of one film-strip frame, set by the owner; the rotary style draws
        nothing while it is 0 or less. */
    int frameSize = 0;

private:
    void paintFilmStrip (juce::Graphics& g, double proportion) const;

    int thumbOffsetStart = 0;
    int thumbOffsetEnd = 0;
    juce::Image thumbImage;
    double defaultValue = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageSlider)
};
