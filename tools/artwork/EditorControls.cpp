// The editor's switches, keys, handles and lights (group editorImages).
#include "Keys.h"
#include "Picture.h"

namespace artwork
{
namespace
{
using juce::Colour;
namespace Colours = juce::Colours;
using juce::Graphics;
using juce::Justification;
using look::Area;
using F = Picture::Format;

constexpr const char* group = "editorImages";

/** Adds the lit and the dark picture of one two-state control. */
void addPair (Catalogue& all, const juce::String& litName, const juce::String& darkName, int width, int height, F format,
              std::function<void (Graphics&, bool lit)> paint)
{
    all.push_back (still (group, litName.toRawUTF8(), width, height, format, [paint] (Graphics& g) { paint (g, true); }));
    all.push_back (still (group, darkName.toRawUTF8(), width, height, format, [paint] (Graphics& g) { paint (g, false); }));
}

/** Keys of the internal program rows: the letter or digit on a cap that glows when chosen. */
void programKey (Graphics& g, const juce::String& glyph, bool lit)
{
    const auto face = keys::key (g, { 0.0f, 0.0f, 37.0f, 19.0f }, lit, 3.0f);
    keys::legend (g, glyph, face.translated (0.0f, 0.5f), lit, 12.0f);
}

void outputLimiter (Graphics& g, bool lit)
{
    const Area area (0.0f, 0.0f, 48.0f, 58.0f);
    g.setColour (look::chassisAt ((float) 85 + 29));
    g.fillRect (area);
    const auto face = keys::darkKey (g, area.reduced (1.0f), lit, 4.0f);
    look::lamp (g, { face.getCentreX(), face.getY() + 11.0f }, 4.0f, look::accent, lit);
    const auto text = lit ? look::accentBright : look::legend;
    look::caption (g, "OUTPUT", { face.getX(), face.getY() + 22.0f, face.getWidth(), 9.0f }, Justification::centred, 7.5f, text);
    look::caption (g, "LIMIT", { face.getX(), face.getY() + 31.0f, face.getWidth(), 12.0f }, Justification::centred, 10.5f, text);
}

/** The stereo picture: the left channel's wave above the right one's; with the
    right delay on, the right wave runs late and lights up. */
void stereoPicture (Graphics& g, bool delayed)
{
    const Area area (0.0f, 0.0f, 32.0f, 21.0f);
    g.setColour (Colour (0xff050608));
    g.fillRoundedRectangle (area, 2.0f);
    g.setColour (Colour (0xff0b0f14));
    g.fillRoundedRectangle (area.reduced (1.0f), 1.5f);

    auto wave = [&g] (float centreY, float phase, Colour colour)
    {
        juce::Path p;
        for (float x = 8.0f; x <= 29.0f; x += 0.5f)
        {
            const float y = centreY - 2.6f * std::sin ((x - 8.0f) * 0.52f - phase);
            if (x == 8.0f)
                p.startNewSubPath (x, y);
            else
                p.lineTo (x, y);
        }
        g.setColour (colour);
        g.strokePath (p, juce::PathStrokeType (1.2f));
    };

    look::caption (g, "L", { 2.0f, 2.0f, 6.0f, 8.0f }, Justification::centred, 6.5f, look::legendDim);
    look::caption (g, "R", { 2.0f, 11.0f, 6.0f, 8.0f }, Justification::centred, 6.5f, delayed ? look::accentBright : look::legendDim);
    wave (6.0f, 0.0f, Colour (0xff8f9bab));
    wave (15.0f, delayed ? 1.6f : 0.0f, delayed ? look::accent : Colour (0xff58636f));
}

/** A small push button: a dark cap whose legend turns cyan under the mouse. */
void smallButton (Graphics& g, float width, float height, const juce::String& text, bool hot)
{
    const auto face = keys::darkKey (g, Area (0.0f, 0.0f, width, height).reduced (0.5f), hot, 2.5f);
    g.setColour (hot ? look::accentBright : Colour (0xff9aa6b6));
    g.setFont (look::font (7.5f).withExtraKerningFactor (0.05f));
    g.drawText (text, face.translated (0.0f, 0.5f), Justification::centred, false);
}

void powerButton (Graphics& g, bool on)
{
    const look::Point centre (10.0f, 11.0f);
    g.setColour (Colours::black.withAlpha (0.5f));
    g.fillEllipse (Area (19.0f, 19.0f).withCentre (centre.translated (0.0f, 1.0f)));
    g.setColour (Colour (0xff07080a));
    g.fillEllipse (Area (18.0f, 18.0f).withCentre (centre));
    g.setGradientFill (juce::ColourGradient (Colour (0xff474f5a), centre.translated (0.0f, -8.0f),
                                             Colour (0xff1f242b), centre.translated (0.0f, 8.0f), false));
    g.fillEllipse (Area (16.0f, 16.0f).withCentre (centre));

    // The power symbol: an open ring and a bar.
    juce::Path symbol;
    symbol.addCentredArc (centre.x, centre.y, 4.5f, 4.5f, 0.0f, 0.7f, juce::MathConstants<float>::twoPi - 0.7f, true);
    symbol.startNewSubPath (centre.x, centre.y - 6.0f);
    symbol.lineTo (centre.x, centre.y - 1.0f);
    const juce::PathStrokeType stroke (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    if (on)
    {
        g.setColour (look::accent.withAlpha (0.4f));
        g.strokePath (symbol, juce::PathStrokeType (3.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setColour (on ? look::accentBright : Colour (0xff67717e));
    g.strokePath (symbol, stroke);
}

/** A slim switch with its lamp on the left and its name on the right. */
void slimSwitch (Graphics& g, const juce::String& text, bool lit)
{
    const Area area (0.0f, 0.0f, 37.0f, 11.0f);
    g.setColour (Colour (0xff07080a));
    g.fillRoundedRectangle (area, 2.5f);
    const auto face = area.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xff363d46), 0.0f, face.getY(), Colour (0xff22272e), 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle (face, 2.0f);
    keys::pill (g, { 3.0f, 3.0f, 6.0f, 5.0f }, look::accent, lit);
    g.setColour (lit ? look::accentBright : Colour (0xff7d8898));
    g.setFont (look::font (7.0f).withExtraKerningFactor (0.06f));
    g.drawText (text, Area (10.0f, 0.5f, 26.0f, 10.0f), Justification::centred, false);
}
}

void addEditorControls (Catalogue& all)
{
    for (int i = 0; i < 8; ++i)
    {
        const juce::String letter = juce::String::charToString ((juce::juce_wchar) ('a' + i));
        addPair (all, letter + "_on2", letter + "_x2", 37, 19, F::rgb,
                 [glyph = letter.toUpperCase()] (Graphics& g, bool lit) { programKey (g, glyph, lit); });
    }
    for (int n = 1; n <= 8; ++n)
        addPair (all, "x" + juce::String (n) + "_on", "x" + juce::String (n) + "_x", 37, 19, F::rgb,
                 [glyph = juce::String (n)] (Graphics& g, bool lit) { programKey (g, glyph, lit); });

    addPair (all, "mainlimit_on", "mainlimit_off", 48, 58, F::rgb, outputLimiter);
    addPair (all, "stereo_on", "stereo_off", 32, 21, F::rgba, stereoPicture);

    // Band limiter switches and clip lights: their components show only the top 12 and 10 rows.
    // The clip lights' component starts 4 pixels right of band 0's picture and ends 3 pixels
    // short of band 10's right edge, so a light lies within columns 4 to 15 to be whole in every band.
    // The limiter lights end a pixel short of the well's edge beside band 10.
    all.push_back (still (group, "limit_on", 19, 14, F::rgba, [] (Graphics& g) { keys::pill (g, { 3.0f, 2.0f, 15.0f, 8.0f }, look::accent, true); }));
    all.push_back (still (group, "limit_off", 23, 14, F::rgba, [] (Graphics& g) { keys::pill (g, { 3.0f, 2.0f, 15.0f, 8.0f }, look::accent, false); }));

    addPair (all, "limitdial_over", "limitdial", 13, 24, F::rgba, [] (Graphics& g, bool hot) { keys::faderCap (g, { 1.0f, 1.0f, 11.0f, 22.0f }, hot); });
    addPair (all, "mixdial_over", "mixdial", 20, 36, F::rgba, [] (Graphics& g, bool hot) { keys::faderCap (g, { 2.0f, 1.0f, 16.0f, 34.0f }, hot); });

    addPair (all, "master_on", "master_off", 20, 22, F::rgba, powerButton);
    addPair (all, "reset_over", "reset", 31, 17, F::rgba, [] (Graphics& g, bool hot) { smallButton (g, 31.0f, 17.0f, "RESET", hot); });
    addPair (all, "mplus_over", "mplus", 23, 18, F::rgba, [] (Graphics& g, bool hot) { smallButton (g, 23.0f, 18.0f, "M+", hot); });
    addPair (all, "mr_over", "mr", 23, 18, F::rgba, [] (Graphics& g, bool hot) { smallButton (g, 23.0f, 18.0f, "MR", hot); });

    addPair (all, "at_on", "at_off", 19, 12, F::rgba, [] (Graphics& g, bool lit) { keys::pill (g, { 1.0f, 2.0f, 17.0f, 8.0f }, look::accent, lit); });
    for (const char* style : { "a", "b", "c" })
        addPair (all, juce::String (style) + "_on", juce::String (style) + "_off", 13, 12, F::rgba,
                 [glyph = juce::String (style).toUpperCase()] (Graphics& g, bool lit)
                 {
                     const auto face = keys::key (g, { 0.0f, 0.0f, 13.0f, 12.0f }, lit, 1.5f);
                     keys::legend (g, glyph, face.translated (0.0f, 0.5f), lit, 8.0f);
                 });

    addPair (all, "mts1_on", "mts1_off", 37, 11, F::rgba, [] (Graphics& g, bool lit) { slimSwitch (g, "DELAY", lit); });
    addPair (all, "mts2_on", "mts2_off", 37, 11, F::rgba, [] (Graphics& g, bool lit) { slimSwitch (g, "SYNTH", lit); });
    addPair (all, "clip_on", "clip_off", 19, 13, F::rgba, [] (Graphics& g, bool lit) { keys::pill (g, { 4.0f, 1.0f, 12.0f, 7.0f }, look::clipRed, lit); });
}

} // namespace artwork
