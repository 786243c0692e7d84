/*
 * Draws the demo picture into a software RGB image: a header with title, subtitle and each
 * signal's loudness figures, then a spectrum panel above a short-term loudness panel. Each panel
 * builds an Axes that maps data values to pixels inside a trimmed plot area. It draws grid lines
 * and labels through that mapping, then draws input and output as filled traces that break at
 * non-finite values. Both panels take their vertical range from the highest finite value of the
 * two signals, so input and output share one scale.
 */
#include "app/DemoPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace korvane::cli
{

namespace
{
    // Fixed canvas size in pixels; margin is left clear on every side.
    constexpr int width = 1200, height = 860, margin = 28;

    namespace colour
    {
        const juce::Colour background { 0xff101217 }, panel { 0xff181b22 }, grid { 0xff262b35 }, axis { 0xff3a4150 };
        const juce::Colour label { 0xff8790a3 }, title { 0xffe9edf4 }, input { 0xff6f93d2 }, output { 0xffffa24c };
    }

    juce::Font font (float size, bool bold = false)
    {
        return juce::Font (size, bold ? juce::Font::bold : juce::Font::plain);
    }

    // Any non-finite value, such as the loudness of silence, prints as "-inf" instead of a number.
    juce::String figure (double value, int decimals)
    {
        return std::isfinite (value) ? juce::String (value, decimals) : juce::String ("-inf");
    }

    /** Maps values onto a plot rectangle; x may be logarithmic. */
    struct Axes
    {
        juce::Rectangle<float> area;
        double xMin, xMax, yMin, yMax;
        bool logX;

        // Linear: t = (v - xMin) / (xMax - xMin). Log: t = log(v / xMin) / log(xMax / xMin), so on
        // 20 Hz .. 20 kHz, 632 Hz lands halfway. x is not clamped, so values outside the range map
        // outside the area.
        float x (double v) const
        {
            const double t = logX ? std::log (v / xMin) / std::log (xMax / xMin) : (v - xMin) / (xMax - xMin);
            return area.getX() + (float) t * area.getWidth();
        }

        float y (double v) const
        {
            // v is clamped to [yMin, yMax] first, so levels below the scale sit on the bottom
            // line. Pixel y grows downward, hence the subtraction from the bottom.
            const double t = (juce::jlimit (yMin, yMax, v) - yMin) / (yMax - yMin);
            return area.getBottom() - (float) t * area.getHeight();
        }
    };

    void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& name, const juce::String& note)
    {
        g.setColour (colour::panel);
        g.fillRoundedRectangle (bounds, 10.0f);
        g.setColour (colour::title);
        g.setFont (font (17.0f, true));
        // Title and note share one 22-pixel strip, one justified left and the other right.
        const auto heading = bounds.reduced (20.0f, 12.0f).removeFromTop (22.0f);
        g.drawText (name, heading, juce::Justification::centredLeft);
        g.setColour (colour::label);
        g.setFont (font (13.0f));
        g.drawText (note, heading, juce::Justification::centredRight);
    }

    /** Grid lines with their labels, along x (vertical lines) or y (horizontal lines). */
    void drawGrid (juce::Graphics& g, const Axes& axes, const std::vector<double>& xs, const std::vector<double>& ys,
                   const std::function<juce::String (double)>& xLabel, const std::function<juce::String (double)>& yLabel)
    {
        const auto& a = axes.area;
        g.setFont (font (12.0f));
        for (const double v : xs)
        {
            const float px = axes.x (v);
            g.setColour (colour::grid);
            // Lines snap to whole pixels for sharp one-pixel strokes; each label is centred in an
            // 80-pixel box 6 pixels under the plot.
            g.drawVerticalLine ((int) std::lround (px), a.getY(), a.getBottom());
            g.setColour (colour::label);
            g.drawText (xLabel (v), juce::Rectangle<float> (px - 40.0f, a.getBottom() + 6.0f, 80.0f, 16.0f), juce::Justification::centred);
        }
        for (const double v : ys)
        {
            const float py = axes.y (v);
            g.setColour (colour::grid);
            g.drawHorizontalLine ((int) std::lround (py), a.getX(), a.getRight());
            g.setColour (colour::label);
            // y labels are right-justified in a 54-pixel box that ends 8 pixels left of the plot.
            g.drawText (yLabel (v), juce::Rectangle<float> (a.getX() - 62.0f, py - 8.0f, 54.0f, 16.0f), juce::Justification::centredRight);
        }
        g.setColour (colour::axis);
        // The frame is drawn last, so it lies over the ends of the grid lines.
        g.drawRect (a, 1.0f);
    }

    /** The curve through the finite points; gaps (silence) break it. */
    juce::Path curve (const Axes& axes, const std::vector<double>& xs, const std::vector<double>& ys)
    {
        juce::Path path;
        bool drawing = false;
        for (size_t i = 0; i < xs.size(); ++i)
        {
            // A non-finite y ends the current sub-path, so the next finite point starts a new one
            // instead of joining across the gap.
            if (! std::isfinite (ys[i]))
            {
                drawing = false;
                continue;
            }
            const juce::Point<float> p (axes.x (xs[i]), axes.y (ys[i]));
            if (drawing)
                path.lineTo (p);
            else
                path.startNewSubPath (p);
            drawing = true;
        }
        return path;
    }

    /** A curve with a soft fill down to the bottom of the plot. */
    void drawTrace (juce::Graphics& g, const Axes& axes, const std::vector<double>& xs, const std::vector<double>& ys,
                    juce::Colour c, float thickness, float fillAlpha)
    {
        const auto line = curve (axes, xs, ys);
        // When every value is non-finite there is no curve to draw or fill.
        if (line.isEmpty())
            return;

        juce::Path fill (line);
        const auto bounds = line.getBounds();
        // The fill runs from the last point down to the plot bottom at the curve's right edge,
        // across to its left edge, and closes.
        fill.lineTo (bounds.getRight(), axes.area.getBottom());
        fill.lineTo (bounds.getX(), axes.area.getBottom());
        fill.closeSubPath();

        g.saveState();
        // Clipping keeps fill and strokes that leave the axes, since x is not clamped, inside the
        // plot; saveState and restoreState drop the clip again for later drawing.
        g.reduceClipRegion (axes.area.toNearestInt());
        // A vertical gradient from fillAlpha at the top of the plot to transparent at its bottom,
        // the same for every curve whatever its height.
        g.setGradientFill (juce::ColourGradient (c.withAlpha (fillAlpha), 0.0f, axes.area.getY(),
                                                 c.withAlpha (0.0f), 0.0f, axes.area.getBottom(), false));
        g.fillPath (fill);
        g.setColour (c);
        g.strokePath (line, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.restoreState();
    }

    double highest (const std::vector<double>& a, const std::vector<double>& b)
    {
        // Starts far below any real level and keeps that value when both vectors hold only
        // non-finite values.
        double top = -1.0e9;
        for (const auto* values : { &a, &b })
            for (const double v : *values)
                if (std::isfinite (v))
                    top = std::max (top, v);
        return top;
    }

    juce::String frequencyLabel (double f)
    {
        // 2000 gives "2k", 500 gives "500".
        return f >= 1000.0 ? juce::String (f / 1000.0, 0) + "k" : juce::String (f, 0);
    }

    void drawSpectrum (juce::Graphics& g, juce::Rectangle<float> bounds, const SignalPortrait& in, const SignalPortrait& out)
    {
        drawPanel (g, bounds, "Spectrum", "average level, 1/6 octave");
        // The top is rounded up to a multiple of 10 dB with at least 4 dB of headroom: a highest
        // value of -13.5 gives 10 · ceil(-0.95) = 0, so the plot spans -80 .. 0 dB.
        const double top = 10.0 * std::ceil ((highest (in.spectrumDb, out.spectrumDb) + 4.0) / 10.0);
        // The x range runs from the input's first to its last band frequency; the output curve is
        // drawn against the same axes.
        const Axes axes { bounds.withTrimmedLeft (72.0f).withTrimmedRight (24.0f).withTrimmedTop (50.0f).withTrimmedBottom (34.0f),
                          in.frequencies.front(), in.frequencies.back(), top - 80.0, top, true };

        std::vector<double> dbLines;
        // Nine lines, one every 10 dB from the bottom to the top.
        for (double db = top - 80.0; db <= top; db += 10.0)
            dbLines.push_back (db);
        drawGrid (g, axes, { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 }, dbLines,
                  frequencyLabel, [] (double db) { return juce::String (db, 0) + " dB"; });

        // Input is drawn first, so the thicker output trace lies over it.
        drawTrace (g, axes, in.frequencies, in.spectrumDb, colour::input, 1.8f, 0.28f);
        drawTrace (g, axes, out.frequencies, out.spectrumDb, colour::output, 2.2f, 0.30f);
    }

    void drawIntegratedLine (juce::Graphics& g, const Axes& axes, double lufs, juce::Colour c, bool labelAbove)
    {
        if (! std::isfinite (lufs))
            return;
        // The line is placed through Axes::y, so a value off the scale is drawn on the edge of the
        // plot.
        const float py = axes.y (lufs);
        const float dashes[] = { 6.0f, 5.0f };
        g.setColour (c.withAlpha (0.8f));
        g.drawDashedLine (juce::Line<float> (axes.area.getX(), py, axes.area.getRight(), py), dashes, 2, 1.2f);
        const auto text = "integrated " + figure (lufs, 1) + " LUFS";
        const auto f = font (12.0f, true);
        const float textWidth = f.getStringWidthFloat (text) + 14.0f;
        // The tag sits at the right end of the line, either 22 pixels above it or 4 pixels below
        // it.
        const juce::Rectangle<float> tag (axes.area.getRight() - textWidth - 8.0f, labelAbove ? py - 22.0f : py + 4.0f, textWidth, 18.0f);
        g.setColour (colour::panel.withAlpha (0.9f));
        g.fillRoundedRectangle (tag, 4.0f);
        g.setColour (c);
        g.setFont (f);
        g.drawText (text, tag, juce::Justification::centred);
    }

    void drawLoudness (juce::Graphics& g, juce::Rectangle<float> bounds, const SignalPortrait& in, const SignalPortrait& out)
    {
        drawPanel (g, bounds, "Short-term loudness", "EBU R128, 3 s window");
        // The top is rounded up to a multiple of 5 with at least 2 LU of headroom, and the plot
        // shows 30 LU below it: a highest value of -9.3 gives 5 · ceil(-1.46) = -5, so the range
        // is -35 .. -5 LUFS.
        const double top = 5.0 * std::ceil ((highest (in.loudnessLufs, out.loudnessLufs) + 2.0) / 5.0);
        const double bottom = top - 30.0;
        // Time runs from 0 to the input's length in seconds; the output is drawn against the same
        // time axis.
        const Axes axes { bounds.withTrimmedLeft (72.0f).withTrimmedRight (24.0f).withTrimmedTop (50.0f).withTrimmedBottom (34.0f),
                          0.0, in.seconds, bottom, top, false };

        std::vector<double> seconds, levels;
        // A grid line every 2 s; the 1e-9 slack keeps the last line when rounding falls just
        // short, so a 20 s piece gets 11 lines.
        for (double s = 0.0; s <= in.seconds + 1.0e-9; s += 2.0)
            seconds.push_back (s);
        for (double l = bottom; l <= top; l += 5.0)
            levels.push_back (l);
        drawGrid (g, axes, seconds, levels, [] (double s) { return juce::String (s, 0) + " s"; },
                  [] (double l) { return juce::String (l, 0) + " LUFS"; });

        auto times = [] (const SignalPortrait& p)
        {
            std::vector<double> t;
            // Point i is placed at the end of its step, at (i + 1) · loudnessStep seconds; with a
            // 0.1 s step that is 0.1, 0.2 and so on.
            for (size_t i = 0; i < p.loudnessLufs.size(); ++i)
                t.push_back ((double) (i + 1) * p.loudnessStep);
            return t;
        };
        drawTrace (g, axes, times (in), in.loudnessLufs, colour::input, 2.0f, 0.22f);
        drawTrace (g, axes, times (out), out.loudnessLufs, colour::output, 2.4f, 0.26f);

        // The louder signal's tag goes above its line and the other's below, which moves the two
        // tags apart when the lines are close; a tie puts output above.
        const bool outputAbove = out.figures.integratedLufs >= in.figures.integratedLufs;
        drawIntegratedLine (g, axes, in.figures.integratedLufs, colour::input, ! outputAbove);
        drawIntegratedLine (g, axes, out.figures.integratedLufs, colour::output, outputAbove);
    }

    void drawLegendEntry (juce::Graphics& g, juce::Rectangle<float> row, juce::Colour c, const juce::String& name,
                          const LoudnessFigures& f)
    {
        g.setColour (c);
        // A 26 × 6 colour swatch, centred in the row's first 26 pixels.
        g.fillRoundedRectangle (row.removeFromLeft (26.0f).withSizeKeepingCentre (26.0f, 6.0f), 3.0f);
        row.removeFromLeft (10.0f);
        g.setFont (font (15.0f, true));
        g.setColour (colour::title);
        g.drawText (name, row.removeFromLeft (64.0f), juce::Justification::centredLeft);
        g.setFont (font (15.0f));
        g.setColour (colour::label);
        g.drawText (figure (f.integratedLufs, 1) + " LUFS   " + figure (f.truePeakDb, 1) + " dBTP   " + figure (f.rangeLu, 1) + " LU range",
                    row, juce::Justification::centredLeft);
    }

    void drawHeader (juce::Graphics& g, juce::Rectangle<float> bounds, const SignalPortrait& in, const SignalPortrait& out,
                     const juce::String& subtitle)
    {
        // The left half takes the title and subtitle, and the right half takes the two legend
        // rows.
        auto left = bounds.removeFromLeft (bounds.getWidth() * 0.5f);
        g.setColour (colour::title);
        g.setFont (font (30.0f, true));
        g.drawText ("KORVANE", left.removeFromTop (40.0f), juce::Justification::bottomLeft);
        g.setColour (colour::label);
        g.setFont (font (16.0f));
        g.drawText (subtitle, left.removeFromTop (26.0f), juce::Justification::centredLeft);

        // The legend rows start 8 pixels down in the 74-pixel header.
        bounds.removeFromTop (8.0f);
        drawLegendEntry (g, bounds.removeFromTop (26.0f), colour::input, "input", in.figures);
        drawLegendEntry (g, bounds.removeFromTop (26.0f), colour::output, "output", out.figures);
    }
}

juce::Image drawDemoPicture (const SignalPortrait& input, const SignalPortrait& output, const juce::String& subtitle)
{
    // The image is cleared at creation, then the background colour is filled over it.
    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (colour::background);

    // Layout works by slicing the area: 804 pixels inside the margin, minus a 74-pixel header and
    // an 18-pixel gap, leaves 712. With one more gap taken out, each panel is (712 - 18) / 2 = 347
    // pixels high.
    auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height).reduced ((float) margin);
    drawHeader (g, area.removeFromTop (74.0f), input, output, subtitle);
    area.removeFromTop (18.0f);
    const float panelHeight = (area.getHeight() - 18.0f) / 2.0f;
    drawSpectrum (g, area.removeFromTop (panelHeight), input, output);
    area.removeFromTop (18.0f);
    drawLoudness (g, area, input, output);
    return image;
}

} // namespace korvane::cli
