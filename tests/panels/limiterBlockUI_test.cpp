// The limiter panel on a real processor, the knee switch included: it shows and
// sets the processor's limiter law, which outlives the window.

#include "PanelTestSupport.h"

#include "widgets/limiterBlockUI.h"

namespace
{
using namespace paneltest;
using namespace widgettest;
namespace param = korvane::param;

// Fixture for the limiter panel: four dials, an on/off switch over the bypass parameter, and a
// knee switch that works on the processor's limiter law rather than on a parameter.
class LimiterPanel : public PanelTest
{
protected:
    std::unique_ptr<limiterBlockUI> build() { return buildAt<limiterBlockUI> ({ 70, 770, 430, 74 }); }

    using Row = DialRow;

    static std::vector<Row> rows (limiterBlockUI& p)
    {
        // The limiterBlock indices do not follow the panel's order: threshold is 0, output 1,
        // release 2 and attack 3.
        return { { p.thresholdDial.get(), p.thresholdLabel.get(), param::limiterThreshold, 0 },
                 { p.releaseDial.get(), p.releaseLabel.get(), param::limiterRelease, 2 },
                 { p.attackDial.get(), p.attackLabel.get(), param::limiterAttack, 3 },
                 { p.outputDial.get(), p.outputLabel.get(), param::limiterOutput, 1 } };
    }

