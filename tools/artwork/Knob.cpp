/*
 * Paints one frame of a dial at a given value: an arc track that fills up to the value, the knob
 * body over it, a recessed face, and a pointer. paintKnob works out every radius from the frame
 * size and the KnobStyle, then calls the helpers in a fixed order. The ring comes first so the
 * body's shadow falls on it, and the pointer comes last so nothing covers it. The value is clamped
 * to 0..1 before it becomes an angle, so any value outside that range gives an end frame.
 */
#include "Knob.h"

namespace artwork
{
using juce::Colour;
using juce::ColourGradient;
namespace Colours = juce::Colours;
using juce::Path;
using juce::PathStrokeType;

namespace
{
    Path arc (look::Point centre, float radius, float from, float to)
    {
        Path p;
        // The arc follows JUCE's convention: angles in radians, measured clockwise from twelve
        // o'clock. The path begins as a new subpath so it is not joined to anything drawn before.
        p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
        return p;
    }

    void paintRing (juce::Graphics& g, look::Point centre, float radius, float width, float angle)
    {
        const PathStrokeType stroke (width, PathStrokeType::curved, PathStrokeType::rounded);
        g.setColour (Colour (0xff07090b));
        // The track is stroked 1.2 pixels wider in near-black first, leaving a 0.6-pixel dark
        // outline on each side of the grey track.
        g.strokePath (arc (centre, radius, look::sweepStart, look::sweepEnd), PathStrokeType (width + 1.2f, PathStrokeType::curved, PathStrokeType::rounded));
        g.setColour (Colour (0xff1d242d));
        g.strokePath (arc (centre, radius, look::sweepStart, look::sweepEnd), stroke);

        // At the start of the sweep (value 0) there is no lit arc to draw, so only the empty track
        // is painted.
        if (angle <= look::sweepStart + 0.001f)
            return;

        const auto lit = arc (centre, radius, look::sweepStart, angle);
        g.setColour (look::accent.withAlpha (0.22f));
        // The lit arc is built in three layers: a faint halo 2.6 times the track width, then the
        // gradient track, then a bright core 0.35 times the width.
        g.strokePath (lit, PathStrokeType (width * 2.6f, PathStrokeType::curved, PathStrokeType::rounded));
        g.setGradientFill (ColourGradient (look::accentDeep.brighter (0.3f), look::polar (centre, radius, look::sweepStart),
                                           look::accent, look::polar (centre, radius, 0.0f), false));
        g.strokePath (lit, stroke);
        g.setColour (look::accentBright.withAlpha (0.8f));
        g.strokePath (lit, PathStrokeType (width * 0.35f, PathStrokeType::curved, PathStrokeType::rounded));
    }

