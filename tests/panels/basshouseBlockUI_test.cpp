// The bass panel on a real processor.

#include "PanelTestSupport.h"

#include "widgets/basshouseBlockUI.h"

namespace
{
using namespace paneltest;
using namespace widgettest;
namespace param = korvane::param;

// Each test builds a fresh panel after calling set(), so construction reads whatever the processor
// holds at that moment.
class BassPanel : public PanelTest
{
protected:
    std::unique_ptr<basshouseBlockUI> build()
    {
        auto panel = std::make_unique<basshouseBlockUI> (processor.get());
        panel->setBounds (505, 692, 430, 74);
        return panel;
    }
};

TEST_F (BassPanel, BuildsAtTheParametersAndShowsNoText)
{
    // Bypass 0.0 shows the switch on, so the switch state is the inverse of the bypass value. Mode
    // 0.2 selects entry 2.
    set ({ { param::bassAmount, 0.7f }, { param::bassMode, 0.2f }, { param::bassBypass, 0.0f } });
    // The log exists before the panel is built, so any parameter write made during construction
    // would be caught.
    ParameterLog log (*processor);
    auto panel = build();
    EXPECT_TRUE (log.writes.empty());
    EXPECT_DOUBLE_EQ (panel->amountDial->slider->getValue(), 0.7);
    // The amount dial's own label is hidden, so the panel shows no value text.
    EXPECT_FALSE (panel->amountDial->label->isVisible());
    EXPECT_EQ (panel->modeButton->selection, 2);
    EXPECT_TRUE (panel->bypassButton->getToggleState());
    EXPECT_EQ (panel->amountDial->getBounds(), juce::Rectangle<int> (176, 0, 75, 75));
    EXPECT_EQ (panel->modeButton->getBounds(), juce::Rectangle<int> (68, 0, 65, 74));
    EXPECT_EQ (panel->bypassButton->getBounds(), juce::Rectangle<int> (23, 2, 44, 24));
}

TEST_F (BassPanel, ControlsWriteTheirParameters)
{
    // Bypass starts at 1.0, so the first toggle turns the switch on and writes 0.0.
    set ({ { param::bassBypass, 1.0f } });
    auto panel = build();
    ParameterLog log (*processor);
    turn (*panel->amountDial, 0.9);
    toggle (*panel->bypassButton);
    // A press at (30, 30) on the mode button writes 0.1. The expected list is in the same order as
    // these four calls.
    panel->modeButton->mouseDown (widgettest::click (*panel->modeButton, 30.0f, 30.0f));
    toggle (*panel->bypassButton);
    const std::vector<std::pair<int, float>> expected {
        { param::bassAmount, 0.9f }, { param::bassBypass, 0.0f }, { param::bassMode, 0.1f }, { param::bassBypass, 1.0f }
    };
    EXPECT_EQ (log.writes, expected);
}

TEST_F (BassPanel, TheSwitchAtOneHalfStartsOffButRefreshesOn)
{
    // A value of exactly 0.5 lands on different sides of construction and refresh. The constructor
    // shows the switch off, while a refresh of the same value shows it on.
    set ({ { param::bassBypass, 0.5f } });
    auto panel = build();
    EXPECT_FALSE (panel->bypassButton->getToggleState());
    panel->UpdateParamsFromFilter (parameters().data());
    EXPECT_TRUE (panel->bypassButton->getToggleState());

    auto values = parameters();
    // Just above one half, the refresh shows the switch off again.
    values[param::bassBypass] = 0.51f;
    panel->UpdateParamsFromFilter (values.data());
    EXPECT_FALSE (panel->bypassButton->getToggleState());
}

TEST_F (BassPanel, RefreshMovesEachControlSilently)
{
    auto panel = build();
    auto values = parameters();
    // Mode 0.3 selects entry 3, just as 0.2 selected entry 2 in the first test.
    values[param::bassAmount] = 0.25f;
    values[param::bassMode] = 0.3f;
    ParameterLog log (*processor);
    // The message counter watches the dial, to prove that the refresh moves it without telling the
    // panel.
    MessageCount dialMessages (*panel->amountDial);
    panel->UpdateParamsFromFilter (values.data());
    EXPECT_TRUE (log.writes.empty());
    EXPECT_EQ (dialMessages.take(), 0);
    EXPECT_DOUBLE_EQ (panel->amountDial->slider->getValue(), 0.25);
    EXPECT_EQ (panel->modeButton->selection, 3);
}
}