    static juce::String text (int blockIndex, double value) { return blockText<limiterBlock> (blockIndex, (float) value); }
};

TEST_F (LimiterPanel, BuildsTurnsAndRefreshesEachDial)
{
    set ({ { param::limiterThreshold, 0.3f }, { param::limiterRelease, 0.45f }, { param::limiterAttack, 0.66f }, { param::limiterOutput, 0.9f } });
    // The log starts after the values are set, so it only sees writes made while building the
    // panel, and there must be none.
    ParameterLog log (*processor);
    auto panel = build();
    EXPECT_TRUE (log.writes.empty());

    for (const auto& row : rows (*panel))
    {
        SCOPED_TRACE (row.parameter);
        // The 1e-6 tolerance covers the float parameter being read back as the slider's double.
        EXPECT_NEAR (row.dial->slider->getValue(), processor->getParameter (row.parameter), 1e-6);
        EXPECT_EQ (row.label->getText(), text (row.blockIndex, row.dial->slider->getValue()));
        EXPECT_EQ (row.dial->label->getText(), row.label->getText());
        EXPECT_FALSE (row.dial->label->isVisible());

        log.writes.clear();
        // Each dial is turned to 0.125 in turn, and the log is cleared first, so each turn must
        // make exactly one write.
        turn (*row.dial, 0.125);
        ASSERT_EQ (log.writes.size(), 1u);
        EXPECT_EQ (log.writes[0], std::make_pair (row.parameter, 0.125f));
        EXPECT_EQ (row.label->getText(), text (row.blockIndex, 0.125));
    }
    // The loop left the threshold dial at 0.125.
    EXPECT_EQ (panel->thresholdLabel->getText(), "-35.0");   // 40 x 0.125 - 40 dB

    auto values = parameters();
    values[param::limiterThreshold] = 0.5f;
    values[param::limiterRelease] = 0.2f;
    values[param::limiterAttack] = 0.8f;
    values[param::limiterOutput] = 0.6f;
    log.writes.clear();
    // The refresh sets all four dials and labels from the array and writes nothing.
    panel->UpdateParamsFromFilter (values.data());
    EXPECT_TRUE (log.writes.empty());
    for (const auto& row : rows (*panel))
    {
        SCOPED_TRACE (row.parameter);
        EXPECT_EQ (row.label->getText(), text (row.blockIndex, values[(size_t) row.parameter]));
        EXPECT_NEAR (row.dial->slider->getValue(), values[(size_t) row.parameter], 1e-6);
    }
}

TEST_F (LimiterPanel, OnOffSwitchFollowsTheBypassParameterInverted)
{
    set ({ { param::limiterBypass, 1.0f } });
    auto panel = build();
    // Bypass at 1.0 means the limiter does not run.
    EXPECT_FALSE (panel->bypassButton->getToggleState());   // shows offslide

    ParameterLog log (*processor);
    toggle (*panel->bypassButton);
    EXPECT_TRUE (panel->bypassButton->getToggleState());    // shows onslide
    ASSERT_EQ (log.writes.size(), 1u);
    // Switching on writes 0 to the bypass parameter.
    EXPECT_EQ (log.writes[0], std::make_pair (param::limiterBypass, 0.0f));

    struct Case { float value; bool on; };
    // The cases fall either side of one half: below it the limiter runs and the switch shows on,
    // while at 0.5 and above it does not.
    for (const auto& c : { Case { 0.0f, true }, Case { 0.49f, true }, Case { 0.5f, false }, Case { 1.0f, false } })
    {
        SCOPED_TRACE (c.value);
        auto values = parameters();
        values[param::limiterBypass] = c.value;
        // The switch is first set to the wrong state without notification, so each refresh must
        // set it itself.
        panel->bypassButton->setToggleState (! c.on, juce::dontSendNotification);
        panel->UpdateParamsFromFilter (values.data());
        EXPECT_EQ (panel->bypassButton->getToggleState(), c.on);
    }
    // There is still only the one write from the toggle, because refreshes write nothing.
    EXPECT_EQ (log.writes.size(), 1u);
}

TEST_F (LimiterPanel, KneeClicksSetTheProcessorsLawAndSendNothingToTheHost)
{
    auto panel = build();
    // A new panel over the default law of 0.4 shows the knee switch off; switching it on sets 0.8,
    // and switching it off returns the law to 0.4.
    EXPECT_EQ (processor->getLimiterLaw(), 0.4f);
    EXPECT_FALSE (panel->kneeButton->getToggleState());     // knee_soft: the hard law

    ParameterLog log (*processor);
    toggle (*panel->kneeButton);
    EXPECT_TRUE (panel->kneeButton->getToggleState());
    EXPECT_EQ (processor->getLimiterLaw(), 0.8f);
    toggle (*panel->kneeButton);
    EXPECT_EQ (processor->getLimiterLaw(), 0.4f);
    // The law is not a host parameter, so the clicks leave the log empty.
    EXPECT_TRUE (log.writes.empty());

    // A refresh that only carries parameters leaves the knee as the processor has it.
    toggle (*panel->kneeButton);
    // parameters() carries no law, so the switch and the processor both stay at 0.8.
    panel->UpdateParamsFromFilter (parameters().data());
    EXPECT_TRUE (panel->kneeButton->getToggleState());
    EXPECT_EQ (processor->getLimiterLaw(), 0.8f);
}

TEST_F (LimiterPanel, AReopenedPanelShowsTheKneeTheProcessorKeeps)
{
    {
        // This panel sets the law to 0.8 and is destroyed at the closing brace; the reopened panel
        // must read 0.8 from the processor.
        auto panel = build();
        toggle (*panel->kneeButton);
    }
    auto reopened = build();
    EXPECT_TRUE (reopened->kneeButton->getToggleState());

    // A state restored while the window is open: the refresh that follows shows its knee.
    juce::MemoryBlock hardState;
    // The state is saved with the 0.4 law; the law is then set to 0.8, and the refresh shows the
    // switch on.
    processor->setLimiterLaw (0.4f);
    processor->getStateInformation (hardState);
    processor->setLimiterLaw (0.8f);
    reopened->UpdateParamsFromFilter (parameters().data());
    EXPECT_TRUE (reopened->kneeButton->getToggleState());
    // Restoring that state brings back 0.4, so the law is part of the saved state, and the next
    // refresh shows the switch off.
    processor->setStateInformation (hardState.getData(), (int) hardState.getSize());
    reopened->UpdateParamsFromFilter (parameters().data());
    EXPECT_FALSE (reopened->kneeButton->getToggleState());
}

TEST_F (LimiterPanel, ChildrenSitWhereTheyBelong)
{
    auto panel = build();
    EXPECT_EQ (panel->thresholdDial->getBounds(), juce::Rectangle<int> (86, 16, 50, 50));
    EXPECT_EQ (panel->outputDial->getBounds(), juce::Rectangle<int> (311, 16, 50, 50));
    EXPECT_EQ (panel->releaseLabel->getBounds(), juce::Rectangle<int> (128, 8, 40, 16));
    EXPECT_EQ (panel->outputLabel->getBounds(), juce::Rectangle<int> (371, 36, 40, 16));
    // The knee button is 55 by 38, the size at which the pictures are drawn below.
    EXPECT_EQ (panel->kneeButton->getBounds(), juce::Rectangle<int> (368, 0, 55, 38));
    EXPECT_EQ (panel->bypassButton->getBounds(), juce::Rectangle<int> (23, 2, 44, 24));
}

TEST_F (LimiterPanel, TheKneeSwitchShowsKneeHardWhenOn)
{
    auto panel = build();
    const auto soft = render (*panel->kneeButton);
    toggle (*panel->kneeButton);
    const auto hard = render (*panel->kneeButton);
    // The drawn button must match the picture pixel for pixel: knee_soft when off and knee_hard
    // when on.
    EXPECT_EQ (maxDifference (soft, drawnAt (picture ("panelImages", "knee_soft"), 55, 38, 0, 0)), 0);
    EXPECT_EQ (maxDifference (hard, drawnAt (picture ("panelImages", "knee_hard"), 55, 38, 0, 0)), 0);
}
}
