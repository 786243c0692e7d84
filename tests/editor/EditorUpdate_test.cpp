// How host automation, program changes and restored states move the editor's
// controls: every control that differs follows, the rest stays as it is.

#include "EditorTestSupport.h"

#include "core/FactoryPrograms.h"
#include "core/ProcessorFixture.h"
#include "editor/ValueText.h"

namespace
{
using namespace editortest;

// Each test starts from an editor freshly opened on a default processor.
class EditorUpdateTest : public EditorTest
{
protected:
    void SetUp() override { open(); }

    /** The positions and readouts of the whole band strip. */
    std::vector<juce::String> bandStrip() const
    {
        // One string per band, holding the intensity handle's Y, the limiter state, the gain
        // handle's Y and the gain readout, so a whole strip can be compared in one expectation.
        std::vector<juce::String> state;
        for (size_t b = 0; b < 11; ++b)
            state.push_back (juce::String (editor->intensityHandles[b]->getY()) + " " + juce::String ((int) editor->limiterButtons[b]->isOn)
                             + " " + juce::String (editor->outputGainHandles[b]->getY()) + " " + editor->outputGainLabels[b]->getText());
        return state;
    }
};

TEST_F (EditorUpdateTest, AutomationMovesTheBandStripButNotThePercentReadout)
{
    // The percent readout keeps "50" while the band handle moves, so automating one band does not
    // retitle the shared label.
    hostSets (param::bandIntensity0 + 7, 1.0f);
    EXPECT_EQ (editor->intensityHandles[7]->getY(), 173);
    EXPECT_EQ (editor->intensityLabel->getText(), "50");

    // Any nonzero value counts as on: 0.2 lights the limiter and only 0.0 turns it off.
    hostSets (param::bandLimiterOn0 + 7, 0.2f);
    EXPECT_TRUE (editor->limiterButtons[7]->isOn);
    hostSets (param::bandLimiterOn0 + 7, 0.0f);
    EXPECT_FALSE (editor->limiterButtons[7]->isOn);

    hostSets (param::bandOutputGain0 + 7, 0.25f);
    // The gain handle stands at 69 plus the truncation of (1 − value) × 52; for 0.25 that is 69 +
    // 39 = 108.
    EXPECT_EQ (editor->outputGainHandles[7]->getY(), 108);
    EXPECT_EQ (editor->outputGainLabels[7]->getText(), "-6.0");
}

TEST_F (EditorUpdateTest, AGainNoPixelShowsExactlyStaysAtTheLowerPixelWithItsOwnReadout)
{
    hostSets (param::bandOutputGain0 + 2, 0.503f);
    // (1 − 0.503) × 52 = 25.84 truncates to 25: the handle stands at 94, a pixel above the middle...
    EXPECT_EQ (editor->outputGainHandles[2]->getY(), 69 + 25);
    EXPECT_EQ (editor->outputGainLabels[2]->getText(), "0.1");
    // ...and a refresh leaves it there, the readout still that of 0.503.
    const auto before = bandStrip();
    editor->updateParametersFromFilter();
    EXPECT_EQ (bandStrip(), before);
}

TEST_F (EditorUpdateTest, AGainThatLeavesTheHandleWhereItIsStillChangesTheReadout)
{
    // 0.503 puts the handle at 94; the value that pixel stands for exactly
    // moves no handle, but its readout is its own.
    hostSets (param::bandOutputGain0 + 2, 0.503f);
    // Reads back the value that the handle's pixel stands for, rather than the value that was set.
    const float atThePixel = NuvoxAudioProcessorEditor::handleValue (*editor->outputGainHandles[2]);
    // Precondition: if that value printed like 0.503, the test could not tell the two readouts
    // apart.
    ASSERT_NE (korvane::decibelText (atThePixel), "0.1");
    hostSets (param::bandOutputGain0 + 2, atThePixel);
    EXPECT_EQ (editor->outputGainHandles[2]->getY(), 69 + 25);
    EXPECT_EQ (editor->outputGainLabels[2]->getText(), korvane::decibelText (atThePixel));
}

TEST_F (EditorUpdateTest, DialsFollowTheirParameters)
{
    const std::pair<int, rotaryDial*> dials[] {
        { param::inputGain, editor->inputGainDial.get() },           { param::outputGain, editor->outputGainDial.get() },
        { param::masterIntensity, editor->masterIntensityDial.get() }, { param::bandLimiterRelease, editor->bandReleaseDial.get() },
        { param::modulationDepth, editor->modulationDepthDial.get() }, { param::stereoSynthAngle, editor->synthAngleDial.get() },
        { param::stereoSynthMix, editor->synthMixDial.get() },
    };
    // The log is created after the editor opened, so it records only writes caused by following
    // the host.
    ParameterLog log (processor);
    for (const auto& [parameter, dial] : dials)
    {
        SCOPED_TRACE (parameter);
        hostSets (parameter, 0.375f);
        EXPECT_EQ (dial->slider->getValue(), 0.375);
    }
    // 0.375 is shown as 38, so the percent readout rounds 37.5 up.
    EXPECT_EQ (editor->masterIntensityDial->label->getText(), "38");
    // Following the host echoes nothing back.
    EXPECT_TRUE (log.writes.empty());
}

TEST_F (EditorUpdateTest, SwitchesFollowTheirParameters)
{
    const std::pair<int, imageButton*> switches[] {
        { param::outputLimiterOn, editor->outputLimiterButton.get() }, { param::modulationOn, editor->modulationButton.get() },
        { param::stereoSynthOn, editor->stereoSynthButton.get() },     { param::rightDelayOn, editor->rightDelayButton.get() },
    };
    for (const auto& [parameter, button] : switches)
    {
        SCOPED_TRACE (parameter);
        // 0.6 is not an exact on value, yet it lights the switch, because any nonzero value counts
        // as on.
        hostSets (parameter, 0.6f);
        EXPECT_TRUE (button->isOn);
        hostSets (parameter, 0.0f);
        EXPECT_FALSE (button->isOn);
    }
}

TEST_F (EditorUpdateTest, OnlyTheThreeExactModulationStylesMoveTheButtons)
{
    hostSets (param::modulationStyle, 1.0f);
    EXPECT_TRUE (editor->modStyleButtons[2]->isOn);

    // 0.25 is none of the exact styles, so the buttons keep the lit state left by 1.0.
    hostSets (param::modulationStyle, 0.25f);
    EXPECT_FALSE (editor->modStyleButtons[0]->isOn);
    EXPECT_FALSE (editor->modStyleButtons[1]->isOn);
    EXPECT_TRUE (editor->modStyleButtons[2]->isOn);

    // 0.5 lights button 1 and clears the other two.
    hostSets (param::modulationStyle, 0.5f);
    EXPECT_FALSE (editor->modStyleButtons[0]->isOn);
    EXPECT_TRUE (editor->modStyleButtons[1]->isOn);
    EXPECT_FALSE (editor->modStyleButtons[2]->isOn);
}

TEST_F (EditorUpdateTest, TheStereoPictureFollowsTheRightDelay)
{
    const auto shown = [this]
    {
        // This rectangle is where the background paints the 32 × 21 stereo picture.
        return paintedBackground (*editor).getClippedImage ({ 749, 202, 32, 21 }).createCopy();
    };
    const auto on = drawnAt (editor->themedImages[korvane::themed::stereoOn], 32, 21, 0, 0);
    const auto off = drawnAt (editor->themedImages[korvane::themed::stereoOff], 32, 21, 0, 0);
    // Precondition: the on and off pictures must differ, or the expectations below would prove
    // nothing.
    ASSERT_GT (maxDifference (on, off), 0);

    hostSets (param::rightDelayOn, 1.0f);
    EXPECT_EQ (maxDifference (shown(), on), 0);
    // Written again while lit (no change message: the value is the same), and
    // refreshed anyway: nothing changes.
    hostSets (param::rightDelayOn, 1.0f);
    editor->updateParametersFromFilter();
    EXPECT_TRUE (editor->rightDelayButton->isOn);
    EXPECT_EQ (maxDifference (shown(), on), 0);

    hostSets (param::rightDelayOn, 0.0f);
    EXPECT_EQ (maxDifference (shown(), off), 0);
}

TEST_F (EditorUpdateTest, AProgramChangeMovesEveryControlThatDiffers)
{
    const auto& programs = korvane::factoryPrograms();
    // Ending on program 0 after 3 and 8 means every change moves the controls from another
    // program's values.
    for (int p : { 3, 8, 0 })
    {
        SCOPED_TRACE (p);
        processor.setCurrentProgram (p);
        settle();
        const auto& values = programs[(size_t) p].values;
        for (int band = 0; band < 11; ++band)
        {
            const auto b = (size_t) band;
            // The expected Y comes from the editor's own mapping, so the check is independent of
            // the handle's geometry.
            EXPECT_EQ (editor->intensityHandles[b]->getY(),
                       NuvoxAudioProcessorEditor::handleY (*editor->intensityHandles[b], values[(size_t) (param::bandIntensity0 + band)]));
            EXPECT_EQ (editor->limiterButtons[b]->isOn, values[(size_t) (param::bandLimiterOn0 + band)] != 0.0f);
            EXPECT_EQ (editor->outputGainLabels[b]->getText(),
                       korvane::decibelText (values[(size_t) (param::bandOutputGain0 + band)]));
        }
        EXPECT_FLOAT_EQ ((float) editor->masterIntensityDial->slider->getValue(), values[param::masterIntensity]);
        EXPECT_EQ (editor->outputLimiterButton->isOn, values[param::outputLimiterOn] != 0.0f);
        const int letter = korvane::internalProgramIndex (values[param::internalProgramLetter]);
        // Exactly one letter button, the one for the stored index, may be lit.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (editor->letterButtons[(size_t) k]->isOn, k == letter);
    }
}

TEST_F (EditorUpdateTest, ARestoredStateMovesTheControlsAndTheWindow)
{
    NuvoxAudioProcessor other;
    other.setParameter (param::bandIntensity0, 0.0f);
    other.setParameter (param::inputGain, 0.8f);
    other.setParameter (param::modulationOn, 1.0f);
    other.setParameter (param::internalProgramLetter, 0.3f);
    other.setParameter (param::internalProgramNumber, 0.6f);
    other.uiWidth = 1020;
    other.uiHeight = 860;
    // The state is saved from a separate processor, so each value arrives through the restore
    // alone.
    const auto state = saveState (other);

    restoreState (processor, state);
    settle();
    // Band intensity 0 puts the handle at its lowest position, 305.
    EXPECT_EQ (editor->intensityHandles[0]->getY(), 305);
    EXPECT_FLOAT_EQ ((float) editor->inputGainDial->slider->getValue(), 0.8f);
    EXPECT_TRUE (editor->modulationButton->isOn);
    EXPECT_TRUE (editor->letterButtons[3]->isOn);
    EXPECT_TRUE (editor->numberButtons[6]->isOn);
    // Letter 0.3 gives index 3 (D), and number 0.6 gives index 6, which is shown as the digit 7.
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "D7");
    // The restored state carries the window size, and the editor resizes to 1020 × 860.
    EXPECT_EQ (editor->getWidth(), 1020);
    EXPECT_EQ (editor->getHeight(), 860);
}

