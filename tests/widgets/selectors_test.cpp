// The selectors: the bass mode switch, the intensity click strips and the morph
// target toggles.

#include "WidgetTestSupport.h"

#include "widgets/morphSelector.h"
#include "widgets/selectorButton.h"
#include "widgets/sliderSelector.h"

namespace
{
using namespace widgettest;
namespace param = korvane::param;

// The processor is declared before the button so that it already exists when the button is
// constructed with its pointer. Changing the order of these members would hand the button a null
// pointer.
class SelectorButtonTest : public ::testing::Test
{
protected:
    std::unique_ptr<NuvoxAudioProcessor> processor = std::make_unique<NuvoxAudioProcessor>();
    selectorButton button { processor.get() };
    const juce::Image light = picture ("widgetImages", "clipledon");

    // 65 by 74 is the same size that expectedLight clips the light picture to, so a rendered
    // button and the expected light can be compared pixel for pixel.
    SelectorButtonTest() { button.setBounds (0, 0, 65, 74); }

    /** The light drawn where selection `s` puts it, clipped to the button. */
    juce::Image expectedLight (int s) const { return drawnAt (light, 65, 74, selectorButton::lightX, selectorButton::lightY[s]); }
};

TEST_F (SelectorButtonTest, FourClicksStepTheModeAndWriteTenths)
{
    // The parameter is set to the second step's value, yet the selection stays 0. Setting the
    // parameter alone does not move the button.
    processor->setParameter (param::bassMode, 0.2f);
    EXPECT_EQ (button.selection, 0);      // not read from the parameter
    EXPECT_EQ (maxDifference (render (button), expectedLight (0)), 0);

    ParameterLog log (*processor);
    // Each click advances the selection by one and wraps after 3. It writes a tenth of the new
    // selection to bassMode, so the fourth click, back to 0, writes 0.0.
    const int selections[] { 1, 2, 3, 0 };
    const float values[] { 0.1f, 0.2f, 0.3f, 0.0f };
    for (int i = 0; i < 4; ++i)
    {
        // The same point is clicked each time, so the step depends on how many clicks there have
        // been, not on where the click lands.
        button.mouseDown (click (button, 30.0f, 30.0f));
        EXPECT_EQ (button.selection, selections[i]);
        EXPECT_EQ (maxDifference (render (button), expectedLight (selections[i])), 0);
    }

    // There is exactly one write per click, in click order, with no extra write when the selection
    // wraps.
    ASSERT_EQ (log.writes.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (log.writes[(size_t) i], std::make_pair (param::bassMode, values[i]));
}

TEST_F (SelectorButtonTest, TheLightMovesDownTheColumn)
{
    // The lamp's centre, 12 pixels in and 13.5 down the light picture, at each position.
    int previousY = -100;
    for (int s = 0; s < 4; ++s)
    {
        button.selection = s;
        const auto drawn = render (button);
        // The lamp's centre lies 13.5 pixels down; the int addition uses 13. With previousY
        // starting at -100, the first spacing check always passes, and each later lamp must sit
        // more than 10 pixels below the one before it.
        const int lampY = selectorButton::lightY[s] + 13;
        EXPECT_GT (drawn.getPixelAt (selectorButton::lightX + 12, lampY).getAlpha(), 200);
        EXPECT_GT (lampY, previousY + 10);
        previousY = lampY;
        // Every other position far enough away to be a distinct spot must be fully transparent at
        // its lamp centre, so only one light is drawn at a time.
        for (int other = 0; other < 4; ++other)
            if (std::abs (selectorButton::lightY[other] - selectorButton::lightY[s]) > 10)
            {
                EXPECT_EQ (drawn.getPixelAt (selectorButton::lightX + 12, selectorButton::lightY[other] + 13).getAlpha(), 0);
            }
    }
}

TEST_F (SelectorButtonTest, RefreshTakesOnlyTheFourSteps)
{
    struct Case { float bassMode; int selection; };
    // The cases run in order on one button, so some expectations depend on the case before.
    // In-range values truncate to a step (0.25 gives 2, 0.09 gives 0). Out-of-range values keep
    // the last selection: 0.45 after 0.25 stays 2, and 1.0 after 0.3 stays 3.
    const Case cases[] { { 0.25f, 2 }, { 0.45f, 2 }, { 0.3f, 3 }, { 1.0f, 3 }, { 0.1f, 1 }, { 0.0f, 0 }, { 0.09f, 0 }, { 0.2f, 2 } };

    // UpdateParamsFromFilter reads a full array indexed by parameter, so the array is sized for
    // every parameter even though only bassMode is set.
    std::vector<float> values ((size_t) korvane::numParameters, 0.0f);
    ParameterLog log (*processor);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bassMode);
        values[(size_t) param::bassMode] = c.bassMode;
        button.UpdateParamsFromFilter (values.data());
        EXPECT_EQ (button.selection, c.selection);
    }
    EXPECT_TRUE (log.writes.empty());   // a refresh writes nothing back
}

