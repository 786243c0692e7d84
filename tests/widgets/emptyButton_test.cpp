// The dither panel's text buttons: what they read at construction, what each
// press shows and writes, and how a refresh moves them.

#include "WidgetTestSupport.h"

#include "widgets/emptyButton.h"

namespace
{
using namespace widgettest;
namespace param = korvane::param;

/** The button's text as it should look: orange, 15 points, centred in 60 × 16. */
juce::Image expectedText (const juce::String& text)
{
    // The canvas matches the 60 × 16 bounds that makeButton gives, since maxDifference returns 256
    // for any size mismatch. Colour, font, size and the ellipsis flag must all produce the
    // button's exact pixels, because expectShows tolerates no difference at all.
    juce::Image image (juce::Image::ARGB, 60, 16, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::orange);
    g.setFont (juce::Font (15.0f, juce::Font::plain));
    g.drawText (text, 0, 0, 60, 16, juce::Justification::centred, true);
    return image;
}

class EmptyButtonTest : public ::testing::Test
{
protected:
    // Google Test builds a fresh fixture for each test, so parameter values set in one test never
    // reach another.
    std::unique_ptr<NuvoxAudioProcessor> processor = std::make_unique<NuvoxAudioProcessor>();

    std::unique_ptr<emptyButton> makeButton (int type)
    {
        // The button reads its parameter when it is constructed, so each test sets the parameter
        // first and only then calls makeButton.
        auto button = std::make_unique<emptyButton> (processor.get(), type);
        button->setBounds (0, 0, 60, 16);
        return button;
    }

    void expectShows (emptyButton& button, const juce::String& text)
    {
        // A result of 0 means every channel of every pixel is identical to the reference text.
        EXPECT_EQ (maxDifference (render (button), expectedText (text)), 0) << "expected " << text;
    }

