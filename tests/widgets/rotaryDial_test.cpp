// The film-strip dial: which frame it shows, how it moves and relabels, and what
// it tells its owner.

#include "WidgetTestSupport.h"

#include "widgets/korvaneLookAndFeel.h"
#include "widgets/rotaryDial.h"

namespace
{
using namespace widgettest;

// Counts direct slider-listener callbacks, to show that dial moves and resets are not delivered
// through them.
struct SliderListenerCount : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider*) override { ++count; }
    int count = 0;
};

class RotaryDialTest : public ::testing::Test
{
protected:
    // The fixture keeps the look-and-feel alive for every test, so dials are drawn and labelled
    // under it.
    juce::SharedResourcePointer<korvaneLookAndFeel> lookAndFeel;
    const juce::Image strip = picture ("editorImages", "dial");

    std::unique_ptr<rotaryDial> makeDial (int mode = 8)
    {
        // The mode defaults to 8. The label checks below show its format, for example 0.5 shows as
        // "6.02".
        auto dial = std::make_unique<rotaryDial> (strip, 77, 17, -41, mode);
        dial->setBounds (0, 0, 77, 77);
        return dial;
    }

    /** What the dial's slider paints. */
    static juce::Image sliderPicture (rotaryDial& dial) { return render (*dial.slider); }
};

TEST_F (RotaryDialTest, ShowsTheFrameOfItsValue)
{
    struct Case { double value; int frame; };
    // 51 frames: frame k covers k/51 up to (k+1)/51, and the top value shows the last frame.
    const Case cases[] { { 0.0, 0 }, { 0.019, 0 }, { 0.02, 1 }, { 0.5, 25 }, { 0.999, 50 }, { 1.0, 50 } };

    // The frame index is the value times 51, rounded down and capped at 50. For example, 0.019 ×
    // 51 = 0.97 gives frame 0, 0.02 × 51 = 1.02 gives frame 1, and 1.0 × 51 = 51 is capped to 50.
    auto dial = makeDial();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        dial->setDialValue (c.value);
        EXPECT_EQ (maxDifference (sliderPicture (*dial), frame (strip, 77, c.frame)), 0);
    }
    // This guards the frame checks: if frames 0 and 50 looked alike, a wrong frame index could
    // still pass.
    EXPECT_GT (maxDifference (frame (strip, 77, 0), frame (strip, 77, 50)), 100);
}

TEST_F (RotaryDialTest, ADisabledDialDrawsItsFrameAtSixTenthsOpacity)
{
    auto dial = makeDial();
    dial->setDialValue (0.5);
    dial->setEnabled (false);
    const auto drawn = sliderPicture (*dial);
    const auto expected = frame (strip, 77, 25);

    int checked = 0;
    for (int y = 0; y < 77; ++y)
        for (int x = 0; x < 77; ++x)
            if (expected.getPixelAt (x, y).getAlpha() == 255)
            {
                // Six tenths of 255 is 153, with ±1 allowed for rounding. Only fully opaque strip
                // pixels are checked, so the expected alpha is exactly 153.
                EXPECT_NEAR (drawn.getPixelAt (x, y).getAlpha(), 153, 1);
                ++checked;
            }
    // Requiring many checked pixels keeps the test from passing vacuously on a mostly transparent
    // frame.
    EXPECT_GT (checked, 1000);
}

TEST_F (RotaryDialTest, DrawsNothingWithoutAFrameSizeOrAStrip)
{
    auto dial = makeDial();
    // frameSize and the thumb image are each tested alone. The test expects either one missing to
    // blank the slider.
    dial->slider->frameSize = 0;
    EXPECT_TRUE (isBlank (sliderPicture (*dial)));

    dial->slider->frameSize = 77;
    dial->slider->setThumbImage ({});
    EXPECT_TRUE (isBlank (sliderPicture (*dial)));
}

TEST_F (RotaryDialTest, LaysOutSliderAndLabel)
{
    auto large = makeDial();
    EXPECT_EQ (large->slider->getBounds(), juce::Rectangle<int> (0, 0, 77, 77));
    EXPECT_EQ (large->label->getBounds(), juce::Rectangle<int> (25, 34, 27, 14));

    rotaryDial small (picture ("editorImages", "dial_small39"), 39, -2, -23, 7);
    small.setBounds (0, 0, 39, 39);
    EXPECT_EQ (small.label->getBounds(), juce::Rectangle<int> (6, 14, 27, 14));

    // Clicks on the label go to the slider underneath.
    large->setVisible (true);
    EXPECT_EQ (large->getComponentAt (38, 40), large->slider.get());
    // Mode 8 would label 0.5 as "6.02", so the "0.0" here shows that construction does not
    // relabel.
    EXPECT_EQ (large->label->getText(), "0.0");
    EXPECT_EQ (large->label->findColour (juce::Label::textColourId), juce::Colour (0xff8cade7));
    EXPECT_EQ (large->slider->getValue(), 0.5);
    EXPECT_EQ (large->slider->getInterval(), 0.001);
}

