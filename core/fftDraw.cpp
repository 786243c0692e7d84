/*
 * Paints the processor's latest spectrum every 44 ms, as either a spring-smoothed curve on a
 * logarithmic axis or a scrolling history of rows, and spectrumStyle chooses between them at each
 * paint. Both styles read magnitudes through binMagnitude(), which combines the two packed halves
 * of a bin and takes an approximate square root. The constructor fills the history with silent
 * rows, and each history paint removes one row and adds one. So the history always holds
 * historyRows rows.
 */
#include "core/fftDraw.h"

#include "core/NuvoxAudioProcessor.h"
#include "core/displaySampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
    // The curve: where it starts, its baseline and the columns its smooth path passes through.
    constexpr float curveStartX = 10.0f;
    constexpr float baseline = 75.0f;
    constexpr int pathEvery = 21;
    // With 256 columns and one path point every 21 columns, this rounds up to 13 points, enough
    // for columns 0, 21, ..., 252.
    constexpr int maxPathPoints = (fftDraw::numBins + pathEvery - 1) / pathEvery;
}

fftDraw::fftDraw (NuvoxAudioProcessor* owner)
    : processor (owner)
{
    const Cells silent {};
    for (int row = 0; row < historyRows; ++row)
        history.add (silent);
    startTimer (44);
}

fftDraw::~fftDraw()
{
    stopTimer();
}

void fftDraw::timerCallback()
{
    repaint();
}

float fftDraw::approximateRoot (float s)
{
    int32_t bits;
    std::memcpy (&bits, &s, sizeof (bits));
    // The memcpy calls read the float's bits as an integer and write them back without breaking
    // aliasing rules.
    bits = (bits >> 1) + 0x1FC00000;
    float root;
    std::memcpy (&root, &bits, sizeof (root));
    return root;
}

float fftDraw::binMagnitude (const korvane::spectrumData& spectrum, int bin)
{
    const float r = spectrum[(size_t) bin].load (std::memory_order_relaxed);
    // The second part of bin b sits numBins places later, so bin must stay below 256 to keep bin +
    // numBins inside the 512 values.
    const float q = spectrum[(size_t) (bin + numBins)].load (std::memory_order_relaxed);
    return approximateRoot (r * r + q * q);
}

// Half the rate is truncated to an integer and divided by 256 in integer arithmetic. At 44100 Hz
// this gives 22050 / 256 = 86. Below 512 Hz the quotient is 0 and the max lifts it to 1.
float fftDraw::binWidth (double sampleRate)
{
    // Never below 1 Hz, so the axis stays defined at any rate.
    return std::max (1.0f, (float) ((int) (sampleRate / 2.0) / numBins));
}

void fftDraw::paint (juce::Graphics& g)
{
    // True draws the curve and false draws the history. Only the chosen style's state advances
    // during a paint.
    if (processor->spectrumStyle.load (std::memory_order_relaxed))
        paintCurve (g);
    else
        paintHistory (g);
}