    std::vector<float> parameters()
    {
        // The snapshot holds one entry per parameter index, so a test can change a single entry
        // and hand the whole array to UpdateParamsFromFilter without disturbing the others.
        std::vector<float> values ((size_t) korvane::numParameters);
        for (int i = 0; i < korvane::numParameters; ++i)
            values[(size_t) i] = processor->getParameter (i);
        return values;
    }
};

TEST_F (EmptyButtonTest, TypeButtonCyclesThroughFourTypesAndWritesEach)
{
    // At 0.1 the value lies below the Tri band (0.19 still reads OFF in the threshold table), so
    // the button starts at OFF.
    processor->setParameter (param::ditherType, 0.1f);
    auto button = makeButton (emptyButton::ditherTypeButton);
    expectShows (*button, "OFF");

    // The log is attached after construction, so it records only the writes made by the four
    // presses.
    ParameterLog log (*processor);
    const char* texts[] { "Tri", "HP-Tri", "N-SHAPE", "OFF" };
    // Each written value falls inside the band that construction maps back to the same text: 0.4
    // reads as Tri, 0.69 as HP-Tri, 0.95 as N-SHAPE and 0.15 as OFF. The fourth press wraps around
    // to OFF.
    const float values[] { 0.4f, 0.69f, 0.95f, 0.15f };
    for (int press = 0; press < 4; ++press)
    {
        button->mouseDown (click (*button, 30.0f, 8.0f));
        expectShows (*button, texts[press]);
        // The comparison is exact float equality, so the button must write precisely these
        // constants.
        EXPECT_EQ (processor->getParameter (param::ditherType), values[press]);
    }

    // ASSERT stops the test on a wrong count, so the loop below never indexes past the end of
    // writes.
    ASSERT_EQ (log.writes.size(), 4u);
    for (int press = 0; press < 4; ++press)
        EXPECT_EQ (log.writes[(size_t) press], std::make_pair (param::ditherType, values[press]));
}

TEST_F (EmptyButtonTest, WordLengthButtonTogglesSixteenAndTwentyFour)
{
    processor->setParameter (param::ditherWordLength, 0.2f);
    auto button = makeButton (emptyButton::wordLengthButton);
    expectShows (*button, "16-Bits");

    ParameterLog log (*processor);
    button->mouseDown (click (*button, 30.0f, 8.0f));
    expectShows (*button, "24-Bits");
    button->mouseDown (click (*button, 30.0f, 8.0f));
    expectShows (*button, "16-Bits");

    // 24 bits is written as 0.95 and 16 bits as 0.5. Both values land on the matching side of the
    // thresholds: 0.95 is above 0.91, and 0.5 is below 0.59.
    const std::vector<std::pair<int, float>> expected { { param::ditherWordLength, 0.95f }, { param::ditherWordLength, 0.5f } };
    EXPECT_EQ (log.writes, expected);
}

TEST_F (EmptyButtonTest, ConstructionReadsThresholdsInDoublePrecision)
{
    struct Case { int type; int index; float value; const char* text; };
    // Between 0.6 and 0.9 the word length has no band of its own, so construction falls back to 16
    // bits. The float cases depend on widening to double: for example, 0.9f is 0.89999997…, which
    // is not above 0.9.
    const Case cases[] {
        { emptyButton::wordLengthButton, param::ditherWordLength, 0.0f, "16-Bits" },
        { emptyButton::wordLengthButton, param::ditherWordLength, 0.59f, "16-Bits" },
        { emptyButton::wordLengthButton, param::ditherWordLength, 0.6f, "16-Bits" },   // between: stays at 16
        { emptyButton::wordLengthButton, param::ditherWordLength, 0.75f, "16-Bits" },
        { emptyButton::wordLengthButton, param::ditherWordLength, 0.9f, "16-Bits" },   // 0.9f is just below 0.9
        { emptyButton::wordLengthButton, param::ditherWordLength, 0.91f, "24-Bits" },
        { emptyButton::ditherTypeButton, param::ditherType, 0.19f, "OFF" },
        { emptyButton::ditherTypeButton, param::ditherType, 0.2f, "Tri" },             // 0.2f is just above 0.2
        { emptyButton::ditherTypeButton, param::ditherType, 0.45f, "Tri" },            // 0.45f is just below 0.45
        { emptyButton::ditherTypeButton, param::ditherType, 0.6f, "HP-Tri" },
        { emptyButton::ditherTypeButton, param::ditherType, 0.75f, "N-SHAPE" },
        { emptyButton::ditherTypeButton, param::ditherType, 0.98f, "N-SHAPE" },
        { emptyButton::ditherTypeButton, param::ditherType, 0.99f, "OFF" },            // 0.99f is above 0.99: unchanged
        { emptyButton::ditherTypeButton, param::ditherType, 1.0f, "OFF" },
    };

    for (const auto& c : cases)
    {
        // The trace prints the failing case's value, because every iteration runs the same
        // assertions.
        SCOPED_TRACE (c.value);
        processor->setParameter (c.index, c.value);
        auto button = makeButton (c.type);
        expectShows (*button, c.text);
    }
}

TEST_F (EmptyButtonTest, RefreshFollowsTheParametersAndKeepsInBetweenValues)
{
    // The presses first move the buttons off their defaults, to 24 bits and HP-Tri. That way a
    // refresh that keeps the current state can be told apart from one that resets it.
    auto words = makeButton (emptyButton::wordLengthButton);
    auto types = makeButton (emptyButton::ditherTypeButton);
    words->mouseDown (click (*words, 30.0f, 8.0f));    // 24 bits
    types->mouseDown (click (*types, 30.0f, 8.0f));    // Tri
    types->mouseDown (click (*types, 30.0f, 8.0f));    // HP-Tri

    // Starting from the live values keeps every other entry at what the processor holds.
    auto values = parameters();
    values[(size_t) param::ditherWordLength] = 0.75f;  // between the thresholds
    values[(size_t) param::ditherType] = 1.0f;         // above every band
    words->UpdateParamsFromFilter (values.data());
    types->UpdateParamsFromFilter (values.data());
    // The same in-between values produce different results at construction: there, 0.75 reads as
    // 16 bits and 1.0 as OFF. A refresh instead leaves the state from the presses unchanged.
    expectShows (*words, "24-Bits");
    expectShows (*types, "HP-Tri");

    // The values 0.3 and 0.9 lie inside real bands, so this refresh does move the buttons, to 16
    // bits and N-SHAPE.
    values[(size_t) param::ditherWordLength] = 0.3f;
    values[(size_t) param::ditherType] = 0.9f;
    words->UpdateParamsFromFilter (values.data());
    types->UpdateParamsFromFilter (values.data());
    expectShows (*words, "16-Bits");
    expectShows (*types, "N-SHAPE");

    // The next press steps on from what the refresh set.
    types->mouseDown (click (*types, 30.0f, 8.0f));
    expectShows (*types, "OFF");
    // From N-SHAPE the next step is OFF, which writes the same 0.15 as the fourth press in the
    // cycling test.
    EXPECT_EQ (processor->getParameter (param::ditherType), 0.15f);
}
}
