// What the user's actions on the editor's controls write: the parameters
// (through the host, which records them) and the processor's editor settings.

#include "EditorTestSupport.h"

namespace
{
using namespace editortest;

// Each test starts with the editor open and with a log of the parameter writes that reach the host
// as (index, value) pairs in order; the tests check the last write per index and, where it
// matters, which indices were written at all.
class EditorActionsTest : public EditorTest
{
protected:
    void SetUp() override { open(); }

    /** The last value written to `index` through the host, or -1. */
    float lastWrite (int index) const
    {
        // Walks the log from newest to oldest, so a later write to the same index wins; -1 lies
        // outside the 0..1 values the tests expect, so a missing write fails the comparison.
        for (auto it = log.writes.rbegin(); it != log.writes.rend(); ++it)
            if (it->first == index)
                return it->second;
        return -1.0f;
    }

    /** Drags a handle by dy pixels, and lets the editor hear of it. */
    void dragHandle (sliderVertical& handle, float dy)
    {
        // The press lands at (5, 5) inside the handle and moves by dy; delivering the handle's
        // pending messages is what lets the editor hear of the move, and settle() runs before any
        // check reads the result.
        drag (handle, { 5.0f, 5.0f }, dy);
        handle.dispatchPendingMessages();
        settle();
    }

    ParameterLog log { processor };
};

TEST_F (EditorActionsTest, MovingAnIntensityHandleWritesItsBandAndShowsPercent)
{
    // Intensity handles travel 132 pixels, from y = 173 (value 1) to y = 305 (value 0). Dragging
    // 400 pixels up stops at the top, giving 1.0 and the readout "100".
    auto& handle = *editor->intensityHandles[3];
    dragHandle (handle, -400.0f);
    EXPECT_EQ (handle.getY(), 173);
    EXPECT_EQ (lastWrite (param::bandIntensity0 + 3), 1.0f);
    EXPECT_EQ (processor.getParameter (param::bandIntensity0 + 3), 1.0f);
    EXPECT_EQ (editor->intensityLabel->getText(), "100");

    // 33 pixels down is a quarter of the 132-pixel travel, so the value falls from 1.0 to 0.75.
    dragHandle (handle, 33.0f);
    EXPECT_EQ (lastWrite (param::bandIntensity0 + 3), 0.75f);
    EXPECT_EQ (editor->intensityLabel->getText(), "75");
    // No other band was written.
    for (const auto& [index, value] : log.writes)
        EXPECT_EQ (index, param::bandIntensity0 + 3);
}

TEST_F (EditorActionsTest, AClickOnTheStripUnderAHandleMovesItThere)
{
    struct Case { float y; int handleY; float value; const char* percent; };
    // The clicks at y = 10 and y = 150 move the handle to the two ends of its travel (173 and
    // 305), and the click at y = 81 moves it to the middle (239, value 0.5).
    const Case cases[] { { 81.0f, 239, 0.5f, "50" }, { 10.0f, 173, 1.0f, "100" }, { 150.0f, 305, 0.0f, "0" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.y);
        press (*editor->intensitySelectors[5], 5.0f, c.y);
        EXPECT_EQ (editor->intensityHandles[5]->getY(), c.handleY);
        EXPECT_EQ (lastWrite (param::bandIntensity0 + 5), c.value);
        EXPECT_EQ (editor->intensityLabel->getText(), c.percent);
    }
}

TEST_F (EditorActionsTest, MovingAnOutputGainHandleWritesItsBandAndShowsDecibels)
{
    auto& handle = *editor->outputGainHandles[0];
    dragHandle (handle, 400.0f);
    EXPECT_EQ (handle.getY(), 121);
    EXPECT_EQ (lastWrite (param::bandOutputGain0), 0.0f);
    EXPECT_EQ (editor->outputGainLabels[0]->getText(), "inf");

    // 52 pixels up is the full travel from the bottom, so the value goes from 0 to 1.
    dragHandle (handle, -52.0f);
    EXPECT_EQ (lastWrite (param::bandOutputGain0), 1.0f);
    EXPECT_EQ (editor->outputGainLabels[0]->getText(), "+6.0");
    // The readout of the intensity row is not touched.
    EXPECT_EQ (editor->intensityLabel->getText(), "50");
}

TEST_F (EditorActionsTest, SwitchesWriteOneOrZero)
{
    struct Case { imageButton* button; int parameter; };
    const Case cases[] {
        { editor->limiterButtons[0].get(), param::bandLimiterOn0 },
        { editor->limiterButtons[10].get(), param::bandLimiterOn0 + 10 },
        { editor->outputLimiterButton.get(), param::outputLimiterOn },
        { editor->modulationButton.get(), param::modulationOn },
        { editor->rightDelayButton.get(), param::rightDelayOn },
        { editor->stereoSynthButton.get(), param::stereoSynthOn },
    };
    // Each switch is pressed twice, so it is seen both turning on and turning off from whatever
    // state it opened in, and the value written must follow what the button shows.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameter);
        for (int pressNumber = 0; pressNumber < 2; ++pressNumber)
        {
            const bool wasOn = c.button->isOn;
            press (*c.button);
            EXPECT_NE (c.button->isOn, wasOn);
            EXPECT_EQ (lastWrite (c.parameter), c.button->isOn ? 1.0f : 0.0f);
            EXPECT_EQ (processor.getParameter (c.parameter), c.button->isOn ? 1.0f : 0.0f);
        }
    }
}

