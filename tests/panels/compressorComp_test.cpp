// The single-band compressor panel on a real processor: what it shows when
// built, what a user's move writes and shows, and what a refresh changes.

#include "PanelTestSupport.h"

#include "widgets/compressorComp.h"

#include <cmath>

namespace
{
using namespace paneltest;
using namespace widgettest;
namespace param = korvane::param;

// Each test builds the panel at its place in the window, so the child bounds checked below are
// relative to that place.
class CompressorPanel : public PanelTest
{
protected:
    std::unique_ptr<compressorComp> build()
    {
        auto panel = std::make_unique<compressorComp> (processor.get());
        panel->setBounds (0, 500, 1010, 187);
        return panel;
    }

    // This is the reference text: a fresh dynamicsBlock at 44100 Hz, given only this one value.
    // The panel's labels must match it.
    static std::string text (int blockIndex, double value) { return blockText<dynamicsBlock> (blockIndex, (float) value); }
};

// No set() call is made here, so the panel shows the processor's factory values. For example,
// ratio 0.4 reads "1.54".
TEST_F (CompressorPanel, FactoryValuesOpenAsDocumented)
{
    auto panel = build();
    // These are exact double comparisons, so the factory values must sit exactly on the controls'
    // steps.
    EXPECT_EQ (panel->attackDial->slider->getValue(), 0.18);
    EXPECT_EQ (panel->ratioDial->slider->getValue(), 0.4);
    EXPECT_EQ (panel->thresholdSlider->getValue(), 1.0);
    EXPECT_EQ (panel->mixDial->slider->getValue(), 1.0);
    EXPECT_EQ (panel->mixLabel->getText(), "100");
    EXPECT_EQ (panel->thresholdLabel->getText(), "0");
    EXPECT_EQ (panel->ratioLabel->getText(), "1.54");
}

TEST_F (CompressorPanel, BuildsEachControlAtItsParameterWithTheBlocksText)
{
    set ({ { param::compAttack, 0.3123f }, { param::compRelease, 0.62f }, { param::compRatio, 0.45f },
           { param::compThreshold, 0.537f }, { param::compOutput, 0.537f }, { param::compMix, 0.8f } });
    // The log starts before the build so that any write made while the panel is being constructed
    // would be recorded.
    ParameterLog log (*processor);
    auto panel = build();

    // Dials keep 0.001 steps, the sliders 0.01 steps: the block's text is that of the control's value.
    struct Row { rotaryDial* dial; juce::Label* label; int blockIndex; double expected; };
    // The stored 0.3123 snaps to 0.312 on the dial's 0.001 step. The label text is the block's
    // text for the snapped value, not for the stored one.
    for (const auto& row : { Row { panel->attackDial.get(), panel->attackLabel.get(), dynamicsBlock::attack, 0.312 },
                             Row { panel->releaseDial.get(), panel->releaseLabel.get(), dynamicsBlock::release, 0.62 },
                             Row { panel->ratioDial.get(), panel->ratioLabel.get(), dynamicsBlock::ratio, 0.45 } })
    {
        SCOPED_TRACE (row.blockIndex);
        EXPECT_DOUBLE_EQ (row.dial->slider->getValue(), row.expected);
        EXPECT_EQ (row.label->getText(), juce::String (text (row.blockIndex, row.expected)));
        // Each dial's own small label mirrors the panel's label for it.
        EXPECT_EQ (row.dial->label->getText(), row.label->getText());
        EXPECT_TRUE (row.dial->label->isVisible());
    }
    // The stored 0.537 snaps to 0.54 on the slider's 0.01 step.
    EXPECT_DOUBLE_EQ (panel->thresholdSlider->getValue(), 0.54);
    EXPECT_EQ (panel->thresholdLabel->getText(), juce::String (text (dynamicsBlock::threshold, 0.54)));
    EXPECT_DOUBLE_EQ (panel->outputSlider->getValue(), 0.54);
    EXPECT_EQ (panel->outputLabel->getText(), "4");   // (0.54 - 0.5) x 100, where 0.537 would give 3

    EXPECT_DOUBLE_EQ (panel->mixDial->slider->getValue(), 0.8);
    EXPECT_EQ (panel->mixLabel->getText(), "80");
    // Mix shows its value only in the panel's label: 0.8 reads "80". The dial's own label stays
    // hidden.
    EXPECT_FALSE (panel->mixDial->label->isVisible());

    EXPECT_TRUE (log.writes.empty()) << "building a panel writes no parameter";
}

TEST_F (CompressorPanel, ChildrenSitWhereTheyBelong)
{
    auto panel = build();
    EXPECT_EQ (panel->attackDial->getBounds(), juce::Rectangle<int> (130, 54, 77, 77));
    EXPECT_EQ (panel->releaseDial->getBounds(), juce::Rectangle<int> (482, 54, 77, 77));
    EXPECT_EQ (panel->ratioDial->getBounds(), juce::Rectangle<int> (302, 54, 77, 77));
    EXPECT_EQ (panel->mixDial->getBounds(), juce::Rectangle<int> (790, 28, 100, 100));
    EXPECT_EQ (panel->thresholdSlider->getBounds(), juce::Rectangle<int> (594, 20, 22, 110));
    EXPECT_EQ (panel->outputSlider->getBounds(), juce::Rectangle<int> (664, 20, 22, 110));
    EXPECT_EQ (panel->attackLabel->getBounds(), juce::Rectangle<int> (150, 34, 40, 16));
    EXPECT_EQ (panel->ratioLabel->getBounds(), juce::Rectangle<int> (238, 138, 40, 16));
    EXPECT_EQ (panel->mixLabel->getBounds(), juce::Rectangle<int> (820, 128, 40, 16));

    // The ratio label is gainsboro while the attack label is black, so label colours differ from
    // one control to another.
    EXPECT_EQ (panel->ratioLabel->findColour (juce::Label::textColourId), juce::Colours::gainsboro);
    EXPECT_EQ (panel->attackLabel->findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_FLOAT_EQ (panel->attackLabel->getFont().getHeight(), 14.3f);
    EXPECT_FLOAT_EQ (panel->attackDial->label->getFont().getHeight(), 9.0f);
    EXPECT_EQ (panel->thresholdSlider->getInterval(), 0.01);
    EXPECT_EQ (panel->thresholdSlider->getSliderStyle(), juce::Slider::LinearVertical);
}

TEST_F (CompressorPanel, MovingAControlWritesItsParameterAndShowsTheBlocksText)
{
    auto panel = build();
    ParameterLog log (*processor);

    struct Dial { rotaryDial* dial; juce::Label* label; int parameter; int blockIndex; };
    for (const auto& d : { Dial { panel->attackDial.get(), panel->attackLabel.get(), param::compAttack, dynamicsBlock::attack },
                           Dial { panel->releaseDial.get(), panel->releaseLabel.get(), param::compRelease, dynamicsBlock::release },
                           Dial { panel->ratioDial.get(), panel->ratioLabel.get(), param::compRatio, dynamicsBlock::ratio },
                           Dial { panel->mixDial.get(), panel->mixLabel.get(), param::compMix, dynamicsBlock::mix } })
    {
        SCOPED_TRACE (d.parameter);
        // The log is cleared on each pass, so the size check counts only the write made by the
        // current dial.
        log.writes.clear();
        // 0.733 lies on the dial's 0.001 step, so the value written equals 0.733f exactly.
        turn (*d.dial, 0.733);
        ASSERT_EQ (log.writes.size(), 1u);
        EXPECT_EQ (log.writes[0], std::make_pair (d.parameter, 0.733f));
        // The processor stores the written value unchanged.
        EXPECT_EQ (processor->getParameter (d.parameter), 0.733f);
        EXPECT_EQ (d.label->getText(), juce::String (text (d.blockIndex, 0.733)));
    }
    EXPECT_EQ (panel->attackDial->label->getText(), panel->attackLabel->getText());

    struct Slider { juce::Slider* slider; juce::Label* label; int parameter; int blockIndex; };
    for (const auto& s : { Slider { panel->thresholdSlider.get(), panel->thresholdLabel.get(), param::compThreshold, dynamicsBlock::threshold },
                           Slider { panel->outputSlider.get(), panel->outputLabel.get(), param::compOutput, dynamicsBlock::output } })
    {
        SCOPED_TRACE (s.parameter);
        log.writes.clear();
        // A plain slider has no dial wrapper to dispatch. The synchronous notification alone
        // carries its write, and 0.27 lies on its 0.01 step.
        s.slider->setValue (0.27, juce::sendNotificationSync);
        ASSERT_EQ (log.writes.size(), 1u);
        EXPECT_EQ (log.writes[0], std::make_pair (s.parameter, 0.27f));
        EXPECT_EQ (s.label->getText(), juce::String (text (s.blockIndex, 0.27)));
    }
    // Threshold 0.27 reads "-29" in the block's text.
    EXPECT_EQ (panel->thresholdLabel->getText(), "-29");
}

TEST_F (CompressorPanel, ADoubleClickReturnsADialToItsDefaultAndWritesIt)
{
    auto panel = build();
    ParameterLog log (*processor);
    // A two-count click at the centre of the 77-pixel dial returns it to its default. The two
    // dispatches that follow pass the change on from the slider to the dial and then to the panel.
    panel->releaseDial->slider->mouseDoubleClick (click (*panel->releaseDial->slider, 38.0f, 38.0f, 2));
    panel->releaseDial->slider->dispatchPendingMessages();
    panel->releaseDial->dispatchPendingMessages();

    // The release dial's default is 0.1, and the reset writes it like any other move.
    EXPECT_DOUBLE_EQ (panel->releaseDial->slider->getValue(), 0.1);
    ASSERT_EQ (log.writes.size(), 1u);
    EXPECT_EQ (log.writes[0], std::make_pair (param::compRelease, 0.1f));
    EXPECT_EQ (panel->releaseLabel->getText(), juce::String (text (dynamicsBlock::release, 0.1)));
}

TEST_F (CompressorPanel, ADragOnASliderWritesTheSnappedValue)
{
    auto panel = build();
    ParameterLog log (*processor);
    // 110 pixels of travel, top = 1: dragging from the top thumb down by a third of the track.
    drag (*panel->thresholdSlider, { 11.0f, 5.0f }, 33.0f);
    // A drag can write several times, so only the last write is checked.
    ASSERT_FALSE (log.writes.empty());
    const float written = log.writes.back().second;
    EXPECT_EQ (log.writes.back().first, param::compThreshold);
    EXPECT_LT (written, 1.0f);
    // The written value times 100 is a whole number, which shows that the drag snaps to the 0.01
    // step before writing.
    EXPECT_FLOAT_EQ (written * 100.0f, std::round (written * 100.0f));
    // The label follows the value actually written, not the raw drag position.
    EXPECT_EQ (panel->thresholdLabel->getText(), juce::String (text (dynamicsBlock::threshold, written)));
}

TEST_F (CompressorPanel, RefreshPassesTheParameterItselfAndMovesSilently)
{
    auto panel = build();
    // The array starts from the current parameter values and then changes a few of them, in the
    // same way an editor refresh supplies them.
    auto values = parameters();
    values[param::compAttack] = 0.4f;
    values[param::compRelease] = 0.1f;
    values[param::compRatio] = 0.9f;
    values[param::compMix] = 0.25f;
    values[param::compThreshold] = 0.537f;
    values[param::compOutput] = 0.537f;

    ParameterLog log (*processor);
    // Counting the attack dial's messages shows that the refresh moves it silently: zero messages
    // and no writes.
    MessageCount attackMessages (*panel->attackDial);
    panel->UpdateParamsFromFilter (values.data());

    EXPECT_EQ (attackMessages.take(), 0);
    EXPECT_TRUE (log.writes.empty());
    EXPECT_DOUBLE_EQ (panel->attackDial->slider->getValue(), 0.4);
    EXPECT_EQ (panel->attackLabel->getText(), juce::String (text (dynamicsBlock::attack, 0.4)));
    EXPECT_EQ (panel->attackDial->label->getText(), panel->attackLabel->getText());
    EXPECT_EQ (panel->releaseLabel->getText(), juce::String (text (dynamicsBlock::release, 0.1)));
    // The ratio text comes from 0.9f, the stored float itself, which is the value the refresh
    // passes on.
    EXPECT_EQ (panel->ratioLabel->getText(), juce::String (text (dynamicsBlock::ratio, 0.9f)));
    EXPECT_EQ (panel->mixLabel->getText(), "25");
    EXPECT_DOUBLE_EQ (panel->mixDial->slider->getValue(), 0.25);

    // The refresh gives the block the parameter's own value, the slider shows its nearest step.
    EXPECT_EQ (panel->outputLabel->getText(), "3");
    // The output label reads "3" from the raw 0.537, while the slider shows 0.54. When the panel
    // is built, the snapped 0.54 gives "4" instead.
    EXPECT_DOUBLE_EQ (panel->outputSlider->getValue(), 0.54);
    EXPECT_DOUBLE_EQ (panel->thresholdSlider->getValue(), 0.54);
}

TEST_F (CompressorPanel, TextsFollowTheRateTheProcessorRuns)
{
    // The rate is set before the panel is built, so construction already uses 96000 Hz for its
    // texts.
    processor->setRateAndBufferSizeDetails (96000.0, 512);
    processor->prepareToPlay (96000.0, 512);
    auto panel = build();
    const float attack = processor->getParameter (param::compAttack);
    EXPECT_EQ (panel->attackLabel->getText(), juce::String (blockText<dynamicsBlock> (dynamicsBlock::attack, attack, 96000.0)));
    // This check confirms that the attack text differs between rates. Without it, the test could
    // not tell whether the rate was used at all.
    EXPECT_NE (panel->attackLabel->getText(), juce::String (blockText<dynamicsBlock> (dynamicsBlock::attack, attack, 44100.0)));

    // The host changes the rate while the window is open: the next refresh shows the new rate's text.
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    // Only a refresh picks up the new rate. Without this call, the labels would keep their 96000
    // Hz text.
    panel->UpdateParamsFromFilter (parameters().data());
    EXPECT_EQ (panel->attackLabel->getText(), juce::String (blockText<dynamicsBlock> (dynamicsBlock::attack, attack, 48000.0)));
    EXPECT_EQ (panel->releaseLabel->getText(),
               juce::String (blockText<dynamicsBlock> (dynamicsBlock::release, processor->getParameter (param::compRelease), 48000.0)));
}
}
