// The three-band compressor panel on a real processor: construction, user
// moves, the crossover thumbs, the switches and the refresh.

#include "PanelTestSupport.h"

#include "widgets/multibandCompUI.h"

namespace
{
using namespace paneltest;
using namespace widgettest;
namespace param = korvane::param;

// Fixture for the three-band compressor panel; text gives multibandBlock's string for a block
// index and a value.
class MultibandPanel : public PanelTest
{
protected:
    std::unique_ptr<multibandCompUI> build()
    {
        auto panel = std::make_unique<multibandCompUI> (processor.get());
        // The children's bounds checked below are relative to this 1010 by 185 area.
        panel->setBounds (0, 500, 1010, 185);
        return panel;
    }

    static juce::String text (int blockIndex, double value) { return blockText<multibandBlock> (blockIndex, (float) value); }

    // This file's own row type holds the dial, the label its text appears in, its parameter index
    // and the multibandBlock index that formats it.
    struct DialRow
    {
        rotaryDial* dial;
        juce::Label* label;
        int parameter;
        int blockIndex;
    };

    static std::vector<DialRow> dialRows (multibandCompUI& p)
    {
        // Five dials show their text in their own label, while the mix dial's text goes to
        // mixLabel beside it.
        return { { p.lowDriveDial.get(), p.lowDriveDial->label.get(), param::mbLowDrive, multibandBlock::lowThreshold },
                 { p.midDriveDial.get(), p.midDriveDial->label.get(), param::mbMidDrive, multibandBlock::midThreshold },
                 { p.highDriveDial.get(), p.highDriveDial->label.get(), param::mbHighDrive, multibandBlock::highThreshold },
                 { p.attackDial.get(), p.attackDial->label.get(), param::mbAttack, multibandBlock::attackIndex },
                 { p.releaseDial.get(), p.releaseDial->label.get(), param::mbRelease, multibandBlock::releaseIndex },
                 { p.mixDial.get(), p.mixLabel.get(), param::mbMix, multibandBlock::mixIndex } };
    }
};

TEST_F (MultibandPanel, BuildsEachControlAtItsParameterWithTheBlocksText)
{
    set ({ { param::mbLowDrive, 0.1234f }, { param::mbMidDrive, 0.5f }, { param::mbHighDrive, 0.9f }, { param::mbAttack, 0.3f },
           { param::mbRelease, 0.7f }, { param::mbMix, 0.555f }, { param::mbLowGain, 0.25f }, { param::mbMidGain, 0.6f },
           { param::mbHighGain, 0.75f }, { param::mbLowCrossover, 0.3f }, { param::mbHighCrossover, 0.8f } });
    // The log is made after the values are set, so only writes made while building would show.
    ParameterLog log (*processor);
    auto panel = build();

    for (const auto& row : dialRows (*panel))
    {
        SCOPED_TRACE (row.parameter);
        // The tolerance of 0.0051 covers the mix dial, which holds 0.555 as 0.55 or 0.56 at its
        // 0.01 step, about 0.005 away.
        EXPECT_NEAR (row.dial->slider->getValue(), processor->getParameter (row.parameter), 0.0051);
        // The mix label is made from the parameter's 0.555, not from the dial's rounded value.
        EXPECT_EQ (row.label->getText(), text (row.blockIndex, row.dial == panel->mixDial.get() ? 0.555 : row.dial->slider->getValue()));
    }
    // The drive dial rounds to 0.001, so 0.1234 is held as 0.123.
    EXPECT_DOUBLE_EQ (panel->lowDriveDial->slider->getValue(), 0.123);
    // These three dials show their own labels, unlike the mix dial.
    for (auto* dial : { panel->lowDriveDial.get(), panel->attackDial.get(), panel->releaseDial.get() })
        EXPECT_TRUE (dial->label->isVisible());

    // The mix dial's text is that of its 0.001 step; then it moves in steps of the float 0.01.
    EXPECT_FALSE (panel->mixDial->label->isVisible());
    EXPECT_EQ (panel->mixDial->slider->getInterval(), (double) 0.01f);
    // 55.5 is 0.555 times 100.
    EXPECT_EQ (panel->mixLabel->getText(), "55.5");

    EXPECT_DOUBLE_EQ (panel->lowGainSlider->getValue(), 0.25);
    EXPECT_DOUBLE_EQ (panel->midGainSlider->getValue(), 0.6);
    EXPECT_DOUBLE_EQ (panel->highGainSlider->getValue(), 0.75);
    // By 40 x value - 20, the three gains read -10.0, 4.0 and 10.0, so the shared label's 0.0 at
    // build time is none of them.
    EXPECT_EQ (panel->gainLabel->getText(), "0.0");

    // One two-value slider holds both crossovers, the low one as its minimum and the high one as
    // its maximum.
    EXPECT_DOUBLE_EQ (panel->crossoverSlider->getMinValue(), 0.3);
    EXPECT_DOUBLE_EQ (panel->crossoverSlider->getMaxValue(), 0.8);
    // Each crossover has its own label, formatted from the block's split indices.
    EXPECT_EQ (panel->lowCrossoverLabel->getText(), text (multibandBlock::lowSplitIndex, 0.3));
    EXPECT_EQ (panel->highCrossoverLabel->getText(), text (multibandBlock::highSplitIndex, 0.8));

    // Building the whole panel writes nothing.
    EXPECT_TRUE (log.writes.empty());
}

TEST_F (MultibandPanel, ChildrenSitWhereTheyBelong)
{
    auto panel = build();
    EXPECT_EQ (panel->lowDriveDial->getBounds(), juce::Rectangle<int> (122, 82, 77, 77));
    EXPECT_EQ (panel->releaseDial->getBounds(), juce::Rectangle<int> (486, 77, 77, 77));
    EXPECT_EQ (panel->mixDial->getBounds(), juce::Rectangle<int> (793, 30, 100, 100));
    // The crossover slider spans 364 by 34, so a y of 17 in the drag test is its middle.
    EXPECT_EQ (panel->crossoverSlider->getBounds(), juce::Rectangle<int> (158, 38, 364, 34));
    EXPECT_EQ (panel->highGainSlider->getBounds(), juce::Rectangle<int> (604, 110, 112, 18));
    EXPECT_EQ (panel->bypassButton->getBounds(), juce::Rectangle<int> (528, 30, 60, 60));
    EXPECT_EQ (panel->positionButton->getBounds(), juce::Rectangle<int> (722, 34, 47, 120));
    EXPECT_EQ (panel->gainLabel->getBounds(), juce::Rectangle<int> (608, 38, 38, 14));
    EXPECT_EQ (panel->crossoverSlider->getSliderStyle(), juce::Slider::TwoValueHorizontal);
    EXPECT_EQ (panel->gainLabel->getJustificationType(), juce::Justification::centredLeft);
    EXPECT_FLOAT_EQ (panel->gainLabel->getFont().getHeight(), 13.0f);
}

TEST_F (MultibandPanel, TurningADialWritesItsParameterAndShowsTheBlocksText)
{
    auto panel = build();
    ParameterLog log (*processor);
    for (const auto& row : dialRows (*panel))
    {
        SCOPED_TRACE (row.parameter);
        log.writes.clear();
        // The log is cleared per row, so a dial that wrote twice, or wrote another dial's
        // parameter, fails.
        turn (*row.dial, 0.42);
        ASSERT_EQ (log.writes.size(), 1u);
        EXPECT_EQ (log.writes[0], std::make_pair (row.parameter, 0.42f));
        EXPECT_EQ (row.label->getText(), text (row.blockIndex, 0.42));
    }
}

TEST_F (MultibandPanel, AGainSliderShowsItsBandInTheSharedLabelWhichARefreshKeeps)
{
    auto panel = build();
    ParameterLog log (*processor);
    // sendNotificationSync runs the slider's listener at once, so the write and the label change
    // happen before the next line.
    panel->midGainSlider->setValue (0.8, juce::sendNotificationSync);
    ASSERT_EQ (log.writes.size(), 1u);
    EXPECT_EQ (log.writes[0], std::make_pair (param::mbMidGain, 0.8f));
    EXPECT_EQ (panel->gainLabel->getText(), "12.0");   // 40 x 0.8 - 20 dB
    EXPECT_EQ (panel->gainLabel->getText(), text (multibandBlock::midOutput, 0.8));

    // Moving another band puts that band's text in the same label.
    panel->lowGainSlider->setValue (0.3, juce::sendNotificationSync);
    EXPECT_EQ (panel->gainLabel->getText(), text (multibandBlock::lowOutput, 0.3));

    auto values = parameters();
    values[param::mbLowGain] = 0.9f;
    values[param::mbHighGain] = 0.1f;
    log.writes.clear();
    panel->UpdateParamsFromFilter (values.data());
    // The refresh moves the gain sliders, but the label keeps the text of the band last moved by
    // hand.
    EXPECT_EQ (panel->gainLabel->getText(), text (multibandBlock::lowOutput, 0.3));
    EXPECT_DOUBLE_EQ (panel->lowGainSlider->getValue(), 0.9);
    EXPECT_DOUBLE_EQ (panel->highGainSlider->getValue(), 0.1);
    EXPECT_TRUE (log.writes.empty());
}

TEST_F (MultibandPanel, DraggingTheLowThumbPastTheHighOnePushesItAndSendsBoth)
{
    set ({ { param::mbLowCrossover, 0.2f }, { param::mbHighCrossover, 0.5f } });
    auto panel = build();
    auto& slider = *panel->crossoverSlider;
    ParameterLog log (*processor);

    // The low thumb sits a fifth of the way along the track; drag it to near the right end.
    const float lowX = (float) slider.getPositionOfValue (0.2);
    const float endX = (float) slider.getPositionOfValue (0.9);
    // 17 is half the slider's 34-pixel height.
    const float y = 17.0f;
    // The left button is held, as in a real drag.
    const auto mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // Pressing at the low thumb's own x makes the drag move that thumb.
    slider.mouseDown (mouseEvent (slider, { lowX, y }, { lowX, y }, mods));
    slider.mouseDrag (mouseEvent (slider, { endX, y }, { lowX, y }, mods));
    slider.mouseUp (mouseEvent (slider, { endX, y }, { lowX, y }, mods));
    // The checks follow deliverMessages, so anything the drag leaves queued is handled first.
    deliverMessages();

    // The tolerance of 0.006 lets the drag's end land near 0.9 rather than exactly on it.
    EXPECT_NEAR (slider.getMinValue(), 0.9, 0.006);
    // The high thumb, at 0.5 before the drag, is pushed up to equal the low one.
    EXPECT_EQ (slider.getMaxValue(), slider.getMinValue());
    // A drag may write several times; only the last two writes, low then high, must carry the
    // final values.
    ASSERT_GE (log.writes.size(), 2u);
    const auto last = log.writes.size() - 1;
    EXPECT_EQ (log.writes[last - 1], std::make_pair (param::mbLowCrossover, (float) slider.getMinValue()));
    EXPECT_EQ (log.writes[last], std::make_pair (param::mbHighCrossover, (float) slider.getMaxValue()));
    EXPECT_EQ (panel->lowCrossoverLabel->getText(), text (multibandBlock::lowSplitIndex, slider.getMinValue()));
    EXPECT_EQ (panel->highCrossoverLabel->getText(), text (multibandBlock::highSplitIndex, slider.getMaxValue()));
}

TEST_F (MultibandPanel, MovingOneCrossoverSendsBoth)
{
    auto panel = build();
    ParameterLog log (*processor);
    const float high = (float) panel->crossoverSlider->getMaxValue();
    // Moving only the low crossover still writes both, the high one at its unchanged value.
    panel->crossoverSlider->setMinValue (0.35, juce::sendNotificationSync);
    ASSERT_EQ (log.writes.size(), 2u);
    EXPECT_EQ (log.writes[0], std::make_pair (param::mbLowCrossover, 0.35f));
    EXPECT_EQ (log.writes[1], std::make_pair (param::mbHighCrossover, high));
}

TEST_F (MultibandPanel, RefreshMovesEverythingSilentlyAndLetsThePushedCrossoverFollow)
{
    auto panel = build();
    auto values = parameters();
    values[param::mbLowDrive] = 0.77f;
    values[param::mbMix] = 0.333f;
    values[param::mbLowCrossover] = 0.6f;
    values[param::mbHighCrossover] = 0.4f;   // crossed: the high value pushes the low one down

    ParameterLog log (*processor);
    MessageCount driveMessages (*panel->lowDriveDial);
    // Counts the messages the low drive dial sends, which the refresh must not produce.
    panel->UpdateParamsFromFilter (values.data());
    EXPECT_TRUE (log.writes.empty());
    EXPECT_EQ (driveMessages.take(), 0);

    EXPECT_DOUBLE_EQ (panel->lowDriveDial->slider->getValue(), 0.77);
    EXPECT_EQ (panel->lowDriveDial->label->getText(), text (multibandBlock::lowThreshold, 0.77));
    EXPECT_EQ (panel->mixLabel->getText(), text (multibandBlock::mixIndex, 0.333f));
    // 0.333 at the 0.01 step becomes 0.33, while the label above is made from 0.333.
    EXPECT_NEAR (panel->mixDial->slider->getValue(), 0.33, 1e-7);
    // Trace: low is set to 0.6, then high is set to 0.4 below it, so the low thumb follows down to
    // 0.4 and both read 0.4.
    EXPECT_DOUBLE_EQ (panel->crossoverSlider->getMinValue(), 0.4);
    EXPECT_DOUBLE_EQ (panel->crossoverSlider->getMaxValue(), 0.4);
    // The texts are those of the parameters, not of the pushed thumbs.
    EXPECT_EQ (panel->lowCrossoverLabel->getText(), text (multibandBlock::lowSplitIndex, 0.6));
    EXPECT_EQ (panel->highCrossoverLabel->getText(), text (multibandBlock::highSplitIndex, 0.4));
}

TEST_F (MultibandPanel, SwitchesStartOnBelowOneHalfButRefreshOnAtOneHalf)
{
    // Building turns a switch on only below 0.5, while a refresh also turns it on at exactly 0.5;
    // the cases sit either side of that.
    struct Case { float value; bool onWhenBuilt; bool onWhenRefreshed; };
    for (const auto& c : { Case { 0.0f, true, true }, Case { 0.49f, true, true }, Case { 0.5f, false, true },
                           Case { 0.51f, false, false }, Case { 1.0f, false, false } })
    {
        SCOPED_TRACE (c.value);
        // Both switches get the same value.
        set ({ { param::mbBypass, c.value }, { param::mbBeforeSplit, c.value } });
        auto panel = build();
        EXPECT_EQ (panel->bypassButton->getToggleState(), c.onWhenBuilt);
        EXPECT_EQ (panel->positionButton->getToggleState(), c.onWhenBuilt);

        // Each switch is first set opposite to its expected refresh state, so the refresh must set
        // it.
        panel->bypassButton->setToggleState (! c.onWhenRefreshed, juce::dontSendNotification);
        panel->positionButton->setToggleState (! c.onWhenRefreshed, juce::dontSendNotification);
        // The log is created after the build, so it covers only the refresh.
        ParameterLog log (*processor);
        panel->UpdateParamsFromFilter (parameters().data());
        EXPECT_EQ (panel->bypassButton->getToggleState(), c.onWhenRefreshed);
        EXPECT_EQ (panel->positionButton->getToggleState(), c.onWhenRefreshed);
        EXPECT_TRUE (log.writes.empty());
    }
}

TEST_F (MultibandPanel, ClickingTheSwitchesWritesTheirParametersInverted)
{
    set ({ { param::mbBypass, 1.0f }, { param::mbBeforeSplit, 0.0f } });
    auto panel = build();
    ParameterLog log (*processor);

    toggle (*panel->bypassButton);                         // now on: the compressor runs
    toggle (*panel->positionButton);                       // now off: ahead of the split
    toggle (*panel->bypassButton);
    // Both switches write inverted values: bypass on writes 0, and position toggled off writes 1
    // to mbBeforeSplit.
    const std::vector<std::pair<int, float>> expected { { param::mbBypass, 0.0f }, { param::mbBeforeSplit, 1.0f }, { param::mbBypass, 1.0f } };
    EXPECT_EQ (log.writes, expected);
}

TEST_F (MultibandPanel, AnOnSwitchShowsItsOnPicture)
{
    // Bypass at 0 builds the switch on, so the first render shows the on state.
    set ({ { param::mbBypass, 0.0f } });
    auto panel = build();
    auto onPicture = render (*panel->bypassButton);
    toggle (*panel->bypassButton);
    auto offPicture = render (*panel->bypassButton);
    // 39 x 55 pictures scaled into the 60 x 60 button with their proportions kept.
    const auto on = picture ("panelImages", "comp_on").rescaled (43, 60), off = picture ("panelImages", "comp_off").rescaled (43, 60);
    // The 43-wide picture sits in the 60-wide button at (60 - 43) / 2 = 8.5, taken as 8.
    const auto shownOn = onPicture.getClippedImage ({ 8, 0, 43, 60 }), shownOff = offPicture.getClippedImage ({ 8, 0, 43, 60 });
    // The test uses mean difference rather than an exact match: each render need only be nearer
    // its own picture than the other one.
    EXPECT_LT (meanDifference (shownOn, on), meanDifference (shownOn, off));
    EXPECT_LT (meanDifference (shownOff, off), meanDifference (shownOff, on));
}
}
