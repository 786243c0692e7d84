// The band limiters' gain reduction bars: where the spring takes each bar and
// what is drawn.

#include "MeterTestSupport.h"

#include "core/gainReductionDraw.h"

namespace
{
using namespace metertest;
using namespace widgettest;

// The processor is declared before the bars, so it is built first and already exists when the
// bars' constructor receives its pointer.
class GainReductionBars : public ::testing::Test
{
protected:
    std::unique_ptr<NuvoxAudioProcessor> processor = std::make_unique<NuvoxAudioProcessor>();
    gainReductionDraw bars { processor.get() };

    void SetUp() override
    {
        // Every band starts at gain 1.0, which means no reduction. Any band a test leaves alone
        // therefore aims its bar at 0.
        bars.setBounds (300, 73, 412, 67);
        for (auto& gain : processor->bandLimiterGain)
            gain.store (1.0);
    }
};

TEST_F (GainReductionBars, EachBarSettlesAtItsReductionInPercent)
{
    // The array is read for every band up to korvane::numBands, so it must have at least that many
    // entries.
    const double gains[] { 1.0, 0.95, 0.5, 0.75, 0.3, 1.0, 0.9, 0.99, 0.6, 0.45, 0.8 };
    for (int band = 0; band < korvane::numBands; ++band)
        processor->bandLimiterGain[(size_t) band].store (gains[band]);
    // 120 repaints give each spring time to settle on its target of (1 - gain) x 100. For example,
    // gain 0.75 settles at 25 and gain 0.3 at 70.
    repaint (bars, 120);
    for (int band = 0; band < korvane::numBands; ++band)
    {
        SCOPED_TRACE (band);
        EXPECT_NEAR (bars.barPos[(size_t) band], (float) (1.0 - gains[band]) * 100, 1e-6);
        EXPECT_NEAR (bars.barVel[(size_t) band], 0.0, 1e-6);
    }
}

TEST_F (GainReductionBars, TheSpringUsesSinglePrecisionConstants)
{
    processor->bandLimiterGain[2].store (0.5);
    repaint (bars);
    // From rest toward 50: v = 50 x 0.26f, damped by (1 - 0.3f), all in double.
    const double expected = 50.0 * (double) 0.26f * (1.0 + (double) -0.3f);
    EXPECT_EQ (bars.barPos[2], expected);
    // This line tells the two precisions apart. Double constants would give 50 x 0.26 x 0.7, which
    // differs slightly from the product with float-rounded 0.26f and 0.3f.
    EXPECT_NE (bars.barPos[2], 50.0 * 0.26 * 0.7);
    EXPECT_EQ (bars.barVel[2], expected);
}

TEST_F (GainReductionBars, ADeepReductionPinsTheBarAt72AndKeepsItsSpeed)
{
    processor->bandLimiterGain[6].store (0.2);   // toward 80 pixels
    repaint (bars, 40);
    // The bar aims at 80 but stops at 72. Its velocity stays positive, so the clamp holds the
    // position but not the speed.
    EXPECT_EQ (bars.barPos[6], 72.0);
    EXPECT_GT (bars.barVel[6], 0.0);

    // Released: the bar falls back, stops at 0 and comes to rest there.
    processor->bandLimiterGain[6].store (1.0);
    // The target is now 0. After 60 frames the bar sits at 0 with its velocity zeroed, instead of
    // springing past it.
    repaint (bars, 60);
    EXPECT_EQ (bars.barPos[6], 0.0);
    EXPECT_EQ (bars.barVel[6], 0.0);
}

TEST_F (GainReductionBars, DrawsTranslucentRedBarsFromTheTop)
{
    processor->bandLimiterGain[4].store (0.6);    // 40 pixels
    const auto shown = repaint (bars, 120);
    // Band n is sampled at x = 40 n + 6, so band 4 is sampled at 166. The bar hangs from the top
    // edge down to its position, 40 pixels here.
    const int x = 40 * 4 + 6;
    const auto inside = shown.getPixelAt (x, 20);
    EXPECT_NEAR (inside.getFloatAlpha(), 0.6f, 0.01f);
    EXPECT_NEAR (inside.getRed(), 255, 3);
    EXPECT_EQ (inside.getGreen(), 0);
    EXPECT_NEAR (shown.getPixelAt (x + 2, 38).getFloatAlpha(), 0.6f, 0.01f);   // 7 pixels wide
    EXPECT_EQ (shown.getPixelAt (x + 4, 20).getAlpha(), 0);
    EXPECT_EQ (shown.getPixelAt (x, 42).getAlpha(), 0);               // ends at 40
    // Band 3 kept its gain of 1.0 from SetUp, so it draws nothing.
    EXPECT_EQ (shown.getPixelAt (40 * 3 + 6, 1).getAlpha(), 0);       // no reduction, no bar
}

// Passing both flags as true shows that the getter overwrites them. The meter lets clicks reach
// whatever lies beneath it, and it repaints on a 40 ms timer.
TEST_F (GainReductionBars, LetMouseClicksThrough)
{
    bool self = true, children = true;
    bars.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_EQ (bars.getTimerInterval(), 40);
}
}
