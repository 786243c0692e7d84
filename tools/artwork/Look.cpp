/*
 * Provides the drawing primitives that every picture is built from, each painting straight into
 * the caller's Graphics at the caller's coordinates. The chassis gradient spans the whole window,
 * so `chassis` and `plate` take the area's window height `windowY` and sample `chassisAt` there;
 * pieces drawn separately then meet without a colour step. Recessed parts (`well`, `slot`, `lcd`)
 * share one pattern: a faint light copy one pixel lower shows as a lit lower lip, a dark outline
 * is laid over it, and a floor or glass inset by one pixel goes on top. `readout` builds on
 * `well`, `verticalCaption` on `caption`, and `knobSocket` places its tick marks through `polar`.
 */
#include "Look.h"

namespace look
{
namespace Colours = juce::Colours;
using juce::ColourGradient;

juce::Font font (float height, bool bold)
{
    // Every caption and interface text goes through here, so the face and the bold default are set
    // in one place.
    return juce::Font ("Liberation Sans", height, bold ? juce::Font::bold : juce::Font::plain);
}

Colour chassisAt (float windowY)
{
    // The fraction is clamped, so y values above the window or below its bottom take the end
    // colours; for example, y = 425 gives 0.5, halfway between the top and bottom colours.
    return chassisTop.interpolatedWith (chassisBottom, juce::jlimit (0.0f, 1.0f, windowY / windowHeight));
}

void chassis (Graphics& g, Area area, float windowY)
{
    // Both ends are sampled at their window heights, so an area drawn at windowY = 500 continues
    // the gradient exactly where an area ending at 500 stopped.
    g.setGradientFill (ColourGradient (chassisAt (windowY), 0.0f, area.getY(),
                                       chassisAt (windowY + area.getHeight()), 0.0f, area.getBottom(), false));
    g.fillRect (area);
}

void well (Graphics& g, Area area, float corner)
{
    // The light copy shifted one pixel down stays visible only below the edge fill, which makes
    // the lit lower lip.
    g.setColour (Colours::white.withAlpha (0.07f));
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);
    g.setColour (wellEdge);
    g.fillRoundedRectangle (area, corner);

    const auto floor = area.reduced (1.0f);
    // Clamped so that a corner below 1 never becomes a negative radius.
    const float innerCorner = juce::jmax (0.0f, corner - 1.0f);
    g.setColour (wellFloor);
    g.fillRoundedRectangle (floor, innerCorner);

    // The upper lip throws a short shadow onto the floor.
    juce::Graphics::ScopedSaveState state (g);
    juce::Path floorShape;
    floorShape.addRoundedRectangle (floor, innerCorner);
    // The shadow is clipped to the rounded floor so that it cannot spill over the dark edge or the
    // corners.
    g.reduceClipRegion (floorShape);
    // The shadow reaches at most 6 pixels, or half the floor on shallow wells; a floor 8 pixels
    // high gets a 4-pixel shadow.
    const float depth = juce::jmin (6.0f, floor.getHeight() * 0.5f);
    g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.55f), 0.0f, floor.getY(),
                                       Colours::transparentBlack, 0.0f, floor.getY() + depth, false));
    g.fillRect (floor.withHeight (depth));
}

void plate (Graphics& g, Area area, float corner, float windowY)
{
    g.setColour (Colours::black.withAlpha (0.35f));
    // The drop shadow sits 2 pixels lower and half a pixel wider than the plate, so it shows
    // mainly along the bottom.
    g.fillRoundedRectangle (area.translated (0.0f, 2.0f).expanded (0.5f), corner + 0.5f);
    g.setColour (Colours::black.withAlpha (0.6f));
    g.fillRoundedRectangle (area, corner);

    const auto face = area.reduced (1.0f);
    // The face begins one pixel below the plate's top, so it samples the chassis one pixel further
    // down and stays in step with the surrounding chassis.
    const float top = windowY + face.getY() - area.getY();
    g.setGradientFill (ColourGradient (chassisAt (top).brighter (0.10f), 0.0f, face.getY(),
                                       chassisAt (top + face.getHeight()).brighter (0.04f), 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle (face, juce::jmax (0.0f, corner - 1.0f));
    g.setColour (Colours::white.withAlpha (0.10f));
    // The one-pixel highlight leaves out the width of a corner at each end, so it stays on the
    // straight part of the top edge.
    g.fillRect (face.getX() + corner, face.getY(), face.getWidth() - 2.0f * corner, 1.0f);
}

void lcd (Graphics& g, Area area)
{
    g.setColour (Colours::white.withAlpha (0.08f));
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), 2.0f);
    g.setColour (Colour (0xff07090c));
    g.fillRoundedRectangle (area, 2.0f);
    const auto glass = area.reduced (1.0f);
    g.setGradientFill (ColourGradient (lcdTop, 0.0f, glass.getY(), lcdBottom, 0.0f, glass.getBottom(), false));
    g.fillRoundedRectangle (glass, 1.5f);
    g.setColour (Colours::black.withAlpha (0.18f));
    // A one-pixel dark line along the top of the glass makes the window look set into the panel.
    g.fillRect (glass.withHeight (1.0f));
}

void readout (Graphics& g, Area area)
{
    well (g, area, 2.0f);
    // The faint accent tint over the floor tells a dark readout apart from a plain well.
    g.setColour (accent.withAlpha (0.05f));
    g.fillRect (area.reduced (1.0f));
}