TEST_F (EditorActionsTest, DialsWriteTheirValue)
{
    struct Case { rotaryDial* dial; int parameter; };
    const Case cases[] {
        { editor->inputGainDial.get(), param::inputGain },
        { editor->outputGainDial.get(), param::outputGain },
        { editor->masterIntensityDial.get(), param::masterIntensity },
        { editor->bandReleaseDial.get(), param::bandLimiterRelease },
        { editor->modulationDepthDial.get(), param::modulationDepth },
        { editor->synthAngleDial.get(), param::stereoSynthAngle },
        { editor->synthMixDial.get(), param::stereoSynthMix },
    };
    // The value rises by 0.101 for each dial, from 0.224 to 0.830. Each dial therefore gets a
    // different value inside 0..1, and a write that lands on the wrong parameter shows up.
    float value = 0.123f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameter);
        value += 0.101f;
        // What a drag does: the library slider moves and tells the dial.
        c.dial->slider->setValue (value, juce::sendNotificationSync);
        c.dial->dispatchPendingMessages();
        settle();
        EXPECT_EQ (lastWrite (c.parameter), (float) c.dial->slider->getValue());
        EXPECT_NEAR (processor.getParameter (c.parameter), value, 0.0005f);
    }
}

TEST_F (EditorActionsTest, ModulationStyleButtonsAreARadioGroup)
{
    // Button k stands for style values 0, 0.5 and 1. The second press of button 1 checks that
    // pressing the chosen button keeps it chosen and writes the same value again.
    const float styles[] { 0.0f, 0.5f, 1.0f };
    for (int k : { 2, 0, 1, 1 })
    {
        SCOPED_TRACE (k);
        press (*editor->modStyleButtons[(size_t) k]);
        EXPECT_EQ (lastWrite (param::modulationStyle), styles[k]);
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ (editor->modStyleButtons[(size_t) other]->isOn, other == k);
    }
}

TEST_F (EditorActionsTest, TheProcessingSwitchFollowsItsPicture)
{
    ASSERT_TRUE (processor.processingEnabled);
    press (*editor->processingButton);
    EXPECT_FALSE (editor->processingButton->isOn);
    EXPECT_FALSE (processor.processingEnabled);

    // Two quick presses may reach the editor as one message: the state still
    // matches what the switch shows.
    auto& button = *editor->processingButton;
    // Both presses are made before any message is delivered. The switch toggles twice and shows
    // off, and once the pending message is delivered the processor must agree with it.
    button.mouseDown (click (button, 1, 1));
    button.mouseDown (click (button, 1, 1));
    button.dispatchPendingMessages();
    EXPECT_FALSE (button.isOn);
    EXPECT_FALSE (processor.processingEnabled);

    // No parameter stands for it.
    EXPECT_TRUE (log.writes.empty());
}

TEST_F (EditorActionsTest, SpectrumStyleButtonsChooseTheStyleAndItsRefreshRate)
{
    // The history style is spectrumStyle false with a 50 ms refresh; the curve style is true with
    // 44 ms.
    press (*editor->historyStyleButton);
    EXPECT_FALSE (processor.spectrumStyle);
    EXPECT_TRUE (editor->historyStyleButton->isOn);
    EXPECT_FALSE (editor->curveStyleButton->isOn);
    EXPECT_EQ (editor->spectrumDisplay->getTimerInterval(), 50);

    // A second press on the chosen style keeps it chosen.
    press (*editor->historyStyleButton);
    EXPECT_TRUE (editor->historyStyleButton->isOn);
    EXPECT_FALSE (processor.spectrumStyle);

    press (*editor->curveStyleButton);
    EXPECT_TRUE (processor.spectrumStyle);
    EXPECT_TRUE (editor->curveStyleButton->isOn);
    EXPECT_FALSE (editor->historyStyleButton->isOn);
    EXPECT_EQ (editor->spectrumDisplay->getTimerInterval(), 44);
    EXPECT_TRUE (log.writes.empty());
}