TEST (sliderSelector, MapsTheClickHeight)
{
    sliderSelector strip;
    // The strip is 162 pixels high. The expected values fit (144 − y) / 126, clamped to 0..1. For
    // example, y = 81 gives 63 / 126 = 0.5, and y = 19 gives 125 / 126.
    strip.setBounds (301, 174, 10, 162);
    MessageCount messages (strip);

    struct Case { int y; float value; };
    const Case cases[] { { 10, 1.0f }, { 17, 1.0f }, { 18, 1.0f }, { 19, 1.0f - 1.0f / 126.0f }, { 81, 0.5f },
                         { 144, 0.0f }, { 145, 0.0f }, { 150, 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.y);
        strip.mouseDown (click (strip, 5.0f, (float) c.y));
        EXPECT_FLOAT_EQ (strip.value, c.value);
        // A click sends one message even when the value does not change, as with the clicks at 17
        // and 18 after 10, which all give 1.0.
        EXPECT_EQ (messages.take(), 1);
    }
    // The strip draws nothing; only its value and messages matter.
    EXPECT_TRUE (isBlank (render (strip)));
}

TEST (morphSelector, AClickMarksItWithARedFrame)
{
    morphSelector selector;
    selector.setBounds (293, 155, 26, 17);
    MessageCount messages (selector);
    EXPECT_TRUE (isBlank (render (selector)));

    selector.mouseDown (click (selector, 10.0f, 8.0f));
    EXPECT_TRUE (selector.selected);
    EXPECT_EQ (messages.take(), 1);
    const auto drawn = render (selector);
    const auto frameColour = juce::Colour (morphSelector::frameColour);
    // The points are two corners and two pixels one in from the left and bottom edges, so the
    // frame is at least two pixels thick there. The transparent check at (2, 2) keeps it thinner
    // than three.
    for (const auto& edge : { juce::Point<int> (0, 0), juce::Point<int> (1, 8), juce::Point<int> (25, 16), juce::Point<int> (12, 15) })
    {
        const auto pixel = drawn.getPixelAt (edge.x, edge.y);
        // The tolerances allow for rounding of the frame colour when it is drawn.
        EXPECT_NEAR (pixel.getAlpha(), frameColour.getAlpha(), 1);
        EXPECT_NEAR (pixel.getRed(), frameColour.getRed(), 2);
    }
    EXPECT_EQ (drawn.getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_EQ (drawn.getPixelAt (12, 8).getAlpha(), 0);

    // A second click on a selected selector clears it. This also sends exactly one message and
    // leaves nothing drawn.
    selector.mouseDown (click (selector, 10.0f, 8.0f));
    EXPECT_FALSE (selector.selected);
    EXPECT_EQ (messages.take(), 1);
    EXPECT_TRUE (isBlank (render (selector)));
}
}
