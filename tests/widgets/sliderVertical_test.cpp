// The band handles: a handle that moves itself inside its travel.

#include "WidgetTestSupport.h"

#include "widgets/sliderVertical.h"

namespace
{
using namespace widgettest;

/** An intensity handle as the editor makes it: top 173, travel 132, default 0.5. */
std::unique_ptr<sliderVertical> intensityHandle()
{
    // The two 5s are the size used only without pictures. With the pictures, the size comes from
    // the pictures, 20 by 36, as the next test shows.
    return std::make_unique<sliderVertical> (picture ("editorImages", "mixdial"), picture ("editorImages", "mixdial_over"),
                                             296, 173, 5, 5, 132, 0.5f);
}

float valueOf (const sliderVertical& handle)
{
    // The value is 1 at the top of the travel and 0 at the bottom. For example, y = 239 gives 1 −
    // 66 / 132 = 0.5.
    return 1.0f - (float) (handle.getY() - handle.topY) / (float) handle.travel;
}

TEST (sliderVertical, TakesItsPicturesSizeAtTheTopOfItsTravel)
{
    auto handle = intensityHandle();
    // The position comes from the constructor arguments and the size from the handle picture, not
    // from the 5 by 5 passed in.
    EXPECT_EQ (handle->getBounds(), juce::Rectangle<int> (296, 173, 20, 36));
    EXPECT_EQ (handle->homeX, 296);
    EXPECT_EQ (handle->topY, 173);
    // dragStartY starts at the top of the travel until a press records a new one.
    EXPECT_EQ (handle->dragStartY, 173);
    EXPECT_EQ (maxDifference (render (*handle), handle->handleImage), 0);

    // With empty pictures, the given 7 by 9 becomes the size and nothing is painted.
    sliderVertical bare ({}, {}, 10, 20, 7, 9, 50, 0.0f);
    EXPECT_EQ (bare.getBounds(), juce::Rectangle<int> (10, 20, 7, 9));
    EXPECT_TRUE (isBlank (render (bare)));
}

TEST (sliderVertical, DragsStayInTheTravelAndCtrlIsTenTimesFiner)
{
    // A drag moves by dy, or by dy / 10 truncated toward zero with Ctrl. The result is clamped to
    // topY..topY + travel, which is 173..305. For example, 239 + 25 gives 264, and 239 + 1000
    // stops at 305.
    struct Case { int startY; float dy; bool ctrl; int endY; };
    const Case cases[] {
        { 173, -50.0f, false, 173 },   // up from the top end: stays there
        { 239, 25.0f, true, 241 },     // Ctrl: 2.5 truncated to 2
        { 239, -25.0f, true, 237 },    // Ctrl upwards: -2.5 truncated toward zero
        { 239, 9.0f, true, 239 },
        { 239, 25.0f, false, 264 },
        { 239, 1000.0f, false, 305 },  // the bottom end
        { 305, -132.0f, false, 173 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.startY) + (c.ctrl ? " ctrl " : " ") + juce::String (c.dy));
        auto handle = intensityHandle();
        handle->setTopLeftPosition (296, c.startY);
        MessageCount messages (*handle);

        drag (*handle, { 10.0f, 18.0f }, c.dy, c.ctrl ? juce::ModifierKeys::ctrlModifier : juce::ModifierKeys());
        // The press records the handle's position at that moment, whatever it was before.
        EXPECT_EQ (handle->dragStartY, c.startY);
        EXPECT_EQ (handle->getY(), c.endY);
        // Only y changes during a drag; x and height stay fixed.
        EXPECT_EQ (handle->getX(), 296);
        EXPECT_EQ (handle->getHeight(), 36);
        EXPECT_EQ (messages.take(), 1); // press and drag, coalesced
    }
}

// Every drag event carries the original press as its mouse-down position, so the handle's offset
// is measured from that press each time. Three steps of 10, 20 and 30 therefore end 30 pixels down
// at 269, not 60.
TEST (sliderVertical, DragMeasuresFromThePressNotFromTheLastStep)
{
    auto handle = intensityHandle();
    handle->setTopLeftPosition (296, 239);
    const juce::Point<float> press (10.0f, 18.0f);
    const auto mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    handle->mouseDown (mouseEvent (*handle, press, press, mods));
    for (float dy : { 10.0f, 20.0f, 30.0f })
        handle->mouseDrag (mouseEvent (*handle, press.translated (0.0f, dy), press, mods));
    EXPECT_EQ (handle->getY(), 269);
}

TEST (sliderVertical, DoubleClickReturnsToTheDefault)
{
    auto handle = intensityHandle();
    handle->setTopLeftPosition (300, 290);
    MessageCount messages (*handle);
    // A double click puts the handle back at homeX and at topY + (1 − default) × travel. That is
    // 173 + 0.5 × 132 = 239, even from x 300.
    handle->mouseDoubleClick (click (*handle, 5.0f, 5.0f, 2));
    EXPECT_EQ (handle->getPosition(), juce::Point<int> (296, 239));
    EXPECT_FLOAT_EQ (valueOf (*handle), 0.5f);
    EXPECT_EQ (messages.take(), 1);

    // An output gain handle: top 69, travel 52, default 0.5 -> 95.
    sliderVertical gain (picture ("editorImages", "limitdial"), picture ("editorImages", "limitdial_over"), 299, 69, 1, 1, 52, 0.5f);
    gain.mouseDoubleClick (click (gain, 5.0f, 5.0f, 2));
    EXPECT_EQ (gain.getY(), 95);
}
}
