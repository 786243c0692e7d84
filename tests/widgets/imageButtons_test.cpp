// imageButton (a switch that flips on press) and imageToggleButton (a push button
// with a mouse-over picture).

#include "WidgetTestSupport.h"

#include "widgets/imageButton.h"
#include "widgets/imageToggleButton.h"

namespace
{
using namespace widgettest;

TEST (imageButton, EachPressFlipsThePictureAndReports)
{
    // The default-constructed button has no pictures, so the test assigns both public picture
    // fields directly.
    imageButton button;
    button.onImage = picture ("editorImages", "at_on");
    button.offImage = picture ("editorImages", "at_off");
    // render uses these bounds as the canvas size. The comparisons against the raw pictures can
    // therefore be 0 only if the bounds equal each picture's size.
    button.setBounds (0, 0, 19, 12);
    MessageCount messages (button);

    EXPECT_FALSE (button.isOn);
    EXPECT_EQ (maxDifference (render (button), button.offImage), 0);

    button.mouseDown (click (button, 5.0f, 5.0f));
    EXPECT_TRUE (button.isOn);
    EXPECT_EQ (maxDifference (render (button), button.onImage), 0);
    EXPECT_EQ (messages.take(), 1);

    // Two quick presses reach the owner as one message, the state back where it was.
    button.mouseDown (click (button, 5.0f, 5.0f));
    button.mouseDown (click (button, 5.0f, 5.0f));
    EXPECT_EQ (messages.take(), 1);
    EXPECT_TRUE (button.isOn);

    // Any mouse button flips it.
    button.mouseDown (mouseEvent (button, { 5.0f, 5.0f }, { 5.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (button.isOn);
}

TEST (imageButton, AMissingPictureShowsNothingButStillToggles)
{
    imageButton button;
    button.onImage = picture ("editorImages", "at_on");
    button.setBounds (0, 0, 19, 12);
    // Only onImage is set here, so the off state has no picture to draw.
    EXPECT_TRUE (isBlank (render (button)));  // off, and no off picture
    button.mouseDown (click (button, 1.0f, 1.0f));
    EXPECT_TRUE (button.isOn);
    EXPECT_FALSE (isBlank (render (button)));
}

TEST (imageToggleButton, ShowsTheOverPictureWhileTheMouseIsOverAndReportsPresses)
{
    // The constructor's first picture becomes normalImage and the second becomes overImage, as the
    // comparisons below show.
    imageToggleButton button (picture ("editorImages", "reset"), picture ("editorImages", "reset_over"));
    button.setBounds (0, 0, 31, 17);
    MessageCount messages (button);

    EXPECT_EQ (maxDifference (render (button), button.normalImage), 0);
    // Entering switches the picture, yet no change message is counted; only presses are reported.
    button.mouseEnter (click (button, 3.0f, 3.0f));
    EXPECT_TRUE (button.mouseIsOver);
    EXPECT_EQ (maxDifference (render (button), button.overImage), 0);
    EXPECT_EQ (messages.take(), 0);

    button.mouseDown (click (button, 3.0f, 3.0f));
    EXPECT_EQ (messages.take(), 1);
    EXPECT_TRUE (button.mouseIsOver);

    // x = 40 lies outside the 31-pixel width, and the exit clears mouseIsOver.
    button.mouseExit (click (button, 40.0f, 3.0f));
    EXPECT_FALSE (button.mouseIsOver);
    EXPECT_EQ (maxDifference (render (button), button.normalImage), 0);
}
}
