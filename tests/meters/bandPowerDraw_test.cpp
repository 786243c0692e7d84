// The band level bars: height per level, the cap, the gradient.

#include "MeterTestSupport.h"

#include "core/bandPowerDraw.h"

namespace
{
using namespace metertest;
using namespace widgettest;

class BandLevelBars : public ::testing::Test
{
protected:
    std::unique_ptr<NuvoxAudioProcessor> processor = std::make_unique<NuvoxAudioProcessor>();
    bandPowerDraw bars { processor.get() };

    void SetUp() override { bars.setBounds (300, 175, 412, 160); }

    /** The topmost row of band's bar that is drawn, or 160 when none is. */
    static int top (const juce::Image& shown, int band)
    {
        for (int y = 0; y < shown.getHeight(); ++y)
            if (shown.getPixelAt (40 * band + 5, y).getAlpha() > 50)
                return y;
        return shown.getHeight();
    }
};

TEST_F (BandLevelBars, GrowUpFromTheBottomByTwoHundredPixelsPerUnitUpTo160)
{
    struct Case { double level; int top; };
    // The bars stand on y = 161, one pixel below the component.
    const Case cases[] { { 0.0, 160 }, { 0.1, 141 }, { 0.25, 111 }, { 0.5, 61 }, { 0.79, 3 }, { 0.8, 1 }, { 2.0, 1 },
                         { 0.3, 101 }, { 0.05, 151 }, { 0.6, 41 }, { 0.7, 21 } };
    for (int band = 0; band < korvane::numBands; ++band)
        processor->bandPower[(size_t) band].store (cases[band].level);
    const auto shown = repaint (bars);
    for (int band = 0; band < korvane::numBands; ++band)
        EXPECT_EQ (top (shown, band), cases[band].top) << "level " << cases[band].level;

    // Each bar is 9 pixels wide, from 40 i + 1.
    EXPECT_GT (shown.getPixelAt (40 * 2 + 1, 150).getAlpha(), 50);
    EXPECT_GT (shown.getPixelAt (40 * 2 + 9, 150).getAlpha(), 50);
    EXPECT_EQ (shown.getPixelAt (40 * 2 + 10, 150).getAlpha(), 0);
    EXPECT_EQ (shown.getPixelAt (40 * 2, 150).getAlpha(), 0);
}

TEST_F (BandLevelBars, FillWithAVerticalBlueGradient)
{
    processor->bandPower[0].store (1.0);
    const auto shown = repaint (bars);
    const auto high = shown.getPixelAt (5, 2), low = shown.getPixelAt (5, 159);
    EXPECT_NEAR (high.getFloatAlpha(), 0.4f, 0.01f);
    EXPECT_NEAR (low.getFloatAlpha(), 0.4f, 0.01f);
    // 0xff76bbff at the top, 0xff005cd2 at the bottom.
    EXPECT_NEAR (high.getRed(), 0x76, 4);
    EXPECT_NEAR (high.getGreen(), 0xbb, 4);
    EXPECT_NEAR (low.getRed(), 0x00, 4);
    EXPECT_NEAR (low.getGreen(), 0x5c, 4);
    EXPECT_NEAR (low.getBlue(), 0xd2, 4);
}

TEST_F (BandLevelBars, LetMouseClicksThrough)
{
    bool self = true, children = true;
    bars.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_EQ (bars.getTimerInterval(), 40);
}
}
