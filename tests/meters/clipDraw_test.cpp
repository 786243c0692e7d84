// The clip lights: which picture each band shows over successive repaints.

#include "MeterTestSupport.h"

#include "core/clipDraw.h"

namespace
{
using namespace metertest;
using namespace widgettest;

// The component is given the same 412 by 10 bounds that the picture test gives the clip lights.
class ClipLights : public ::testing::Test
{
protected:
    std::unique_ptr<NuvoxAudioProcessor> processor = std::make_unique<NuvoxAudioProcessor>();
    clipDraw lights { processor.get() };
    const juce::Image on = picture ("editorImages", "clip_on"), off = picture ("editorImages", "clip_off");

    void SetUp() override { lights.setBounds (300, 63, 412, 10); }

    // This sets the processor's atomic clip flag for one band, which the component reads when it
    // repaints.
    void setClip (int band, bool clipped) { processor->bandClip[(size_t) band].store (clipped); }

    /** Whether band's light is drawn lit in the picture (compared with both pictures where it sits). */
    bool lit (const juce::Image& shown, int band) const
    {
        // Band b's picture is drawn from x = -4 + 40 b. For band 0 that is off the left edge, so
        // the compared area is clamped to start at 0; band 3, for example, is compared over 116 to
        // 131.
        const juce::Rectangle<int> area (juce::jmax (0, -4 + 40 * band), 0, 15, 10);
        const auto region = shown.getClippedImage (area);
        // Both reference pictures are drawn into a 412 by 10 image at the band's offset, so they
        // are cut at the edges exactly as the component's own drawing is.
        const auto expectedOn = drawnAt (on, 412, 10, -4 + 40 * band, 0).getClippedImage (area);
        const auto expectedOff = drawnAt (off, 412, 10, -4 + 40 * band, 0).getClippedImage (area);
        const int fromOn = maxDifference (region, expectedOn), fromOff = maxDifference (region, expectedOff);
        EXPECT_TRUE (fromOn == 0 || fromOff == 0) << "band " << band << " shows neither picture";
        // A band counts as lit only on an exact match with the lit picture. Matching neither
        // picture fails the test.
        return fromOn == 0;
    }
};

TEST_F (ClipLights, StartDarkAndReady)
{
    const auto shown = repaint (lights);
    for (int band = 0; band < korvane::numBands; ++band)
    {
        EXPECT_FALSE (lit (shown, band));
        EXPECT_TRUE (lights.ready[(size_t) band]);
    }
    // The two pictures must differ clearly, or lit() could not tell them apart.
    EXPECT_GT (maxDifference (on, off), 50);
    EXPECT_EQ (lights.getTimerInterval(), 40);
}

TEST_F (ClipLights, ABriefClipStaysLitForFiveRepaints)
{
    setClip (3, true);
    std::vector<bool> band3, band4;
    for (int frame = 0; frame < 8; ++frame)
    {
        const auto shown = repaint (lights);
        band3.push_back (lit (shown, 3));
        band4.push_back (lit (shown, 4));
        // The clip is seen only by the first repaint. The expected pattern shows the light held
        // for five repaints, counting that first one.
        setClip (3, false);
    }
    EXPECT_EQ (band3, (std::vector<bool> { true, true, true, true, true, false, false, false }));
    EXPECT_EQ (band4, std::vector<bool> (8, false));
    EXPECT_TRUE (lights.ready[3]);
    // When the hold ends, the count returns to 0 and the band is ready again.
    EXPECT_EQ (lights.holdCount[3], 0);
}

TEST_F (ClipLights, ALastingClipKeepsTheLightOn)
{
    setClip (0, true);
    // Bands 0 and 10 stay clipped for all twelve repaints, while band 5 never clips.
    setClip (10, true);
    for (int frame = 0; frame < 12; ++frame)
    {
        const auto shown = repaint (lights);
        EXPECT_TRUE (lit (shown, 0)) << frame;
        EXPECT_TRUE (lit (shown, 10)) << frame;
        EXPECT_FALSE (lit (shown, 5)) << frame;
    }
}

TEST_F (ClipLights, EveryLightIsWholeInsideTheComponent)
{
    // Painted onto a canvas with room around the component: whatever lands outside
    // it is what the window cuts off.
    constexpr int margin = 8;
    // On the canvas, the component's own rectangle sits offset by the margin on each side.
    const auto inside = lights.getLocalBounds() + juce::Point<int> (margin, margin);

    for (const bool clipping : { false, true })
    {
        SCOPED_TRACE (clipping ? "lit" : "dark");
        for (int band = 0; band < korvane::numBands; ++band)
            setClip (band, clipping);

        juce::Image canvas (juce::Image::ARGB, inside.getWidth() + 2 * margin, inside.getHeight() + 2 * margin, true);
        {
            juce::Graphics g (canvas);
            // Moving the origin lets anything painted at negative coordinates land on the canvas
            // instead of being clipped away, so it can be counted.
            g.setOrigin (margin, margin);
            lights.paint (g);
        }

        for (int band = 0; band < korvane::numBands; ++band)
        {
            // Band b's picture reaches from -4 + 40 b to 15 + 40 b.
            const juce::Rectangle<int> column (margin - 4 + 40 * band, 0, 19, canvas.getHeight());
            // drawn counts every non-transparent pixel in the band's column; cut counts those that
            // fall outside the component.
            int drawn = 0, cut = 0;
            juce::Rectangle<int> cutArea;
            for (int y = column.getY(); y < column.getBottom(); ++y)
                for (int x = column.getX(); x < column.getRight(); ++x)
                {
                    if (canvas.getPixelAt (x, y).getAlpha() == 0)
                        continue;
                    ++drawn;
                    if (! inside.contains (x, y))
                    {
                        const juce::Rectangle<int> pixel (x - margin, y - margin, 1, 1);
                        // cutArea starts at the first cut pixel and grows by union, so the failure
                        // message names the bounding box of what is lost.
                        cutArea = cut++ == 0 ? pixel : cutArea.getUnion (pixel);
                    }
                }
            // More than 50 drawn pixels shows that the band actually painted its picture.
            EXPECT_GT (drawn, 50) << "band " << band;
            EXPECT_EQ (cut, 0) << "band " << band << " loses pixels in " << cutArea.toString();
        }
    }
}

TEST_F (ClipLights, AClipDuringTheHoldDoesNotExtendIt)
{
    setClip (7, true);
    repaint (lights);
    setClip (7, false);
    // Repaints 2 and 3 run with no clip, so the hold is still counting down.
    repaint (lights, 2);
    setClip (7, true);          // seen again while held: the hold runs out as counted
    repaint (lights, 2);
    // After 1 + 2 + 2 repaints the five-repaint hold is over and the band is ready again.
    EXPECT_TRUE (lights.ready[7]);
    setClip (7, false);
    // The clips seen during repaints 4 and 5 did not restart the hold, so the sixth repaint shows
    // the light dark.
    EXPECT_FALSE (lit (repaint (lights), 7));
}
}
