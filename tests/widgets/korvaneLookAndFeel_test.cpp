// Fonts asked for as "Arial" get Liberation Sans, bold included, while the
// plug-in's look-and-feel exists.

#include "WidgetTestSupport.h"

#include "widgets/korvaneLookAndFeel.h"

namespace
{
TEST (korvaneLookAndFeel, MapsArialToLiberationSans)
{
    // Creating the shared instance is what installs it as the default look-and-feel. Fonts resolve
    // through the default, so the mapping holds only while some pointer keeps the instance alive.
    juce::SharedResourcePointer<korvaneLookAndFeel> lookAndFeel;
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &*lookAndFeel);

    struct Case { int style; const char* typefaceStyle; };
    for (const auto& c : { Case { juce::Font::plain, "Regular" }, Case { juce::Font::bold, "Bold" } })
    {
        const juce::Font arial ("Arial", 11.0f, c.style);
        // The typeface is resolved through the current default look-and-feel, which is where the
        // Arial request is redirected.
        const auto typeface = arial.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Liberation Sans");
        EXPECT_EQ (typeface->getStyle(), c.typefaceStyle);
    }

    // Bold really draws heavier than plain.
    auto ink = [] (int style)
    {
        juce::Image image (juce::Image::ARGB, 80, 20, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font ("Arial", 14.0f, style));
        g.drawText ("Gain 0.0", 0, 0, 80, 20, juce::Justification::centredLeft);
        // Summed alpha measures how much ink the text covers. The check below requires bold to
        // cover at least 20% more than plain.
        double total = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x)
                total += image.getPixelAt (x, y).getAlpha();
        return total;
    };
    EXPECT_GT (ink (juce::Font::plain), 0.0);
    EXPECT_GT (ink (juce::Font::bold), ink (juce::Font::plain) * 1.2);

    // Other faces go their usual way.
    EXPECT_NE (juce::Font ("Liberation Mono", 11.0f, juce::Font::plain).getTypefacePtr()->getName(), "Liberation Sans");
}

TEST (korvaneLookAndFeel, StepsDownWhenItGoes)
{
    {
        // The block scope releases the only pointer at its end, which destroys the shared
        // instance.
        juce::SharedResourcePointer<korvaneLookAndFeel> lookAndFeel;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &*lookAndFeel);
    }
    // After destruction the default must no longer be this look-and-feel, so later code does not
    // draw with a dead object.
    EXPECT_EQ (dynamic_cast<korvaneLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}
}