TEST_F (EditorActionsTest, OutputGainMemoryStoresAndRecallsTheRow)
{
    // Recall before any store brings every handle to the middle.
    dragHandle (*editor->outputGainHandles[4], -10.0f);
    // Both memories start at 0.5 for every band, so this recall writes 0.5 to all 11 bands and
    // puts each handle at mid-travel (y = 95).
    press (*editor->outputRecallButton);
    for (int band = 0; band < 11; ++band)
    {
        EXPECT_EQ (editor->outputGainHandles[(size_t) band]->getY(), 95);
        EXPECT_EQ (lastWrite (param::bandOutputGain0 + band), 0.5f);
        EXPECT_EQ (editor->outputGainLabels[(size_t) band]->getText(), "0.0");
    }

    // From y = 95, moving 26 pixels (half the travel) up reaches the top, value 1. Moving 13
    // pixels down reaches y = 108, value 0.25.
    dragHandle (*editor->outputGainHandles[1], -26.0f);   // to the top
    dragHandle (*editor->outputGainHandles[2], 13.0f);    // 0.25
    log.writes.clear();
    // Storing only copies the handle values into outputGainMemory; it writes nothing to the host.
    press (*editor->outputStoreButton);
    EXPECT_TRUE (log.writes.empty());
    EXPECT_EQ (editor->outputGainMemory[1], 1.0f);
    EXPECT_EQ (editor->outputGainMemory[2], 0.25f);

    dragHandle (*editor->outputGainHandles[1], 40.0f);
    dragHandle (*editor->outputGainHandles[2], -20.0f);
    // The drags made after the store are undone: the handles go back to y = 69 and y = 108, and
    // the stored values are written again.
    press (*editor->outputRecallButton);
    EXPECT_EQ (editor->outputGainHandles[1]->getY(), 69);
    EXPECT_EQ (editor->outputGainHandles[2]->getY(), 108);
    EXPECT_EQ (lastWrite (param::bandOutputGain0 + 1), 1.0f);
    EXPECT_EQ (lastWrite (param::bandOutputGain0 + 2), 0.25f);
    EXPECT_EQ (editor->outputGainLabels[1]->getText(), "+6.0");
    EXPECT_EQ (editor->outputGainLabels[2]->getText(), "-6.0");

    // The other row is not touched by any of this.
    for (const auto& [index, value] : log.writes)
        EXPECT_TRUE (index >= param::bandOutputGain0 && index < param::bandOutputGain0 + 11) << index;
}

TEST_F (EditorActionsTest, IntensityMemoryStoresAndRecallsWithoutTheReadout)
{
    // From the middle (y = 239), 66 pixels up is the top, value 1.
    dragHandle (*editor->intensityHandles[0], -66.0f);   // to the top: readout 100
    press (*editor->intensityStoreButton);
    EXPECT_EQ (editor->intensityMemory[0], 1.0f);
    // A band that was never dragged stores whatever value its handle has now.
    EXPECT_EQ (editor->intensityMemory[1], NuvoxAudioProcessorEditor::handleValue (*editor->intensityHandles[1]));

    // The full 132-pixel travel reaches the bottom, which leaves the readout at "0". Recall then
    // moves the handle back to the top without refreshing the readout.
    dragHandle (*editor->intensityHandles[0], 132.0f);  // to the bottom: readout 0
    log.writes.clear();
    press (*editor->intensityRecallButton);
    EXPECT_EQ (editor->intensityHandles[0]->getY(), 173);
    EXPECT_EQ (lastWrite (param::bandIntensity0), 1.0f);
    EXPECT_EQ (editor->intensityLabel->getText(), "0");
    // Only the upper bound is checked; it shows that no output gain write follows the intensity
    // recall.
    for (const auto& [index, value] : log.writes)
        EXPECT_LT (index, param::bandIntensity0 + 11);
}

TEST_F (EditorActionsTest, ResetsWriteTheMiddleOfTheirRowOnly)
{
    // Both drags run past the end of their travel: the intensity handle stops at the top and the
    // output handle at the bottom (y = 121).
    dragHandle (*editor->intensityHandles[6], -100.0f);
    dragHandle (*editor->outputGainHandles[6], 100.0f);

    log.writes.clear();
    press (*editor->intensityResetButton);
    for (int band = 0; band < 11; ++band)
    {
        EXPECT_EQ (lastWrite (param::bandIntensity0 + band), 0.5f);
        EXPECT_EQ (editor->intensityHandles[(size_t) band]->getY(), 239);
    }
    EXPECT_EQ (editor->intensityLabel->getText(), "50");
    // Exactly one write per band, so the reset writes nothing to the output gain row.
    EXPECT_EQ (log.writes.size(), 11u);
    EXPECT_EQ (editor->outputGainHandles[6]->getY(), 121);

    log.writes.clear();
    press (*editor->outputResetButton);
    for (int band = 0; band < 11; ++band)
    {
        EXPECT_EQ (lastWrite (param::bandOutputGain0 + band), 0.5f);
        EXPECT_EQ (editor->outputGainHandles[(size_t) band]->getY(), 95);
        EXPECT_EQ (editor->outputGainLabels[(size_t) band]->getText(), "0.0");
    }
    EXPECT_EQ (log.writes.size(), 11u);
}

} // namespace