TEST_F (EditorUpdateTest, EveryBlockPanelFollowsShownOrNot)
{
    // The multiband panel is hidden, yet its dial below must still follow its parameter.
    ASSERT_FALSE (editor->multibandPanel->isVisible());
    const std::pair<int, rotaryDial*> dials[] {
        { param::compAttack, editor->compressorPanel->attackDial.get() },
        { param::gateThreshold, editor->gatePanel->thresholdDial.get() },
        { param::limiterRelease, editor->limiterPanel->releaseDial.get() },
        { param::ditherOffset, editor->ditherPanel->offsetDial.get() },
        { param::mbLowDrive, editor->multibandPanel->lowDriveDial.get() },
        { param::bassAmount, editor->bassPanel->amountDial.get() },
    };
    for (const auto& [parameter, dial] : dials)
    {
        SCOPED_TRACE (parameter);
        hostSets (parameter, 0.625f);
        EXPECT_EQ (dial->slider->getValue(), 0.625);
    }
    // The bass mode button has its own mapping from the parameter; 0.2 must select position 2.
    hostSets (param::bassMode, 0.2f);
    EXPECT_EQ (editor->bassPanel->modeButton->selection, 2);
}

TEST_F (EditorUpdateTest, ARefreshWithNothingChangedMovesNothingAndWritesNothing)
{
    ParameterLog log (processor);
    const auto strip = bandStrip();
    const auto dialValue = editor->synthAngleDial->slider->getValue();
    // Two refreshes in a row guard against a first refresh leaving something for the second one to
    // move.
    editor->updateParametersFromFilter();
    editor->updateParametersFromFilter();
    EXPECT_EQ (bandStrip(), strip);
    EXPECT_EQ (editor->synthAngleDial->slider->getValue(), dialValue);
    EXPECT_TRUE (log.writes.empty());
}

} // namespace
