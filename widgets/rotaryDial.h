#pragma once

#include "widgets/ImageSlider.h"

#include <memory>
#include <optional>

/** A film-strip dial with a small value label. It owns its slider and label;
    owners reach both directly (to read the value, set the default, restyle the
    label) and listen to the dial itself, which broadcasts on every user change
    (drag, wheel, double-click) but not when the owner moves it. */
class rotaryDial : public juce::Component,
                   public juce::Slider::Listener,
                   public juce::ChangeBroadcaster,
                   public juce::ChangeListener
{
public:
    /** `strip` is the film strip, `size` the dial's width, height and frame size,
        (`labelX`, `labelY`) the label's offset and `labelMode` its format (0 to 10;
        any other mode leaves the label to the owner). */
    rotaryDial (juce::Image strip, int size, int labelX, int labelY, int labelMode);
    ~rotaryDial() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void sliderValueChanged (juce::Slider*) override;

    /** Moves the dial without notifying anyone and relabels it; a value equal to the
        current one changes nothing. */
    void setDialValue (double value);

    /** Rewrites the label from the value in the dial's format. */
    void updateLabel();

    static juce::String formatFrequency (double x);
    static juce::String formatFrequency2 (double x);
    static juce::String formatFrequency3 (double x);

    /** The label text for `value` in `mode`, or nothing for a mode outside the table
        (also what the command line shows for the dials' parameters). */
    static std::optional<juce::String> labelText (int mode, double value);

    const std::unique_ptr<ImageSlider> slider;
    const std::unique_ptr<juce::Label> label;

private:

    const int dialSize;
    const int labelX;
    const int labelY;
    const int labelMode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (rotaryDial)
};