void slot (Graphics& g, Area area)
{
    // Half the shorter side rounds the ends fully; an 8 × 72 slot gets a 4-pixel radius and so has
    // round ends.
    const float corner = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    g.setColour (Colours::white.withAlpha (0.08f));
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);
    g.setColour (wellEdge);
    g.fillRoundedRectangle (area, corner);
    g.setColour (groove);
    g.fillRoundedRectangle (area.reduced (1.0f), juce::jmax (0.0f, corner - 1.0f));
}

void caption (Graphics& g, const juce::String& text, Area area, juce::Justification just, float height, Colour colour)
{
    g.setColour (colour);
    g.setFont (font (height).withExtraKerningFactor (0.08f));
    // With ellipses turned off, text too long for the box is squeezed or cut off, never shortened
    // with dots.
    g.drawText (text, area, just, false);
}

void verticalCaption (Graphics& g, const juce::String& text, Area area, float height, Colour colour)
{
    juce::Graphics::ScopedSaveState state (g);
    const auto centre = area.getCentre();
    // Rotating a quarter turn about the area's centre keeps the text centred where the area is.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centre.x, centre.y));
    // Width and height are swapped because the box is laid out before the rotation; a 10 × 60 area
    // gets a 60 × 10 box that turns upright onto it.
    caption (g, text, Area (area.getHeight(), area.getWidth()).withCentre (centre), juce::Justification::centred, height, colour);
}

void lamp (Graphics& g, Point centre, float radius, Colour colour, bool lit)
{
    if (lit)
    {
        // The halo gradient fades out at 2.8 radii, and the 5.6-radius square below is exactly
        // that circle, so the glow ends where the fill ends.
        g.setGradientFill (ColourGradient (colour.withAlpha (0.55f), centre, colour.withAlpha (0.0f),
                                           centre.translated (radius * 2.8f, 0.0f), true));
        g.fillEllipse (Area (radius * 5.6f, radius * 5.6f).withCentre (centre));
    }

    g.setColour (Colour (0xff050607));
    // A dark bezel 0.8 pixels wider on each side than the lens rings every lamp, lit or not.
    g.fillEllipse (Area (radius * 2.0f + 1.6f, radius * 2.0f + 1.6f).withCentre (centre));

    // An unlit lens is the same hue, darkened and desaturated, so an off lamp still shows which
    // colour it would light.
    const auto lensColour = lit ? colour : colour.withMultipliedBrightness (0.28f).withMultipliedSaturation (0.6f);
    // The bright spot sits up and left of centre, so the lens reads as a dome lit from above.
    g.setGradientFill (ColourGradient (lit ? lensColour.brighter (0.9f) : lensColour.brighter (0.3f),
                                       centre.translated (-radius * 0.3f, -radius * 0.35f),
                                       lensColour.darker (lit ? 0.1f : 0.4f), centre.translated (radius, radius), true));
    g.fillEllipse (Area (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

void screw (Graphics& g, Point centre, float radius)
{
    g.setColour (Colours::black.withAlpha (0.6f));
    // The shadow is one pixel larger all round and 0.6 pixels lower, so it shows mostly under the
    // head.
    g.fillEllipse (Area (radius * 2.0f + 2.0f, radius * 2.0f + 2.0f).withCentre (centre.translated (0.0f, 0.6f)));
    g.setGradientFill (ColourGradient (Colour (0xff8a939f), centre.translated (-radius, -radius),
                                       Colour (0xff2e343c), centre.translated (radius, radius), false));
    g.fillEllipse (Area (radius * 2.0f, radius * 2.0f).withCentre (centre));
    juce::Path cross;
    // Both slots are built around the origin, so the rotation below turns the cross about its own
    // centre before it is moved to the screw.
    cross.addRectangle (-radius * 0.7f, -radius * 0.16f, radius * 1.4f, radius * 0.32f);
    cross.addRectangle (-radius * 0.16f, -radius * 0.7f, radius * 0.32f, radius * 1.4f);
    g.setColour (Colour (0xff15181c));
    g.fillPath (cross, juce::AffineTransform::rotation (0.5f).translated (centre));
}

Point polar (Point centre, float radius, float angle)
{
    // The angle is measured clockwise from straight up, because screen y grows downwards: 0 gives
    // the point above the centre, and π/2 the point to its right.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

void knobSocket (Graphics& g, Point centre, float diameter, int ticks)
{
    const float r = diameter * 0.5f;
    g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.5f), centre, Colours::transparentBlack,
                                       centre.translated (r + 3.0f, 0.0f), true));
    g.fillEllipse (Area (diameter + 6.0f, diameter + 6.0f).withCentre (centre));

    // Fewer than two ticks returns early, which also keeps the division by ticks − 1 below away
    // from zero.
    if (ticks < 2)
        return;

    g.setColour (legendDim);
    for (int i = 0; i < ticks; ++i)
    {
        // The ticks spread evenly from sweepStart to sweepEnd, and both ends are marked.
        const float angle = sweepStart + (sweepEnd - sweepStart) * (float) i / (float) (ticks - 1);
        // The ends and the tick at index (ticks − 1) / 2 are major; 11 ticks give majors at 0, 5
        // and 10, and 10 ticks give majors at 0, 4 and 9.
        const bool major = i == 0 || i == ticks - 1 || i == (ticks - 1) / 2;
        // Ticks start 2 pixels outside the knob's edge; major ones reach 6 pixels out and are
        // thicker, minor ones reach 4.5.
        g.drawLine (juce::Line<float> (polar (centre, r + 2.0f, angle), polar (centre, r + (major ? 6.0f : 4.5f), angle)),
                    major ? 1.4f : 1.0f);
    }
}

} // namespace look
