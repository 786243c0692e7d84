// The dither panel on a real processor.

#include "PanelTestSupport.h"

#include "widgets/ditherBlockUI.h"

namespace
{
using namespace paneltest;
using namespace widgettest;
namespace param = korvane::param;

// Fixture for the dither panel; text gives the string that ditherBlock reports at index 3 for a
// value, and the offset label is checked against it.
class DitherPanel : public PanelTest
{
protected:
    std::unique_ptr<ditherBlockUI> build()
    {
        auto panel = std::make_unique<ditherBlockUI> (processor.get());
        // These bounds only place the panel; the last test shows that the children are positioned
        // without them.
        panel->setBounds (505, 770, 430, 74);
        return panel;
    }

    static juce::String text (double value) { return blockText<ditherBlock> (3, (float) value); }
};

TEST_F (DitherPanel, OffsetDialBuildsTurnsAndRefreshes)
{
    // The value is set before the log exists and before the panel is built, so an empty log shows
    // that building reads the parameter without writing it back.
    set ({ { param::ditherOffset, 0.8f } });
    ParameterLog log (*processor);
    auto panel = build();
    EXPECT_TRUE (log.writes.empty());
    EXPECT_DOUBLE_EQ (panel->offsetDial->slider->getValue(), 0.8);
    EXPECT_EQ (panel->offsetLabel->getText(), "1.2");   // 4 x 0.8 - 2
    EXPECT_EQ (panel->offsetDial->label->getText(), "1.2");
    // The dial's own label carries the same text but stays hidden; offsetLabel beside the dial is
    // the one that shows it.
    EXPECT_FALSE (panel->offsetDial->label->isVisible());

    turn (*panel->offsetDial, 0.2);
    ASSERT_EQ (log.writes.size(), 1u);
    EXPECT_EQ (log.writes[0], std::make_pair (param::ditherOffset, 0.2f));
    EXPECT_EQ (panel->offsetLabel->getText(), text (0.2));

    auto values = parameters();
    values[param::ditherOffset] = 0.3333f;
    log.writes.clear();
    panel->UpdateParamsFromFilter (values.data());
    EXPECT_TRUE (log.writes.empty());
    EXPECT_EQ (panel->offsetLabel->getText(), text (0.3333f));
    // The dial rounds to 0.001 steps, so 0.3333 becomes 0.333, while the label text above is made
    // from the unrounded 0.3333.
    EXPECT_DOUBLE_EQ (panel->offsetDial->slider->getValue(), 0.333);
}

TEST_F (DitherPanel, RefreshMovesTheTextButtonsAndTheSwitch)
{
    set ({ { param::ditherType, 0.1f }, { param::ditherWordLength, 0.1f }, { param::ditherBypass, 1.0f } });
    auto panel = build();
    // Bypass at 1.0 leaves the switch off, because the switch shows the inverse of the bypass
    // parameter.
    EXPECT_FALSE (panel->bypassButton->getToggleState());
    // These snapshots of the two text buttons at 0.1 are compared after the refresh moves both to
    // 0.95.
    const auto offType = render (*panel->typeButton), sixteen = render (*panel->wordLengthButton);

    auto values = parameters();
    values[param::ditherType] = 0.95f;
    values[param::ditherWordLength] = 0.95f;
    values[param::ditherBypass] = 0.0f;
    ParameterLog log (*processor);
    panel->UpdateParamsFromFilter (values.data());
    EXPECT_TRUE (log.writes.empty());
    EXPECT_TRUE (panel->bypassButton->getToggleState());
    // A pixel difference above 100 means the button now draws something visibly different.
    EXPECT_GT (maxDifference (render (*panel->typeButton), offType), 100);
    EXPECT_GT (maxDifference (render (*panel->wordLengthButton), sixteen), 100);

    // The switch shows whether the block runs: at exactly one half it does not.
    values[param::ditherBypass] = 0.5f;
    panel->UpdateParamsFromFilter (values.data());
    EXPECT_FALSE (panel->bypassButton->getToggleState());
}

TEST_F (DitherPanel, SwitchAndTextButtonsWriteTheirParameters)
{
    set ({ { param::ditherType, 0.1f }, { param::ditherBypass, 1.0f } });
    auto panel = build();
    ParameterLog log (*processor);
    toggle (*panel->bypassButton);
    // A press at (30, 8) inside the type button moves the type from 0.1 to 0.4, as the expected
    // writes below show.
    panel->typeButton->mouseDown (widgettest::click (*panel->typeButton, 30.0f, 8.0f));
    toggle (*panel->bypassButton);
    // Writes arrive in click order, and the bypass one is inverted: switching on writes 0 and
    // switching off writes 1.
    const std::vector<std::pair<int, float>> expected { { param::ditherBypass, 0.0f }, { param::ditherType, 0.4f }, { param::ditherBypass, 1.0f } };
    EXPECT_EQ (log.writes, expected);
}

TEST_F (DitherPanel, ChildrenSitWhereTheyBelongWithoutALayoutPass)
{
    ditherBlockUI panel (processor.get());   // never sized: every bound is set when built
    // Bounds are relative to the panel, which has no size here.
    EXPECT_EQ (panel.offsetLabel->getBounds(), juce::Rectangle<int> (23, 37, 40, 16));
    EXPECT_EQ (panel.offsetDial->getBounds(), juce::Rectangle<int> (65, 8, 60, 60));
    EXPECT_EQ (panel.wordLengthButton->getBounds(), juce::Rectangle<int> (235, 36, 60, 16));
    EXPECT_EQ (panel.typeButton->getBounds(), juce::Rectangle<int> (318, 36, 60, 16));
    EXPECT_EQ (panel.bypassButton->getBounds(), juce::Rectangle<int> (23, 2, 44, 24));
}
}
