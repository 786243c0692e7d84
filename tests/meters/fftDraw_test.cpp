// The spectrum display: the magnitude it reads from the processor's transform,
// the smoothing of the curve, the frequency axis at different rates, and the
// scrolling history.

#include "MeterTestSupport.h"

#include "core/fftDraw.h"

#include <set>

namespace
{
using namespace metertest;
using namespace widgettest;

class SpectrumDisplay : public ::testing::Test
{
protected:
    std::unique_ptr<NuvoxAudioProcessor> processor = std::make_unique<NuvoxAudioProcessor>();
    fftDraw display { processor.get() };

    void SetUp() override
    {
        display.setBounds (234, 356, 530, 75);
        silence();
    }

    void silence()
    {
        for (auto& value : processor->spectrumOutput)
            value.store (0.0f);
    }

    /** Bin `bin` with this magnitude (a power of two, which the display's root gives exactly). */
    void setBin (int bin, float magnitude) { processor->spectrumOutput[(size_t) bin + 256].store (magnitude); }

    void setAllBins (float magnitude)
    {
        for (int bin = 0; bin < fftDraw::numBins; ++bin)
            processor->spectrumOutput[(size_t) bin].store (magnitude);
    }

    void useCurve (bool curve) { processor->spectrumStyle.store (curve); }

