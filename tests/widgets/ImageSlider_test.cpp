// ImageSlider's linear styles: default thumbs, thumb positions and tracks.

#include "WidgetTestSupport.h"

#include "widgets/ImageSlider.h"

namespace
{
using namespace widgettest;

TEST (ImageSlider, OrientationsLoadTheirDefaultPictures)
{
    // A new slider is already vertical and linear before any orientation is set.
    ImageSlider slider ("s");
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearVertical);

    // Each orientation is paired with the JUCE style it must switch to and the picture name used
    // to label a failure.
    struct Case { ImageSlider::SliderOrientation orientation; juce::Slider::SliderStyle style; const char* picture; };
    const Case cases[] { { ImageSlider::Horizontal, juce::Slider::LinearHorizontal, "fader_horizontal" },
                         { ImageSlider::Vertical, juce::Slider::LinearVertical, "fader_vertical" },
                         { ImageSlider::Rotary, juce::Slider::RotaryVerticalDrag, "defaultknob" } };
    for (const auto& c : cases)
    {
        slider.setOrientation (c.orientation);
        EXPECT_EQ (slider.getSliderStyle(), c.style);
        // frameSize 30 matches the 30-pixel frames of defaultknob. Size, frame size and value are
        // set on every pass, so each style is drawn at its minimum in the same 40 by 40 area.
        slider.setSize (40, 40);
        slider.frameSize = 30;
        slider.setValue (slider.getMinimum(), juce::dontSendNotification);
        EXPECT_FALSE (isBlank (render (slider))) << c.picture;
    }

    // Anything else changes nothing.
    slider.setOrientation (static_cast<ImageSlider::SliderOrientation> (7));
    // The value 7 is no orientation, so the style stays rotary, as the last case left it.
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
}

TEST (ImageSlider, HorizontalThumbRidesItsTrack)
{
    ImageSlider slider ("h");
    slider.setOrientation (ImageSlider::Horizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 1.0, 0.001);
    slider.setBounds (0, 0, 124, 15);
    const auto thumb = picture ("widgetImages", "fader_horizontal");

    for (double value : { 0.0, 0.5, 1.0 })
    {
        SCOPED_TRACE (value);
        slider.setValue (value, juce::dontSendNotification);
        const auto drawn = render (slider);
        // The thumb's left edge. A 24-pixel thumb travels 124 - 24 = 100 pixels, so the values 0,
        // 0.5 and 1 give x = 0, 50 and 100.
        const int x = (int) ((124 - 24) * value);

        // The thumb, unscaled where the value puts it...
        EXPECT_LE (maxDifference (drawn.getClippedImage ({ x, 0, 24, 15 }).createCopy(), thumb), 1);
        // ...and the track on both sides: a line at y = 7, black at half alpha,
        // shared by the two pixel rows it straddles.
        auto track = [&drawn] (int px) { return drawn.getPixelAt (px, 6).getAlpha() + drawn.getPixelAt (px, 7).getAlpha(); };
        // The left track is checked halfway to the thumb only when there is track there. For x =
        // 50 the check is at pixel 25; for x = 0 there is no left track.
        if (x > 2)
        {
            EXPECT_NEAR (track (x / 2), 128, 4);
        }
        // The right track is checked midway between the thumb's end and the slider's end. For x =
        // 0 that is (24 + 124) / 2 = 74. At x = 100 the thumb ends at 124, which is not below 122,
        // so nothing is checked.
        if (x + 24 < 122)
        {
            EXPECT_NEAR (track ((x + 24 + 124) / 2), 128, 4);
        }
        // Row 3, above the track, must stay transparent. When there is no left track, column 120
        // is used, which lies right of the thumb for x = 0.
        EXPECT_EQ (drawn.getPixelAt (x > 2 ? x / 2 : 120, 3).getAlpha(), 0);
    }
}

TEST (ImageSlider, VerticalThumbHasValueOneAtTheTop)
{
    ImageSlider slider ("v");
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 1.0, 0.001);
    slider.setBounds (0, 0, 15, 124);
    const auto thumb = picture ("widgetImages", "fader_vertical");

    for (double value : { 1.0, 0.25, 0.0 })
    {
        SCOPED_TRACE (value);
        slider.setValue (value, juce::dontSendNotification);
        const auto drawn = render (slider);
        // The thumb's top edge. Value 1 gives y = 0, 0.25 gives 75 and 0 gives 100, so value one
        // sits at the top.
        const int y = (int) ((124 - 24) * (1.0 - value));
        // Where the thumb is opaque it covers the track exactly.
        for (int ty = 0; ty < 24; ++ty)
            for (int tx = 0; tx < 15; ++tx)
                if (thumb.getPixelAt (tx, ty).getAlpha() == 255)
                {
                    // Only fully opaque thumb pixels must match exactly; translucent edges blend
                    // with the track and background.
                    ASSERT_EQ (drawn.getPixelAt (tx, y + ty), thumb.getPixelAt (tx, ty)) << tx << "," << ty;
                }
    }

    // The track: a one-pixel line down the middle, 5 pixels short of each end.
    slider.setValue (1.0, juce::dontSendNotification);
    // With the thumb in rows 0 to 23, the rows checked below show bare track.
    const auto drawn = render (slider);
    EXPECT_NEAR (drawn.getPixelAt (7, 100).getAlpha(), 179, 2);
    // Row 121 lies in the gap at the track's lower end, and column 3 below is off its centre line.
    EXPECT_EQ (drawn.getPixelAt (7, 121).getAlpha(), 0);
    EXPECT_EQ (drawn.getPixelAt (3, 100).getAlpha(), 0);
}
}