    void paintBody (juce::Graphics& g, look::Point centre, float radius, bool knurled)
    {
        // Drop shadow, a little below the knob.
        g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.7f), centre.translated (0.0f, radius * 0.08f),
                                           Colours::transparentBlack, centre.translated (radius * 1.22f, radius * 0.08f), true));
        // The radial shadow fades out at 1.22 times the radius, inside the ellipse of radius 1.25
        // that it fills. Its centre sits 8% of the radius low, so the shadow shows mostly beneath
        // the knob.
        g.fillEllipse (look::Area (radius * 2.5f, radius * 2.5f).withCentre (centre.translated (0.0f, radius * 0.08f)));

        const auto disc = look::Area (radius * 2.0f, radius * 2.0f).withCentre (centre);
        g.setColour (Colour (0xff050608));
        g.fillEllipse (disc.expanded (0.8f));
        g.setGradientFill (ColourGradient (Colour (0xff58606c), centre.translated (0.0f, -radius),
                                           Colour (0xff171a1f), centre.translated (0.0f, radius), false));
        g.fillEllipse (disc);

        if (knurled)
        {
            g.setColour (Colours::black.withAlpha (0.35f));
            // The knob has 48 knurl ticks, 7.5 degrees apart, each running from 86% to 99% of the
            // body radius.
            for (int i = 0; i < 48; ++i)
            {
                const float a = juce::MathConstants<float>::twoPi * (float) i / 48.0f;
                g.drawLine (juce::Line<float> (look::polar (centre, radius * 0.86f, a), look::polar (centre, radius * 0.99f, a)), 0.9f);
            }
        }

        // Lit upper rim.
        g.setGradientFill (ColourGradient (Colours::white.withAlpha (0.35f), centre.translated (0.0f, -radius),
                                           Colours::white.withAlpha (0.0f), centre.translated (0.0f, radius * 0.2f), false));
        g.drawEllipse (disc.reduced (0.6f), 1.0f);
    }

    void paintFace (juce::Graphics& g, look::Point centre, float radius)
    {
        // A shallow dish: dark at the top, catching light at the bottom.
        const auto face = look::Area (radius * 2.0f, radius * 2.0f).withCentre (centre);
        g.setGradientFill (ColourGradient (Colour (0xff12151a), centre.translated (0.0f, -radius),
                                           Colour (0xff2d333c), centre.translated (0.0f, radius), false));
        g.fillEllipse (face);
        g.setColour (Colours::black.withAlpha (0.45f));
        g.drawEllipse (face, 0.8f);
    }
}

void paintKnob (juce::Graphics& g, float size, float value, const KnobStyle& style)
{
    const look::Point centre (size * 0.5f, size * 0.5f);
    const float half = size * 0.5f;
    // Example for value 0.5: the angle lands halfway between sweepStart and sweepEnd.
    const float angle = look::sweepStart + (look::sweepEnd - look::sweepStart) * juce::jlimit (0.0f, 1.0f, value);

    const float ringWidth = juce::jmax (1.8f, size * 0.05f);
    // The ring is kept 1.4 ring-widths inside the frame edge so its outline and halo fit. For size
    // 77, ringWidth is 3.85 and ringRadius is 33.11. For size 39 the width is 1.95.
    const float ringRadius = half - ringWidth * 1.4f;
    // Example: the labelled style on a 77-pixel frame gives a body radius of 0.68 × 38.5 = 26.18,
    // which leaves a gap to the ring.
    const float bodyRadius = half * style.bodyScale;

    paintRing (g, centre, ringRadius, ringWidth, angle);
    paintBody (g, centre, bodyRadius, style.knurled);

    const float pointerWidth = juce::jmax (1.4f, size * 0.035f);
    juce::Line<float> pointer;

    if (style.clearFace)
    {
        const float faceRadius = bodyRadius * 0.76f;
        paintFace (g, centre, faceRadius);
        // With a clear face, the pointer runs only across the rim between the face and the body
        // edge. For size 77 the face radius is 19.9 and the pointer runs from 21.5 to 24.3,
        // leaving the centre free for the value text.
        pointer = { look::polar (centre, faceRadius + pointerWidth * 0.6f, angle), look::polar (centre, bodyRadius - pointerWidth * 0.7f, angle) };
    }
    else
    {
        // Knurled knobs get a wider face (0.8 against 0.7), which stays inside the knurl ticks
        // that begin at 0.86. The pointer runs from 22% to 90% of the body radius, so it crosses
        // that face.
        paintFace (g, centre, bodyRadius * (style.knurled ? 0.8f : 0.7f));
        pointer = { look::polar (centre, bodyRadius * 0.22f, angle), look::polar (centre, bodyRadius * 0.9f, angle) };
    }

    g.setColour (look::accent.withAlpha (0.35f));
    // A cyan glow 2.2 times the pointer width is drawn under the white pointer line.
    g.drawLine (pointer, pointerWidth * 2.2f);
    g.setColour (Colour (0xffeaf6ff));
    g.drawLine (pointer, pointerWidth);
}

} // namespace artwork
