// The gate panel on a real processor.

#include "PanelTestSupport.h"

#include "widgets/gateBlockUI.h"

namespace
{
using namespace paneltest;
using namespace widgettest;
namespace param = korvane::param;

// Fixture for the gate panel, whose three dials show dynamicsBlock settings.
class GatePanel : public PanelTest
{
protected:
    // Builds the panel with the rectangle given to buildAt as its place.
    std::unique_ptr<gateBlockUI> build() { return buildAt<gateBlockUI> ({ 70, 692, 430, 74 }); }

    using Row = DialRow;

    // Ties each dial to its side label, its parameter index and the dynamicsBlock index whose text
    // it shows, so the tests can handle all three dials alike.
    static std::vector<Row> rows (gateBlockUI& p)
    {
        return { { p.thresholdDial.get(), p.thresholdLabel.get(), param::gateThreshold, dynamicsBlock::gateThreshold },
                 { p.attackDial.get(), p.attackLabel.get(), param::gateAttack, dynamicsBlock::gateAttack },
                 { p.releaseDial.get(), p.releaseLabel.get(), param::gateRelease, dynamicsBlock::gateRelease } };
    }

    static juce::String text (int blockIndex, double value) { return blockText<dynamicsBlock> (blockIndex, (float) value); }
};

TEST_F (GatePanel, AThresholdOfZeroShowsTheBlocksTextBesideTheDial)
{
    // Building with the threshold at zero must already show the block's OFF text, with no refresh
    // needed.
    set ({ { param::gateThreshold, 0.0f } });
    auto panel = build();
    EXPECT_EQ (panel->thresholdLabel->getText(), "OFF");
    EXPECT_FALSE (panel->thresholdDial->label->isVisible());
    EXPECT_EQ (panel->thresholdDial->label->getText(), "OFF");
}

TEST_F (GatePanel, BuildsTurnsAndRefreshesEachDial)
{
    set ({ { param::gateThreshold, 0.6f }, { param::gateAttack, 0.25f }, { param::gateRelease, 0.8f } });
    ParameterLog log (*processor);
    auto panel = build();
    EXPECT_TRUE (log.writes.empty());

    for (const auto& row : rows (*panel))
    {
        SCOPED_TRACE (row.parameter);
        const float value = processor->getParameter (row.parameter);
        // The dial holds the value rounded to 0.001: 0.6 gives roundToInt 600 and so 600 / 1000 =
        // 0.6, while a value like 0.6004 would also become 0.6.
        EXPECT_DOUBLE_EQ (row.dial->slider->getValue(), (double) juce::roundToInt (value * 1000.0f) / 1000.0);
        EXPECT_EQ (row.label->getText(), text (row.blockIndex, row.dial->slider->getValue()));
        EXPECT_EQ (row.dial->label->getText(), row.label->getText());
        EXPECT_FALSE (row.dial->label->isVisible());
        // Each dial is 70 wide, matching the bounds checked in the last test.
        EXPECT_EQ (row.dial->getWidth(), 70);

        // Clearing the log before each turn keeps the write count per dial.
        log.writes.clear();
        turn (*row.dial, 0.35);
        ASSERT_EQ (log.writes.size(), 1u);
        EXPECT_EQ (log.writes[0], std::make_pair (row.parameter, 0.35f));
        EXPECT_EQ (row.label->getText(), text (row.blockIndex, 0.35));
    }

    auto values = parameters();
    values[param::gateThreshold] = 0.01f;   // below the gate's lowest setting: off
    values[param::gateAttack] = 0.9f;
    values[param::gateRelease] = 0.05f;
    log.writes.clear();
    // The refresh must move the dials and labels without writing anything back to the processor.
    panel->UpdateParamsFromFilter (values.data());
    EXPECT_TRUE (log.writes.empty());
    for (const auto& row : rows (*panel))
    {
        SCOPED_TRACE (row.parameter);
        EXPECT_EQ (row.label->getText(), text (row.blockIndex, values[(size_t) row.parameter]));
        // The tolerance of 0.0005 is half the dial's 0.001 step, so the rounded dial value still
        // passes.
        EXPECT_NEAR (row.dial->slider->getValue(), values[(size_t) row.parameter], 0.0005);
    }
    EXPECT_EQ (panel->thresholdLabel->getText(), "OFF");
}

TEST_F (GatePanel, ChildrenSitWhereTheyBelong)
{
    auto panel = build();
    // At y -2, the 70-high dials rise two pixels above the panel's top edge.
    EXPECT_EQ (panel->thresholdDial->getBounds(), juce::Rectangle<int> (72, -2, 70, 70));
    EXPECT_EQ (panel->attackDial->getBounds(), juce::Rectangle<int> (150, -2, 70, 70));
    EXPECT_EQ (panel->releaseDial->getBounds(), juce::Rectangle<int> (230, -2, 70, 70));
    EXPECT_EQ (panel->thresholdLabel->getBounds(), juce::Rectangle<int> (50, 53, 40, 16));
    EXPECT_EQ (panel->attackLabel->getBounds(), juce::Rectangle<int> (126, 53, 40, 16));
    EXPECT_EQ (panel->releaseLabel->getBounds(), juce::Rectangle<int> (203, 53, 40, 16));
    // The release label keeps the name "new label" and cannot be edited by either kind of click.
    EXPECT_EQ (panel->releaseLabel->getName(), "new label");
    EXPECT_FALSE (panel->releaseLabel->isEditableOnSingleClick() || panel->releaseLabel->isEditableOnDoubleClick());
}
}
