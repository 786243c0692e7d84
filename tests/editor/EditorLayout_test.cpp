// The window as it opens: its size, the panel shown, where every control sits
// (checked against the artwork's own layout), and the state each control
// starts in.

#include "EditorTestSupport.h"

#include "tools/artwork/Layout.h"

namespace
{
using namespace editortest;

juce::Rectangle<int> box (const layout::Box& b) { return { b.x, b.y, b.w, b.h }; }

/** The picture drawn at (0, 0) of a canvas the size of `area`, to compare with that area of a painting. */
int differenceInArea (const juce::Image& painting, juce::Rectangle<int> area, const juce::Image& picture, int pictureY = 0)
{
    const auto expected = drawnAt (picture, area.getWidth(), area.getHeight(), 0, -pictureY);
    return maxDifference (painting.getClippedImage (area).createCopy(), expected);
}

using EditorLayoutTest = EditorTest;

TEST_F (EditorLayoutTest, TheProcessorMakesThisEditorAtItsStoredSize)
{
    processor.uiWidth = 1010;
    processor.uiHeight = 850;
    std::unique_ptr<juce::AudioProcessorEditor> made (processor.createEditor());
    ASSERT_NE (dynamic_cast<NuvoxAudioProcessorEditor*> (made.get()), nullptr);
    EXPECT_EQ (made->getWidth(), 1010);
    EXPECT_EQ (made->getHeight(), 850);
    made.reset();

    // A size kept from elsewhere (a restored state) is the one the window takes.
    processor.uiWidth = 1100;
    processor.uiHeight = 900;
    EXPECT_EQ (open().getBounds(), juce::Rectangle<int> (0, 0, 1100, 900));
}

TEST_F (EditorLayoutTest, OpensWithTheSingleBandPanelOverItsBackground)
{
    auto& e = open();
    EXPECT_TRUE (e.compressorPanel->isVisible());
    EXPECT_FALSE (e.multibandPanel->isVisible());
    EXPECT_TRUE (e.singleBandVisible);
    EXPECT_FALSE (e.compressorModeButton->getToggleState());

    const auto single = picture ("backgroundImages", "singlebandback");
    const auto lower = picture ("backgroundImages", "botback");
    ASSERT_EQ (single.getHeight(), 187);
    auto painting = paintedBackground (e);
    EXPECT_EQ (differenceInArea (painting, { 0, 500, 1010, 187 }, single), 0);
    EXPECT_EQ (differenceInArea (painting, { 0, 687, 1010, 163 }, lower, 187), 0);

    // The mode button swaps the panels and uncovers the lower picture.
    e.compressorModeButton->setToggleState (true, juce::sendNotificationSync);   // as a click toggles it
    EXPECT_TRUE (e.compressorModeButton->getToggleState());
    EXPECT_FALSE (e.compressorPanel->isVisible());
    EXPECT_TRUE (e.multibandPanel->isVisible());
    EXPECT_FALSE (e.singleBandVisible);
    painting = paintedBackground (e);
    EXPECT_EQ (differenceInArea (painting, { 0, 500, 1010, 350 }, lower), 0);
    EXPECT_GT (maxDifference (single, lower.getClippedImage ({ 0, 0, 1010, 187 }).createCopy()), 0);
}

TEST_F (EditorLayoutTest, ControlsSitOnTheirPlacesInTheArtwork)
{
    auto& e = open();

    for (int band = 0; band < layout::numBands; ++band)
    {
        SCOPED_TRACE ("band " + juce::String (band));
        const auto b = (size_t) band;
        const int dx = layout::bandPitch * band;
        EXPECT_EQ (e.intensitySelectors[b]->getBounds(), box (layout::intensitySelector.moved (dx, 0)));
        EXPECT_EQ (e.intensityHandles[b]->homeX, layout::intensityHandle.x + dx);
        EXPECT_EQ (e.intensityHandles[b]->topY, layout::intensityHandle.y);
        EXPECT_EQ (e.intensityHandles[b]->travel, layout::intensityTravel);
        EXPECT_EQ (e.intensityHandles[b]->getBounds().getWidth(), layout::intensityHandle.w);
        EXPECT_EQ (e.intensityHandles[b]->getBounds().getHeight(), layout::intensityHandle.h);
        EXPECT_EQ (e.limiterButtons[b]->getBounds(), box (layout::limiterSwitch.moved (dx, 0)));
        EXPECT_EQ (e.outputGainHandles[b]->homeX, layout::outputGainHandle.x + dx);
        EXPECT_EQ (e.outputGainHandles[b]->topY, layout::outputGainHandle.y);
        EXPECT_EQ (e.outputGainHandles[b]->travel, layout::outputGainTravel);
        EXPECT_EQ (e.outputGainHandles[b]->getBounds().getWidth(), layout::outputGainHandle.w);
        EXPECT_EQ (e.outputGainLabels[b]->getBounds(), box (layout::outputGainLabel.moved (dx, 0)));
    }

    const std::pair<juce::Component*, layout::Box> placed[] {
        { e.intensityLabel.get(), layout::intensityReadout },
        { e.inputGainDial.get(), layout::inputGainDial },
        { e.outputGainDial.get(), layout::outputGainDial },
        { e.masterIntensityDial.get(), layout::masterIntensityDial },
        { e.outputLimiterButton.get(), layout::outputLimiter },
        { e.bandReleaseDial.get(), layout::bandReleaseDial },
        { e.processingButton.get(), layout::processing },
        { e.outputResetButton.get(), layout::outputReset },
        { e.outputStoreButton.get(), layout::outputStore },
        { e.outputRecallButton.get(), layout::outputRecall },
        { e.intensityResetButton.get(), layout::intensityReset },
        { e.intensityStoreButton.get(), layout::intensityStore },
        { e.intensityRecallButton.get(), layout::intensityRecall },
        { e.modulationButton.get(), layout::modulationSwitch },
        { e.modStyleButtons[0].get(), layout::modStyle[0] },
        { e.modStyleButtons[1].get(), layout::modStyle[1] },
        { e.modStyleButtons[2].get(), layout::modStyle[2] },
        { e.modulationDepthDial.get(), layout::modulationDepthDial },
        { e.rightDelayButton.get(), layout::rightDelaySwitch },
        { e.stereoSynthButton.get(), layout::stereoSynthSwitch },
        { e.synthAngleDial.get(), layout::synthAngleDial },
        { e.synthMixDial.get(), layout::synthMixDial },
        { e.morphTargetLabels[0].get(), layout::morphLabels[0] },
        { e.morphTargetLabels[1].get(), layout::morphLabels[1] },
        { e.curveStyleButton.get(), layout::curveStyle },
        { e.historyStyleButton.get(), layout::historyStyle },
        { e.spectrumDisplay.get(), layout::spectrum },
        { e.hueSlider.get(), layout::themeSliders[0] },
        { e.saturationSlider.get(), layout::themeSliders[1] },
        { e.brightnessSlider.get(), layout::themeSliders[2] },
        { e.themeResetButton.get(), layout::themeReset },
        { e.compressorModeButton.get(), layout::compressorMode },
        { e.compressorPanel.get(), layout::compressorPanel },
        { e.gatePanel.get(), layout::gatePanel },
        { e.limiterPanel.get(), layout::limiterPanel },
        { e.ditherPanel.get(), layout::ditherPanel },
        { e.bassPanel.get(), layout::bassPanel },
    };
    for (const auto& [component, place] : placed)
    {
        SCOPED_TRACE (component->getName() + " at " + box (place).toString());
        EXPECT_EQ (component->getBounds(), box (place));
    }

    for (int k = 0; k < korvane::numInternalLetters; ++k)
    {
        EXPECT_EQ (e.letterButtons[(size_t) k]->getBounds(), box (layout::letterKeys[k]));
        EXPECT_EQ (e.numberButtons[(size_t) k]->getBounds(), box (layout::numberKeys[k]));
    }

    // The clip lights line up with the band strip; band 0's light is drawn 4 pixels left of their component.
    EXPECT_EQ (e.clipIndicator->getBounds(), box (layout::clipIndicator));
    EXPECT_EQ (e.clipIndicator->getX() - 4, layout::clipLight.x);
    EXPECT_EQ (e.clipIndicator->getY(), layout::clipLight.y);
}

TEST_F (EditorLayoutTest, NothingOfTheBandStripSpillsPastItsWell)
{
    // Just outside the well round the clip lights, gain handles and limiter switches, on
    // either side, lies bare chassis: the same colour in every column of a row. On the
    // right that one column is all there is between the last band and the memory buttons
    // and their caption.
    const auto back = picture ("backgroundImages", "back2");
    const auto well = box (layout::outputWell);
    for (int y = well.getY(); y < well.getBottom(); ++y)
    {
        const auto chassis = back.getPixelAt (well.getX() - 1, y);
        for (const int x : { well.getX() - 2, well.getRight() })
            EXPECT_EQ (back.getPixelAt (x, y).getARGB(), chassis.getARGB()) << "at " << x << ", " << y;
    }

    // Band 10's limiter light stops short of the well's dark rim (its last column).
    const int lastBandX = layout::limiterSwitch.x + layout::bandPitch * (layout::numBands - 1);
    for (const char* name : { "limit_on", "limit_off" })
    {
        const auto light = picture ("editorImages", name);
        int rightmost = -1;
        for (int x = 0; x < light.getWidth(); ++x)
            for (int y = 0; y < light.getHeight(); ++y)
                if (light.getPixelAt (x, y).getAlpha() > 0)
                    rightmost = x;
        EXPECT_LT (lastBandX + rightmost, well.getRight() - 1) << name;
    }
}

TEST_F (EditorLayoutTest, MorphSelectorsFrameTheirLabels)
{
    auto& e = open();
    e.setVisible (true);   // a hidden component finds nothing under a point
    for (size_t m = 0; m < 2; ++m)
    {
        const auto label = e.morphTargetLabels[m]->getBounds();
        EXPECT_EQ (e.morphSelectors[m]->getBounds(), label.withTrimmedTop (-2).withTrimmedLeft (-1).withTrimmedRight (-1).withTrimmedBottom (-1));
        // It lies above its label and takes the clicks.
        EXPECT_EQ (e.getComponentAt (label.getCentre()), e.morphSelectors[m].get());
    }
}

TEST_F (EditorLayoutTest, DisplaysStackSoThatClicksReachTheBandStrip)
{
    auto& e = open();
    e.setVisible (true);
    // The gain reduction bars lie behind everything else.
    EXPECT_EQ (e.getChildComponent (0), static_cast<juce::Component*> (e.gainReductionMeter.get()));

    // The band level display lies over the strip but lets clicks through: to a
    // handle where one is, to the click strip below it elsewhere.
    const auto& handle = *e.intensityHandles[4];
    EXPECT_TRUE (e.bandPowerDisplay->getBounds().contains (handle.getBounds().getCentre()));
    EXPECT_EQ (e.getComponentAt (handle.getBounds().getCentre()), &handle);
    const auto strip = e.intensitySelectors[4]->getBounds();
    const auto belowHandle = juce::Point<int> (strip.getCentreX(), handle.getBottom() + 20);
    ASSERT_TRUE (strip.contains (belowHandle));
    EXPECT_EQ (e.getComponentAt (belowHandle), e.intensitySelectors[4].get());
}

TEST_F (EditorLayoutTest, HandlesStartAtTheirParameters)
{
    struct Case { float value; int intensityY; int outputGainY; const char* decibels; };
    const Case cases[] {
        { 1.0f, 173, 69, "+6.0" }, { 0.0f, 305, 121, "inf" }, { 0.5f, 239, 95, "0.0" }, { 0.25f, 272, 108, "-6.0" },
    };
    for (int band = 0; band < 4; ++band)
    {
        processor.setParameter (param::bandIntensity0 + band, cases[band].value);
        processor.setParameter (param::bandOutputGain0 + band, cases[band].value);
    }
    auto& e = open();

    for (int band = 0; band < 4; ++band)
    {
        SCOPED_TRACE (cases[band].value);
        const auto b = (size_t) band;
        EXPECT_EQ (e.intensityHandles[b]->getY(), cases[band].intensityY);
        EXPECT_EQ (e.outputGainHandles[b]->getY(), cases[band].outputGainY);
        EXPECT_EQ (e.outputGainLabels[b]->getText(), cases[band].decibels);
        EXPECT_EQ (NuvoxAudioProcessorEditor::handleValue (*e.intensityHandles[b]), cases[band].value);
    }
    // The percent readout starts at 50 whatever the handles say.
    EXPECT_EQ (e.intensityLabel->getText(), "50");
    for (size_t b = 0; b < 11; ++b)
    {
        EXPECT_EQ (e.intensityMemory[b], 0.5f);
        EXPECT_EQ (e.outputGainMemory[b], 0.5f);
    }
}

TEST_F (EditorLayoutTest, EachBandsGainBarReachesFromItsHandleToTheLimiterSwitch)
{
    processor.setParameter (param::bandOutputGain0 + 2, 0.5f);
    processor.setParameter (param::bandOutputGain0 + 3, 1.0f);
    auto& e = open();
    const auto painting = paintedBackground (e);

    const auto back = e.themedImages[korvane::themed::background];
    const auto covered = [&] (int x, int y) { return painting.getPixelAt (x, y) != back.getPixelAt (x, y); };

    // Band 2 at gain 0.5: from y = 109.5 down to 141, 4 pixels wide around x = 385.5.
    EXPECT_FALSE (covered (385, 107));
    for (int y = 111; y < 141; ++y)
        EXPECT_TRUE (covered (384, y) && covered (386, y)) << y;
    EXPECT_FALSE (covered (385, 143));
    EXPECT_FALSE (covered (381, 125));
    EXPECT_FALSE (covered (390, 125));
    // Band 3 at gain 1: from y = 84.
    EXPECT_FALSE (covered (425, 82));
    EXPECT_TRUE (covered (425, 86));
}

TEST_F (EditorLayoutTest, SwitchesAndStylesStartFromTheirValues)
{
    processor.setParameter (param::bandLimiterOn0 + 2, 0.3f);
    processor.setParameter (param::bandLimiterOn0 + 3, 0.0f);
    processor.setParameter (param::outputLimiterOn, 0.0f);
    processor.setParameter (param::modulationOn, 1.0f);
    processor.setParameter (param::modulationStyle, 0.5f);
    processor.setParameter (param::rightDelayOn, 1.0f);
    processor.setParameter (param::stereoSynthOn, 0.0f);
    processor.processingEnabled = false;
    processor.spectrumStyle = false;
    auto& e = open();

    EXPECT_TRUE (e.limiterButtons[2]->isOn);
    EXPECT_FALSE (e.limiterButtons[3]->isOn);
    EXPECT_FALSE (e.outputLimiterButton->isOn);
    EXPECT_TRUE (e.modulationButton->isOn);
    EXPECT_FALSE (e.modStyleButtons[0]->isOn);
    EXPECT_TRUE (e.modStyleButtons[1]->isOn);
    EXPECT_FALSE (e.modStyleButtons[2]->isOn);
    EXPECT_TRUE (e.rightDelayButton->isOn);
    EXPECT_FALSE (e.stereoSynthButton->isOn);
    EXPECT_FALSE (e.processingButton->isOn);
    EXPECT_FALSE (e.curveStyleButton->isOn);
    EXPECT_TRUE (e.historyStyleButton->isOn);

    // The stereo picture shows the right delay's state.
    const auto painting = paintedBackground (e);
    EXPECT_EQ (differenceInArea (painting, { 749, 202, 32, 21 }, e.themedImages[korvane::themed::stereoOn]), 0);

    // A style between the three lights none of them.
    processor.setParameter (param::modulationStyle, 0.25f);
    editor.reset();
    auto& other = open();
    for (const auto& button : other.modStyleButtons)
        EXPECT_FALSE (button->isOn);
}

TEST_F (EditorLayoutTest, DialsStartAtTheirParametersAndReturnToTheirDefaults)
{
    struct Case { int parameter; float value; const char* label; double defaultValue; };
    // In the order of the dials below. A dial at exactly 0.5 shows its value
    // too, not the "0.0" of a new dial.
    const Case cases[] {
        { param::inputGain, 0.7f, "8.94", 0.25 },       { param::outputGain, 0.5f, "6.02", 0.25 },
        { param::masterIntensity, 0.5f, "50", 1.0 },    { param::bandLimiterRelease, 0.3f, "15", 0.5 },
        { param::modulationDepth, 0.6f, "2.40", 0.25 }, { param::stereoSynthAngle, 0.75f, "22", 0.5 },
        { param::stereoSynthMix, 0.5f, "50", 0.1 },
    };
    for (const auto& c : cases)
        processor.setParameter (c.parameter, c.value);
    auto& e = open();

    rotaryDial* dials[] { e.inputGainDial.get(), e.outputGainDial.get(), e.masterIntensityDial.get(), e.bandReleaseDial.get(),
                          e.modulationDepthDial.get(), e.synthAngleDial.get(), e.synthMixDial.get() };
    ASSERT_EQ (std::size (dials), std::size (cases));

    for (size_t k = 0; k < std::size (dials); ++k)
    {
        SCOPED_TRACE (cases[k].parameter);
        EXPECT_FLOAT_EQ ((float) dials[k]->slider->getValue(), cases[k].value);
        EXPECT_EQ (dials[k]->label->getText(), cases[k].label);
        dials[k]->slider->mouseDoubleClick (click (*dials[k]->slider, 10, 10, 2));
        EXPECT_DOUBLE_EQ (dials[k]->slider->getValue(), cases[k].defaultValue);
    }
}

} // namespace