    /** The frequency each column shows: the sum of its predecessors' steps, 0.5 e^(0.03 j) Hz each. */
    static std::vector<float> columnFrequencies()
    {
        std::vector<float> frequencies;
        float f = 0.0f;
        for (int i = 0; i < fftDraw::numBins; ++i)
        {
            frequencies.push_back (f);
            f += (float) (std::exp (0.03 * i) * 0.5);
        }
        return frequencies;
    }
};

TEST_F (SpectrumDisplay, RootIsExactAtPowersOfFourAndAtMostSixPercentHighElsewhere)
{
    for (float s : { 1.0f / 65536.0f, 0.25f, 1.0f, 4.0f, 16.0f, 1048576.0f })
        EXPECT_EQ (fftDraw::approximateRoot (s), std::sqrt (s)) << s;

    for (double s = 1e-6; s < 1e6; s *= 1.037)
    {
        const double root = std::sqrt ((float) s), approximate = fftDraw::approximateRoot ((float) s);
        EXPECT_GE (approximate, root * (1.0 - 1e-7)) << s;
        EXPECT_LE (approximate, root * 1.0607) << s;
    }
    EXPECT_EQ (fftDraw::approximateRoot (2.0f), 1.5f);   // the worst case, an octave above a power of four
}

TEST_F (SpectrumDisplay, BinMagnitudeCombinesTheTwoPartsOfEachBin)
{
    processor->spectrumOutput[40].store (3.0f);
    processor->spectrumOutput[40 + 256].store (4.0f);
    processor->spectrumOutput[41 + 256].store (-8.0f);
    EXPECT_NEAR (fftDraw::binMagnitude (processor->spectrumOutput, 40), 5.0f, 5.0f * 0.061f);
    EXPECT_EQ (fftDraw::binMagnitude (processor->spectrumOutput, 41), 8.0f);
    EXPECT_LT (fftDraw::binMagnitude (processor->spectrumOutput, 42), 1e-18f);
}

TEST_F (SpectrumDisplay, BinWidthIsHalfTheRateOver256InWholeHertz)
{
    EXPECT_EQ (fftDraw::binWidth (44100.0), 86.0f);
    EXPECT_EQ (fftDraw::binWidth (48000.0), 93.0f);
    EXPECT_EQ (fftDraw::binWidth (96000.0), 187.0f);
}

TEST_F (SpectrumDisplay, AtSilenceTheCurveLiesOnItsBaseline)
{
    useCurve (true);
    const auto shown = repaint (display, 5);
    for (int i = 0; i < fftDraw::numBins; ++i)
        EXPECT_LT (display.curvePos[(size_t) i], 1e-12) << i;

    // The bars start at the curve, on the bottom edge: only the line shows, in blue.
    EXPECT_TRUE (isBlank (shown.getClippedImage ({ 0, 0, 530, 72 })));
    for (int x = 12; x < 520; x += 7)
    {
        const auto line = shown.getPixelAt (x, 74);
        EXPECT_GT (line.getAlpha(), 100) << x;
        EXPECT_GT (line.getBlue(), line.getRed()) << x;
    }
}

TEST_F (SpectrumDisplay, ASteadySpectrumSettlesEachColumnInProportionToItsIndex)
{
    useCurve (true);
    setAllBins (4.0f);
    repaint (display, 300);
    for (int i = 0; i < fftDraw::numBins; ++i)
    {
        EXPECT_NEAR (display.curvePos[(size_t) i], 4.0 * 0.022 * i, 1e-6 + 1e-6 * i) << i;
        EXPECT_NEAR (display.curveVel[(size_t) i], 0.0, 1e-6) << i;
    }
}

TEST_F (SpectrumDisplay, LevelsRiseFasterThanTheyFall)
{
    useCurve (true);
    const int column = 150;
    const double target = 4.0 * 0.022 * column;
    setAllBins (4.0f);
    int risen = 0;
    while (display.curvePos[column] < 0.9 * target && risen < 100)
    {
        repaint (display);
        ++risen;
    }
    repaint (display, 200);
    silence();
    int fallen = 0;
    while (display.curvePos[column] > 0.1 * target && fallen < 100)
    {
        repaint (display);
        ++fallen;
    }
    EXPECT_LE (risen, 2);
    EXPECT_GE (fallen, 4);
    EXPECT_LT (fallen, 100);
}

TEST_F (SpectrumDisplay, LoudColumnsTurnRedAndTheLastColumnStaysOnTheBaseline)
{
    useCurve (true);
    setAllBins (64.0f);   // columns settle at 1.408 i pixels: red from column 89 on (level 125)
    const auto shown = repaint (display, 300);
    const auto quiet = shown.getPixelAt (2 * 40 + 12, 60), loud = shown.getPixelAt (2 * 150 + 12, 60);
    EXPECT_GT (quiet.getBlue(), quiet.getRed());
    EXPECT_GT (loud.getRed(), 2 * loud.getBlue());
    // Overlapping bars, each at alpha 0.05 + 0.0008 x level: about 0.1 for the quiet one, 0.22 for the loud one.
    EXPECT_GT (loud.getFloatAlpha(), 0.35f);
    EXPECT_LT (quiet.getFloatAlpha(), 0.3f);

    // Column 255 is drawn from y = 75 whatever its level: nothing right of column 254's bar.
    EXPECT_GT (display.curvePos[255], 100.0);
    EXPECT_EQ (shown.getPixelAt (2 * 255 + 12 + 2, 10).getAlpha(), 0);
    EXPECT_GT (shown.getPixelAt (2 * 253 + 12, 10).getAlpha(), 100);
}

TEST_F (SpectrumDisplay, TheFrequencyAxisFollowsTheRunningRate)
{
    useCurve (true);
    const int bin = 30;
    const auto frequencies = columnFrequencies();
    std::set<int> columnsAt44k;
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        processor->setRateAndBufferSizeDetails (rate, 512);
        fftDraw fresh (processor.get());
        fresh.setBounds (0, 0, 530, 75);
        silence();
        setBin (bin, 16.0f);
        repaint (fresh, 50);

        // The columns that rise are exactly those whose frequency falls inside the bin at this rate.
        const float width = fftDraw::binWidth (rate);
        std::set<int> rising, expected;
        for (int i = 0; i < fftDraw::numBins - 1; ++i)
        {
            if (fresh.curvePos[(size_t) i] > 1e-3)
                rising.insert (i);
            if (frequencies[(size_t) i] >= width * bin && frequencies[(size_t) i] < width * (bin + 1) && i > 0)
                expected.insert (i);
        }
        ASSERT_FALSE (expected.empty());
        ASSERT_EQ (rising, expected);
        if (rate == 44100.0)
            columnsAt44k = rising;
        else
            EXPECT_GT (*rising.begin(), *columnsAt44k.rbegin()) << "the same bin is a higher frequency at a higher rate";
    }
}

TEST_F (SpectrumDisplay, HistoryStartsWithTwentyThreeSilentRows)
{
    ASSERT_EQ (display.history.size(), fftDraw::historyRows);
    for (const auto& row : display.history)
        for (float value : row.values)
            EXPECT_EQ (value, 0.0f);
    EXPECT_EQ (display.getTimerInterval(), 44);
}