void fftDraw::paintCurve (juce::Graphics& g)
{
    const juce::Colour lineColour = juce::Colour (0xff76bbff).withAlpha (0.9f);
    const float binHz = binWidth (korvane::displaySampleRate (*processor));

    std::array<juce::Point<float>, maxPathPoints> pathPoints;
    int numPathPoints = 0;
    float prevX = curveStartX, prevY = baseline, freq = 0.0f;
    int k = 0;

    for (int i = 0; i < numBins; ++i)
    {
        // Column i shows the frequency 0.5 (e^0.03 + ... + e^0.03(i-1)) Hz.
        const auto step = (float) (std::exp (0.03 * i) * 0.5);
        // freq is the sum of the earlier steps, so column 0 reads bin 0. The last columns can pass
        // the top bin, and the min holds them at 255.
        const int bin = std::min (numBins - 1, (int) (freq / binHz));
        const float m = binMagnitude (processor->spectrumOutput, bin);

        // A damped spring toward the level, which grows with the column: rising
        // levels pull hard (harder toward the top), falling ones gently.
        const auto d = (float) (m * 0.022 * i - curvePos[(size_t) i]);
        // Example: column 10 with d = 4 gets a force of (0.35 + 1) * 4 * 0.62 = 3.348, while d =
        // -4 gets only -0.92.
        const double force = d > 0.0f ? (0.035 * i + 1) * d * 0.62 : d * 0.23;
        double v = curveVel[(size_t) i] + force;
        // Keeps 50.4 % of the velocity on each paint as damping.
        v = v + v * -0.496;
        curveVel[(size_t) i] = v;
        curvePos[(size_t) i] += v;
        // Zeroing the velocity together with the position makes the column rest at zero instead of
        // carrying downward speed into the next paint.
        if (curvePos[(size_t) i] < 0.0)
        {
            curvePos[(size_t) i] = 0.0;
            curveVel[(size_t) i] = 0.0;
        }

        // The last column is held on the baseline. The others rise by their position but never
        // above y = 0.2.
        const float y = i == numBins - 1 ? baseline : (float) std::max (0.2, baseline - curvePos[(size_t) i]);

        g.setColour (lineColour);
        g.drawLine (prevX, prevY, prevX + 2.0f, y, 1.2f);

        // Records the segment's start point for columns 0, 21, ..., 252, so numPathPoints ends at
        // 13, the array's size.
        if (k == 0)
            pathPoints[(size_t) numPathPoints++] = { prevX, prevY };
        if (++k > pathEvery - 1)
            k = 0;

        // Alpha runs from 0.05 at rest to 0.5 at a position of 562.5. The bar turns red from alpha
        // 0.15, that is, once the column's position reaches 125.
        const double alpha = std::min (0.5, (float) (curvePos[(size_t) i] * 0.0008) + 0.05);
        freq += step;

        // The bar reaches below the component, so it always meets the bottom edge.
        const auto x = (float) (2 * i + 12);
        g.setColour (juce::Colour (alpha >= 0.15 ? 0xffd81a1a : 0xff76bbff).withAlpha ((float) alpha));
        g.drawLine (x, y, x, 430.0f, 5.0f);

        prevX += 2.0f;
        prevY = y;
    }

    // Drawn after all columns, so the curve lies on top of the lines and bars.
    DrawCosinesPath (g, pathPoints.data(), numPathPoints, 0.6, juce::Colour (0xff16bdd6).withAlpha (0.65f), 2.0);
}

void fftDraw::paintHistory (juce::Graphics& g)
{
    Cells newest;
    for (int b = 0; b < numBins; ++b)
        newest.values[b] = (float) (b * binMagnitude (processor->spectrumOutput, b) * 0.35);
    // The newest row goes last, so it is drawn at the bottom: row 22 at y = 70.
    history.remove (0);
    history.add (newest);

    for (int row = 0; row < history.size(); ++row)
    {
        const Cells& cells = history.getReference (row);
        for (int b = 0; b < numBins; ++b)
        {
            // Cell alpha is the value times 0.025, which reaches full opacity at a value of 40.
            g.setColour (juce::Colour ((juce::uint8) 20, (juce::uint8) 250, (juce::uint8) 255, (float) (cells.values[b] * 0.025)));
            g.fillRect (6 + 2 * b, 4 + 3 * row, 6, 3);
        }
    }
}

void fftDraw::DrawCosinesPath (juce::Graphics& g, const juce::Point<float>* points, int count, double step,
                               juce::Colour colour, double thickness)
{
    // Written as ! (step > 0.0) so that a NaN step also returns. A zero step would make the inner
    // loop endless.
    if (count < 1 || ! (step > 0.0))
        return;

    juce::Path path;
    path.startNewSubPath (points[0]);
    for (int i = 0; i + 1 < count; ++i)
    {
        const auto from = points[i], to = points[i + 1];
        // A step that does not divide 1, such as 0.6, stops short of t = 1, so only the points at
        // multiples of step are added between neighbours.
        for (int n = 1; n * step <= 1.0; ++n)
        {
            const double t = n * step;
            // e eases from 0 to 1 along a half cosine, so y changes with zero slope at both ends
            // of a gap while x moves linearly.
            const double e = (1.0 - std::cos (t * juce::MathConstants<double>::pi)) / 2.0;
            path.lineTo ((float) (from.x + t * (to.x - from.x)), (float) (e * to.y + (1.0 - e) * from.y));
        }
    }

    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType ((float) thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