TEST_F (RotaryDialTest, LabelFormats)
{
    struct Case { int mode; double value; const char* text; };
    // Most modes are linear maps of the value v: mode 0 gives 40v − 20, mode 4 gives 12v − 6, mode
    // 5 gives 100v, mode 9 gives 4v, and mode 10 gives 90v − 45. The mode 8 rows match
    // 20·log10(4v), so 0.5 gives 20·log10 2 ≈ 6.02, and 0 gives "inf".
    const Case cases[] {
        { 0, 0.75, "10.0" }, { 0, 0.0, "-20.0" },
        { 1, 0.6, "12.0k" }, { 1, 0.4, "8000" }, { 1, 0.01, " 200" }, { 1, 0.5, "10.0k" },
        { 2, 1.0, "45.0" }, { 2, 0.25, "-22.5" },
        { 3, 0.8, "6.0" },
        { 4, 1.0, "6" }, { 4, 0.25, "-3" },
        { 5, 0.333, "33" }, { 5, 1.0, "100" },
        { 6, 0.9, "4" }, { 6, 0.3, "1" },
        { 7, 0.5, "25" }, { 7, 0.01, "0" },
        { 8, 0.0, "inf" }, { 8, 0.25, "0.00" }, { 8, 1.0, "12.04" }, { 8, 0.001, "-47.96" }, { 8, 0.5, "6.02" },
        { 9, 0.5, "2.00" }, { 9, 0.333, "1.33" },
        { 10, 0.0, "-45" }, { 10, 1.0, "45" }, { 10, 0.6, "9" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + " at " + juce::String (c.value));
        auto dial = makeDial (c.mode);
        // Setting the value without notification leaves updateLabel as the only source of the
        // text.
        dial->slider->setValue (c.value, juce::dontSendNotification);
        dial->updateLabel();
        EXPECT_EQ (dial->label->getText(), c.text);
    }

    // A mode outside the table leaves the label to its owner.
    auto dial = makeDial (25);
    dial->label->setText ("owner", juce::dontSendNotification);
    // Mode 25 is not in the table, so setDialValue must leave the owner's text in place.
    dial->setDialValue (0.9);
    EXPECT_EQ (dial->label->getText(), "owner");
}

TEST_F (RotaryDialTest, DragsTurnItUpwardsOver250Pixels)
{
    struct Case { double start; float dy; double expected; };
    // 250 pixels span the whole range, and dragging upward (negative dy) raises the value. For
    // example, −50 px adds 0.2, turning 0.5 into 0.7; ±200 px is clamped to 1.0 and 0.0.
    const Case cases[] { { 0.5, -50.0f, 0.7 }, { 0.5, 50.0f, 0.3 }, { 0.5, -200.0f, 1.0 }, { 0.5, 200.0f, 0.0 }, { 0.0, -250.0f, 1.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dy);
        auto dial = makeDial (5);
        dial->setDialValue (c.start);
        MessageCount messages (*dial);
        drag (*dial->slider, { 38.0f, 38.0f }, c.dy);
        EXPECT_NEAR (dial->slider->getValue(), c.expected, 1e-9);
        // In mode 5 the label is 100 × value with no decimals, so an expected 0.7 reads "70".
        EXPECT_EQ (dial->label->getText(), juce::String::formatted ("%1.0f", c.expected * 100.0));
        // A full drag of down, move and up produces a single broadcast.
        EXPECT_EQ (messages.take(), 1);
    }
}

TEST_F (RotaryDialTest, DoubleClickRestoresTheDefaultAndBroadcastsOnce)
{
    auto dial = makeDial (8);
    dial->slider->setDefaultValue (0.25);
    dial->setDialValue (0.8);
    SliderListenerCount sliderListeners;
    dial->slider->addListener (&sliderListeners);
    MessageCount messages (*dial);

    dial->slider->mouseDoubleClick (click (*dial->slider, 38.0f, 38.0f, 2));
    EXPECT_EQ (dial->slider->getValue(), 0.25);
    // "10.10" is still the text for 0.8, since 20·log10(3.2) ≈ 10.10.
    EXPECT_EQ (dial->label->getText(), "10.10");  // relabelled only when the slider's message arrives
    // Delivering the slider's queued message synchronously is what triggers the relabel and the
    // dial's single broadcast.
    dial->slider->dispatchPendingMessages();
    EXPECT_EQ (messages.take(), 1);
    EXPECT_EQ (dial->label->getText(), "0.00");
    // The reset reaches the dial only through the change message, never through slider-listener
    // callbacks.
    EXPECT_EQ (sliderListeners.count, 0);
    dial->slider->removeListener (&sliderListeners);
}

TEST_F (RotaryDialTest, SetDialValueMovesSilently)
{
    auto dial = makeDial (5);
    dial->setDialValue (0.3);
    MessageCount messages (*dial);
    SliderListenerCount sliderListeners;
    dial->slider->addListener (&sliderListeners);

    dial->label->setText ("kept", juce::dontSendNotification);
    // Repeating the current value must not even relabel, which is why the "kept" text survives.
    dial->setDialValue (0.3);                   // the same value: nothing happens
    EXPECT_EQ (dial->label->getText(), "kept");

    dial->setDialValue (0.2);
    EXPECT_EQ (dial->slider->getValue(), 0.2);
    EXPECT_EQ (dial->label->getText(), "20");
    // 0.2 × 51 = 10.2 is rounded down to frame 10.
    EXPECT_EQ (maxDifference (sliderPicture (*dial), frame (strip, 77, 10)), 0);
    // Moving by setDialValue is silent: there is no broadcast and no slider-listener call.
    EXPECT_EQ (messages.take(), 0);
    EXPECT_EQ (sliderListeners.count, 0);
    dial->slider->removeListener (&sliderListeners);
}

TEST_F (RotaryDialTest, IgnoresOtherBroadcasters)
{
    auto dial = makeDial (5);
    MessageCount messages (*dial);
    juce::ChangeBroadcaster stranger;
    // The callback is invoked with an unrelated broadcaster, and the dial must not re-broadcast.
    dial->changeListenerCallback (&stranger);
    EXPECT_EQ (messages.take(), 0);
}
}