TEST_F (SpectrumDisplay, HistoryScrollsUpOneRowPerRepaint)
{
    useCurve (false);
    setBin (10, 4.0f);
    auto shown = repaint (display);
    ASSERT_EQ (display.history.size(), fftDraw::historyRows);
    EXPECT_FLOAT_EQ (display.history.getReference (22).values[10], 14.0f);   // 10 x 4 x 0.35
    EXPECT_LT (display.history.getReference (22).values[11], 1e-15f);

    // Row 22 at y = 70, bin 10 at x = 26: colour (20, 250, 255) at alpha 14 x 0.025.
    const auto cell = shown.getPixelAt (26, 70);
    EXPECT_NEAR (cell.getFloatAlpha(), 0.35f, 0.01f);
    EXPECT_NEAR (cell.getRed(), 20, 3);
    EXPECT_NEAR (cell.getGreen(), 250, 3);
    EXPECT_NEAR (cell.getBlue(), 255, 3);

    // The transform goes quiet: the row moves up at every repaint, whether or not new data came.
    silence();
    for (int frame = 1; frame < fftDraw::historyRows; ++frame)
    {
        shown = repaint (display);
        const int row = 22 - frame;
        EXPECT_FLOAT_EQ (display.history.getReference (row).values[10], 14.0f) << frame;
        EXPECT_NEAR (shown.getPixelAt (26, 4 + 3 * row).getFloatAlpha(), 0.35f, 0.01f) << frame;
        EXPECT_EQ (shown.getPixelAt (26, 4 + 3 * row + 3).getAlpha(), 0) << frame;
    }
    repaint (display);
    EXPECT_TRUE (isBlank (repaint (display)));
}

TEST_F (SpectrumDisplay, LoudCellsSaturateAtFullOpacity)
{
    useCurve (false);
    setBin (200, 64.0f);   // 200 x 64 x 0.35 = 4480, far beyond alpha 1
    const auto shown = repaint (display);
    EXPECT_EQ (shown.getPixelAt (6 + 2 * 200, 71).getAlpha(), 255);
}

TEST_F (SpectrumDisplay, EachStyleKeepsItsStateWhileTheOtherIsShown)
{
    useCurve (true);
    setAllBins (4.0f);
    repaint (display, 3);
    const auto curve = display.curvePos;
    const auto velocity = display.curveVel;

    useCurve (false);
    repaint (display, 4);
    EXPECT_EQ (display.curvePos, curve);
    EXPECT_EQ (display.curveVel, velocity);
    const float cell = display.history.getReference (22).values[100];
    EXPECT_GT (cell, 0.0f);

    useCurve (true);
    repaint (display);
    EXPECT_EQ (display.history.getReference (22).values[100], cell);
    EXPECT_NE (display.curvePos, curve);   // the curve goes on from where it stopped
    EXPECT_GT (display.curvePos[100], curve[100] * 0.5);
}

TEST_F (SpectrumDisplay, CosinePathEasesBetweenItsPoints)
{
    // Two points: at step 0.25 the path passes (25, eased 10 + 0.146 x 40), (50, 30), (75, 44.1), (100, 50).
    const juce::Point<float> points[] { { 0.0f, 10.0f }, { 100.0f, 50.0f } };
    juce::Image image (juce::Image::ARGB, 110, 60, true);
    {
        juce::Graphics g (image);
        fftDraw::DrawCosinesPath (g, points, 2, 0.25, juce::Colours::white, 2.0);
    }
    auto drawnNear = [&] (float x, float y) { return image.getPixelAt ((int) x, (int) std::round (y)).getAlpha() > 60; };
    EXPECT_TRUE (drawnNear (25.0f, 10.0f + 40.0f * (float) ((1.0 - std::cos (0.25 * juce::MathConstants<double>::pi)) / 2.0)));
    EXPECT_TRUE (drawnNear (50.0f, 30.0f));
    EXPECT_TRUE (drawnNear (99.0f, 49.6f));
    EXPECT_FALSE (drawnNear (50.0f, 40.0f));
    EXPECT_FALSE (drawnNear (25.0f, 20.0f));   // a straight line would pass here
}
}
