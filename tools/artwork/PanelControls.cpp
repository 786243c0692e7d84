// The block panels' switches and the compressor mode selector (group panelImages).
#include "Keys.h"
#include "Picture.h"

namespace artwork
{
namespace
{
using juce::Colour;
namespace Colours = juce::Colours;
using juce::ColourGradient;
using juce::Graphics;
using juce::Justification;
using look::Area;
using F = Picture::Format;

// Every picture added in this file lands in this folder of the images tree.
constexpr const char* group = "panelImages";

// The on picture is pushed before the off picture, and both lambdas hold their own copy of
// `paint`, so one painter serves both states.
void addPair (Catalogue& all, const char* onName, const char* offName, int width, int height, F format,
              std::function<void (Graphics&, bool on)> paint)
{
    all.push_back (still (group, onName, width, height, format, [paint] (Graphics& g) { paint (g, true); }));
    all.push_back (still (group, offName, width, height, format, [paint] (Graphics& g) { paint (g, false); }));
}

/** The limiter's law: two lamps, the running law lit. */
void kneeSelector (Graphics& g, bool softLaw)
{
    // The key is drawn half a pixel in from the corner, so its edges fall on pixel centres inside
    // the 55 × 38 canvas. Everything after is placed relative to the face area that darkKey
    // returns.
    const auto face = keys::darkKey (g, { 0.5f, 0.5f, 54.0f, 37.0f }, false, 3.0f);
    look::caption (g, "KNEE", { face.getX(), face.getY() + 1.0f, face.getWidth(), 9.0f }, Justification::centred, 7.0f, look::legendDim);
    const char* names[] { "HARD", "SOFT" };
    for (int row = 0; row < 2; ++row)
    {
        // Row 1 is SOFT, so `softLaw` true lights SOFT and dims HARD; the on picture, knee_hard,
        // therefore shows the SOFT lamp lit.
        const bool lit = (row == 1) == softLaw;
        // The two rows sit 10 pixels apart, at 15.5 and 25.5 below the face's top, under the KNEE
        // caption.
        const float y = face.getY() + 15.5f + 10.0f * (float) row;
        look::lamp (g, { face.getX() + 9.0f, y }, 2.6f, look::accent, lit);
        look::caption (g, names[row], { face.getX() + 15.0f, y - 5.0f, 32.0f, 10.0f }, Justification::centredLeft, 8.0f,
                       lit ? look::accentBright : look::legendDim);
    }
}

/** A block's on/off slide switch: thumb right and a cyan "ON", or thumb left and a grey "OFF". */
void slideSwitch (Graphics& g, bool on)
{
    const Area track (1.0f, 3.0f, 42.0f, 18.0f);
    g.setColour (Colours::white.withAlpha (0.07f));
    g.fillRoundedRectangle (track.translated (0.0f, 1.0f), 4.0f);
    g.setColour (Colour (0xff050607));
    g.fillRoundedRectangle (track, 4.0f);
    g.setColour (on ? Colour (0xff0b2236) : Colour (0xff0d1014));
    g.fillRoundedRectangle (track.reduced (1.0f), 3.0f);

    // The thumb spans x 23–42 when on and x 2–21 when off, one pixel inside the track's inner edge
    // on either side.
    const Area thumb = on ? Area (23.0f, 4.0f, 19.0f, 16.0f) : Area (2.0f, 4.0f, 19.0f, 16.0f);
    g.setGradientFill (ColourGradient (look::capTop.darker (0.1f), 0.0f, thumb.getY(), look::capBottom.darker (0.3f), 0.0f, thumb.getBottom(), false));
    g.fillRoundedRectangle (thumb, 3.0f);
    g.setColour (Colours::black.withAlpha (0.25f));
    // The loop draws grip lines at the centre and 4 pixels to each side; the 4.5 limit makes sure
    // the third line is reached despite float steps.
    for (float x = thumb.getCentreX() - 4.0f; x <= thumb.getCentreX() + 4.5f; x += 4.0f)
        g.fillRect (x - 0.5f, thumb.getY() + 4.0f, 1.0f, thumb.getHeight() - 8.0f);

    // The label sits on the half the thumb leaves uncovered, so ON shows on the left and OFF on
    // the right.
    const Area text = on ? Area (3.0f, 4.0f, 19.0f, 16.0f) : Area (22.0f, 4.0f, 20.0f, 16.0f);
    if (on)
    {
        g.setColour (look::accent.withAlpha (0.25f));
        g.fillRoundedRectangle (text.reduced (1.0f, 2.0f), 3.0f);
    }
    look::caption (g, on ? "ON" : "OFF", text, Justification::centred, 8.0f, on ? look::accentBright : look::legendDim);
}

void compressorActive (Graphics& g, bool on)
{
    // The on state is passed to the key as well as to the lamp and the caption, so the whole
    // button changes between the two pictures.
    const auto face = keys::darkKey (g, { 0.5f, 0.5f, 38.0f, 54.0f }, on, 4.0f);
    look::lamp (g, { face.getCentreX(), face.getY() + 13.0f }, 4.5f, look::accent, on);
    look::caption (g, on ? "ON" : "OFF", { face.getX(), face.getY() + 25.0f, face.getWidth(), 10.0f }, Justification::centred, 8.5f,
                   on ? look::accentBright : look::legend);
    look::caption (g, "COMP", { face.getX(), face.getY() + 36.0f, face.getWidth(), 9.0f }, Justification::centred, 6.5f, look::legendDim);
}

/** Where the three-band compressor runs: before the band split (lever up) or in
    the chain after it (lever down). An opaque inset module. */
void placementLever (Graphics& g, bool post)
{
    // This picture is catalogued without an alpha channel, so the whole canvas is filled opaque
    // and the border is drawn inside it.
    const Area area (0.0f, 0.0f, 47.0f, 120.0f);
    g.setColour (Colour (0xff08090b));
    g.fillRect (area);
    g.setGradientFill (ColourGradient (Colour (0xff1c2027), 0.0f, 0.0f, Colour (0xff14171c), 0.0f, area.getBottom(), false));
    g.fillRect (area.reduced (1.0f));

    const Area slotArea (19.5f, 24.0f, 8.0f, 72.0f);
    look::slot (g, slotArea);

    // The lever stops 8 pixels inside the slot's ends: y 88 for post and y 32 for pre, inside a
    // slot running from 24 to 96.
    const float leverY = post ? slotArea.getBottom() - 8.0f : slotArea.getY() + 8.0f;
    const Area lever (10.5f, leverY - 6.0f, 26.0f, 12.0f);
    g.setColour (Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (lever.translated (0.0f, 2.0f), 3.0f);
    g.setGradientFill (ColourGradient (look::capTop, 0.0f, lever.getY(), look::capBottom.darker (0.2f), 0.0f, lever.getBottom(), false));
    g.fillRoundedRectangle (lever, 3.0f);
    g.setColour (look::accent);
    // The accent line runs through the lever's middle, so it marks the exact position at leverY.
    g.fillRect (lever.getX() + 2.0f, leverY - 0.75f, lever.getWidth() - 4.0f, 1.5f);

    const Area preText (0.0f, 4.0f, 47.0f, 12.0f), postText (0.0f, 104.0f, 47.0f, 12.0f);
    look::caption (g, "PRE", preText, Justification::centred, 9.0f, post ? look::legendDim : look::accentBright);
    look::caption (g, "POST", postText, Justification::centred, 9.0f, post ? look::accentBright : look::legendDim);
    // A single lamp, always lit, sits next to whichever caption is chosen: y 110 beside POST or y
    // 10 beside PRE.
    look::lamp (g, { 6.0f, post ? 110.0f : 10.0f }, 2.4f, look::accent, true);
    look::caption (g, "SPLIT", { 0.0f, 55.0f, 17.0f, 10.0f }, Justification::centred, 5.5f, look::legendDim);
}

/** The compressor mode selector: two segments, the chosen one lit. */
void modeSelector (Graphics& g, bool multiband)
{
    const Area area (0.5f, 0.5f, 93.0f, 39.0f);
    g.setColour (Colour (0xff08090b));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (Colour (0xff1a1e24));
    g.fillRoundedRectangle (area.reduced (1.0f), 3.5f);
    look::caption (g, "COMPRESSOR", { area.getX(), 3.0f, area.getWidth(), 9.0f }, Justification::centred, 7.0f, look::legendDim);

    // Two segments of 42.5 pixels with a one-pixel gap between them fill the selector's inner
    // face.
    const Area segments[] { { 4.0f, 14.0f, 42.5f, 21.0f }, { 47.5f, 14.0f, 42.5f, 21.0f } };
    const char* names[] { "SINGLE", "3-BAND" };
    for (int i = 0; i < 2; ++i)
    {
        // Segment 1, 3-BAND, is lit when multiband is true; otherwise segment 0, SINGLE, is lit.
        const bool lit = (i == 1) == multiband;
        const auto face = keys::key (g, segments[i], lit, 2.5f);
        keys::legend (g, names[i], face.translated (0.0f, 0.5f), lit, 8.0f);
    }
}
}

void addPanelControls (Catalogue& all)
{
    // The switch shows knee_hard when on, which sets the limiter's soft law.
    addPair (all, "knee_hard", "knee_soft", 55, 38, F::rgba, kneeSelector);
    // Each canvas is one pixel larger than the half-pixel-offset shapes drawn in it, so for
    // example a 54-wide key at x 0.5 ends at 54.5, inside 55.
    addPair (all, "onslide", "offslide", 44, 24, F::rgba, slideSwitch);
    addPair (all, "comp_on", "comp_off", 39, 55, F::rgba, compressorActive);
    // The lever is the only picture here written without alpha, since it paints its whole canvas.
    addPair (all, "multiband_post", "multiband_pre", 47, 120, F::rgb, placementLever);
    addPair (all, "compselect_multi", "compselect_single", 94, 40, F::rgba, modeSelector);
}

} // namespace artwork
