/*
 * Draws the building blocks that the switch, key, lamp and fader pictures are made from. Each
 * helper draws on the Graphics it is given, inside the Area it is given, and adds no offset of its
 * own. key and darkKey both return the inner face they painted, so a caller can place a legend on
 * it. The later layers are painted over the earlier ones, so the order of the fills in each
 * function sets what ends up on top.
 */
#include "Keys.h"

namespace keys
{
using juce::Colour;
using juce::ColourGradient;
namespace Colours = juce::Colours;

Area key (Graphics& g, Area area, bool lit, float corner)
{
    g.setColour (Colour (0xff08090b));
    // The bezel uses a corner one pixel larger than the face does, so the outer rounding stays
    // concentric with the face, which is inset 1.5 pixels.
    g.fillRoundedRectangle (area, corner + 1.0f);

    const auto face = area.reduced (1.5f);
    if (lit)
    {
        g.setColour (look::accent.withAlpha (0.55f));
        // The accent rim is drawn half a pixel inside the bezel so its one-pixel stroke covers
        // whole pixels, and the face painted next covers its inner part.
        g.drawRoundedRectangle (area.reduced (0.5f), corner + 0.5f, 1.0f);
        g.setGradientFill (ColourGradient (Colour (0xff8fd3ff), 0.0f, face.getY(), Colour (0xff2689d8), 0.0f, face.getBottom(), false));
    }
    else
    {
        g.setGradientFill (ColourGradient (Colour (0xff3b424c), 0.0f, face.getY(), Colour (0xff242930), 0.0f, face.getBottom(), false));
    }
    g.fillRoundedRectangle (face, corner);

    g.setColour (Colours::white.withAlpha (lit ? 0.45f : 0.14f));
    g.fillRect (face.getX() + corner * 0.6f, face.getY(), face.getWidth() - corner * 1.2f, 1.0f);
    return face;
}

Area darkKey (Graphics& g, Area area, bool lit, float corner)
{
    g.setColour (Colour (0xff08090b));
    g.fillRoundedRectangle (area, corner + 1.0f);
    if (lit)
    {
        g.setColour (look::accent.withAlpha (0.6f));
        // Unlike key, this face keeps its dark gradient whether lit or not. Only this rim and a
        // slightly lighter gradient show the lit state.
        g.drawRoundedRectangle (area.reduced (0.5f), corner + 0.5f, 1.0f);
    }

    const auto face = area.reduced (1.5f);
    g.setGradientFill (ColourGradient (Colour (lit ? 0xff404954 : 0xff383f48), 0.0f, face.getY(),
                                       Colour (lit ? 0xff262c34 : 0xff22272d), 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle (face, corner);
    g.setColour (Colours::white.withAlpha (0.14f));
    g.fillRect (face.getX() + corner * 0.6f, face.getY(), face.getWidth() - corner * 1.2f, 1.0f);
    return face;
}

void legend (Graphics& g, const juce::String& text, Area area, bool lit, float height)
{
    g.setColour (lit ? Colour (0xff061524) : Colour (0xff8e9aab));
    g.setFont (look::font (height));
    g.drawText (text, area, juce::Justification::centred, false);
}

void pill (Graphics& g, Area area, Colour colour, bool lit)
{
    // Half the height as the corner radius makes both ends full semicircles. For area {3,2,15,8},
    // round is 4, the lens is {4,3,13,6}, and the lens corner radius is 3.
    const float round = area.getHeight() * 0.5f;
    g.setColour (Colour (0xff050607));
    g.fillRoundedRectangle (area, round);

    const auto lens = area.reduced (1.0f);
    if (lit)
        g.setGradientFill (ColourGradient (colour.brighter (1.0f), 0.0f, lens.getY(), colour.darker (0.1f), 0.0f, lens.getBottom(), false));
    else
        g.setGradientFill (ColourGradient (colour.withMultipliedBrightness (0.32f).withMultipliedSaturation (0.55f), 0.0f, lens.getY(),
                                           colour.withMultipliedBrightness (0.16f).withMultipliedSaturation (0.55f), 0.0f, lens.getBottom(), false));
    g.fillRoundedRectangle (lens, round - 1.0f);

    g.setColour (Colours::white.withAlpha (lit ? 0.5f : 0.12f));
    // The glint is 30% of the lens height, at least one pixel, and is pulled in by round × 0.6 at
    // each side. For the {3,2,15,8} pill it is 1.8 high and 8.2 wide.
    g.fillRoundedRectangle (lens.withHeight (juce::jmax (1.0f, lens.getHeight() * 0.3f)).reduced (round * 0.6f, 0.0f), 0.5f);
}

void faderCap (Graphics& g, Area area, bool hot)
{
    // The corner is a fifth of the shorter side, so a tall cap and a wide cap of the same size
    // round alike.
    const float corner = juce::jmin (area.getWidth(), area.getHeight()) * 0.2f;
    if (hot)
    {
        g.setColour (look::accent.withAlpha (0.45f));
        // The hot halo is expanded one pixel beyond area, which is why callers leave that pixel
        // free in the picture.
        g.fillRoundedRectangle (area.expanded (1.0f), corner + 1.0f);
    }
    else
    {
        g.setColour (Colours::black.withAlpha (0.45f));
        g.fillRoundedRectangle (area.translated (0.0f, 1.0f).expanded (0.5f), corner);
    }

    g.setColour (Colour (0xff101317));
    g.fillRoundedRectangle (area, corner);
    const auto body = area.reduced (1.0f);
    const auto top = hot ? look::capTop.brighter (0.1f) : look::capTop;
    const auto bottom = hot ? look::capBottom.brighter (0.15f) : look::capBottom;
    g.setGradientFill (ColourGradient (top, 0.0f, body.getY(), bottom, 0.0f, body.getBottom(), false));
    g.fillRoundedRectangle (body, juce::jmax (0.5f, corner - 1.0f));

    // Grip ridges above and below the marker.
    const float mid = area.getCentreY();
    // A square cap counts as vertical.
    const bool vertical = area.getHeight() >= area.getWidth();
    const float extent = vertical ? body.getHeight() : body.getWidth();
    g.setColour (Colours::black.withAlpha (0.22f));
    // Ridges step outward in 3-pixel steps from the middle while d < extent/2 − 1.5. A body 20
    // high gets ridges at 3 and 6 on each side; a body 32 high gets them at 3, 6, 9 and 12.
    for (float d = 3.0f; d < extent * 0.5f - 1.5f; d += 3.0f)
    {
        if (vertical)
        {
            g.fillRect (body.getX() + 1.5f, mid - d - 0.5f, body.getWidth() - 3.0f, 1.0f);
            g.fillRect (body.getX() + 1.5f, mid + d - 0.5f, body.getWidth() - 3.0f, 1.0f);
        }
        else
        {
            g.fillRect (area.getCentreX() - d - 0.5f, body.getY() + 1.5f, 1.0f, body.getHeight() - 3.0f);
            g.fillRect (area.getCentreX() + d - 0.5f, body.getY() + 1.5f, 1.0f, body.getHeight() - 3.0f);
        }
    }

    // The marker: a cyan line across the cap at the point the value is read.
    const float thickness = extent > 26.0f ? 2.0f : 1.5f;
    g.setColour (Colour (0xff0b1520));
    if (vertical)
    {
        // A dark band one pixel wider than the marker is drawn first, so the cyan line on top has
        // a half-pixel dark edge on each side.
        g.fillRect (body.getX(), mid - thickness * 0.5f - 0.5f, body.getWidth(), thickness + 1.0f);
        g.setColour (hot ? look::accentBright : look::accent);
        g.fillRect (body.getX(), mid - thickness * 0.5f, body.getWidth(), thickness);
    }
    else
    {
        const float cx = area.getCentreX();
        g.fillRect (cx - thickness * 0.5f - 0.5f, body.getY(), thickness + 1.0f, body.getHeight());
        g.setColour (hot ? look::accentBright : look::accent);
        g.fillRect (cx - thickness * 0.5f, body.getY(), thickness, body.getHeight());
    }
}

} // namespace keys
