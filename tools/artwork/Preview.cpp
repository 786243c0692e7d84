/*
 * Composes the whole 1010 × 850 window from PNGs already written to the images folder, as a check
 * of the layout. `Window` pairs that folder with one Graphics context; every helper draws through
 * it, reading positions from `layout` and images by group and name. `writeWindow` paints in a
 * fixed order (upper half, lower background, one compressor panel, the other block panels, then
 * the mode selector), so later parts cover earlier ones. It writes one PNG each for the
 * single-band and multiband states, with meter levels, values and texts chosen only for show.
 */
#include "Preview.h"

#include "Layout.h"

namespace artwork
{
namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Justification;
using layout::Box;

// `g` is a reference, so a Window must not outlive the Graphics it was built with.
struct Window
{
    juce::File images;
    Graphics& g;

    juce::Image load (const juce::String& group, const juce::String& name) const
    {
        // Each call reads the file from disk again; pictures are not cached between placements.
        return juce::ImageFileFormat::loadFrom (images.getChildFile (group + "/" + name + ".png"));
    }

    /** Draws a picture unscaled at the box's corner, clipped to the box. */
    void place (const juce::String& group, const juce::String& name, Box box) const
    {
        // The saved state restores the clip afterwards, so one placement's clip never narrows the
        // next.
        Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (box.x, box.y, box.w, box.h);
        g.drawImageAt (load (group, name), box.x, box.y);
    }

    /** A dial at `value`, frame chosen as the dial chooses it. */
    void dial (const juce::String& group, const juce::String& name, Box box, float value) const
    {
        const auto strip = load (group, name);
        // Frames are square with the box's width as their side, so the strip's height divided by
        // that width gives the frame count.
        const int frames = strip.getHeight() / box.w;
        // The frame is value × frames, rounded down and capped at the last frame: with 128 frames,
        // 0.5 picks frame 64 and 1.0 would give 128, so it is capped at 127.
        const int frame = juce::jmin (frames - 1, (int) (value * (float) frames));
        Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (box.x, box.y, box.w, box.h);
        // The strip is shifted up by whole frames, so the chosen frame lands in the box and the
        // clip hides the rest.
        g.drawImageAt (strip, box.x, box.y - frame * box.w);
    }

    void text (const juce::String& s, Box box, Colour colour, float height, bool bold = false,
               Justification just = Justification::centred) const
    {
        g.setColour (colour);
        g.setFont (juce::Font ("Liberation Sans", height, bold ? juce::Font::bold : juce::Font::plain));
        g.drawText (s, box.area(), just, true);
    }

    /** The value text a dial writes inside its knob. */
    void dialText (const juce::String& s, Box dial, int labelX, int labelY, float height) const
    {
        // The label box is 27 × 14, placed from the dial's left edge and from the bottom of its
        // square (y + w) by the given offsets.
        text (s, { dial.x + labelX + 8, dial.y + dial.w + labelY - 2, 27, 14 }, Colour (0xff8cade7), height);
    }
};

void upper (const Window& w)
{
    w.place ("backgroundImages", "back2", { 0, 0, 1010, 500 });

    // One sample value per band; the loop reads them by band index, so layout::numBands must not
    // exceed these 11 entries.
    const float intensities[] { 0.5f, 0.62f, 0.75f, 0.7f, 0.55f, 0.5f, 0.45f, 0.52f, 0.6f, 0.66f, 0.58f };
    const float gains[] { 0.5f, 0.6f, 0.7f, 0.5f, 0.4f, 0.5f, 0.55f, 0.5f, 0.45f, 0.5f, 0.62f };
    for (int band = 0; band < layout::numBands; ++band)
    {
        const int dx = layout::bandPitch * band;
        // The meters, drawn as the displays draw them.
        const float power = 40.0f + 90.0f * intensities[band];
        w.g.setGradientFill (juce::ColourGradient (Colour (0xff76bbff).withAlpha (0.4f), 308.0f, 176.0f,
                                                   Colour (0xff005cd2).withAlpha (0.4f), 308.0f, 336.0f, false));
        w.g.fillRect (301.0f + (float) dx, 336.0f - power, 9.0f, power);
        w.g.setColour (juce::Colours::red.withAlpha (0.6f));
        // The red marks grow in 6-pixel steps with band % 4, giving lengths 0, 6, 12 and 18.
        w.g.drawLine (306.0f + (float) dx, 73.0f, 306.0f + (float) dx, 73.0f + 6.0f * (float) (band % 4), 7.0f);
        w.g.setColour (juce::Colours::aquamarine.withAlpha (0.5f));
        // The line runs from a height set by the gain down to y 141; a gain of 0.5 starts it at y
        // 109.5.
        w.g.drawLine (305.5f + (float) dx, 84.0f + 51.0f * (1.0f - gains[band]), 305.5f + (float) dx, 141.0f, 4.0f);

        // Bands 0, 3, 6 and 9 show the limiter off.
        w.place ("editorImages", band % 3 == 0 ? "limit_off" : "limit_on", layout::limiterSwitch.moved (dx, 0));
        // The handle drops by the unused share of its travel, so a gain of 1 leaves it at the top.
        w.place ("editorImages", band == 2 ? "limitdial_over" : "limitdial",
                 layout::outputGainHandle.moved (dx, (int) ((1.0f - gains[band]) * (float) layout::outputGainTravel)));
        w.place ("editorImages", band == 6 ? "mixdial_over" : "mixdial",
                 layout::intensityHandle.moved (dx, (int) ((1.0f - intensities[band]) * (float) layout::intensityTravel)));
        // The decibel value is 40·log10(2·gain): 0.5 gives 0.0, and 0.7 gives about 5.8, printed
        // to one decimal.
        const float db = 40.0f * std::log10 (2.0f * gains[band]);
        w.text (juce::String (db, 1), layout::outputGainLabel.moved (dx, 0), Colour (0x86a1cce4), 11.0f, true);
    }

    {
        // The clip lights' component lies over the band strip and shows only what falls inside it.
        const auto indicator = layout::clipIndicator;
        Graphics::ScopedSaveState state (w.g);
        // The outer clip stays in force while each `place` narrows it further, so each clip light
        // shows only where both boxes overlap.
        w.g.reduceClipRegion (indicator.x, indicator.y, indicator.w, indicator.h);
        for (int band = 0; band < layout::numBands; ++band)
            w.place ("editorImages", band == 4 ? "clip_on" : "clip_off", layout::clipLight.moved (layout::bandPitch * band, 0));
    }

    w.text ("62", layout::intensityReadout, Colour (0xa986bef0), 11.8f);
    for (int i = 0; i < 2; ++i)
    {
        w.g.setColour (Colour (0x4e251b1b));
        w.g.fillRect (layout::morphLabels[i].area());
        w.text (i == 0 ? "C3" : "F6", layout::morphLabels[i], Colour (0xff192b51), 17.2f, true);
    }
    w.g.setColour (Colour (0x7ba51f1f));
    // A two-pixel outline drawn around a fixed rectangle.
    w.g.drawRect (juce::Rectangle<int> (293, 155, 26, 17), 2);

    w.dial ("editorImages", "dial", layout::inputGainDial, 0.25f);
    w.dialText ("0.00", layout::inputGainDial, 17, -41, 11.0f);
    w.dial ("editorImages", "dial", layout::outputGainDial, 0.4f);
    w.dialText ("2.04", layout::outputGainDial, 17, -41, 11.0f);
    w.dial ("editorImages", "dial", layout::masterIntensityDial, 0.8f);
    w.dialText ("80", layout::masterIntensityDial, 17, -41, 11.0f);
    w.place ("editorImages", "mainlimit_on", layout::outputLimiter);
    w.dial ("editorImages", "dial_small39", layout::bandReleaseDial, 0.5f);
    w.dialText ("25", layout::bandReleaseDial, -2, -23, 9.0f);
    w.place ("editorImages", "master_on", layout::processing);

    w.place ("editorImages", "reset", layout::outputReset);
    w.place ("editorImages", "mplus_over", layout::outputStore);
    w.place ("editorImages", "mr", layout::outputRecall);
    w.place ("editorImages", "reset", layout::intensityReset);
    w.place ("editorImages", "mplus", layout::intensityStore);
    w.place ("editorImages", "mr", layout::intensityRecall);

    w.place ("editorImages", "at_on", layout::modulationSwitch);
    w.place ("editorImages", "a_off", layout::modStyle[0]);
    w.place ("editorImages", "b_on", layout::modStyle[1]);
    w.place ("editorImages", "c_off", layout::modStyle[2]);
    w.dial ("editorImages", "dial_small39", layout::modulationDepthDial, 0.25f);
    w.dialText ("1.00", layout::modulationDepthDial, -2, -23, 9.0f);
    w.place ("editorImages", "mts1_on", layout::rightDelaySwitch);
    w.place ("editorImages", "mts2_off", layout::stereoSynthSwitch);
    w.place ("editorImages", "stereo_on", layout::stereoPicture);
    w.dial ("editorImages", "dial_small39", layout::synthAngleDial, 0.5f);
    w.dialText ("0", layout::synthAngleDial, -2, -23, 9.0f);
    w.dial ("editorImages", "dial_small39", layout::synthMixDial, 0.1f);
    w.dialText ("10", layout::synthMixDial, -2, -23, 9.0f);

    for (int i = 0; i < 8; ++i)
    {
        const juce::String letter = juce::String::charToString ((juce::juce_wchar) ('a' + i));
        // Letters a to h and keys 1 to 8; index 2 shows the on pictures (c_on2 and x3_on), and the
        // rest show the _x2 and _x pictures.
        w.place ("editorImages", letter + (i == 2 ? "_on2" : "_x2"), layout::letterKeys[i]);
        w.place ("editorImages", "x" + juce::String (i + 1) + (i == 2 ? "_on" : "_x"), layout::numberKeys[i]);
    }
    w.place ("editorImages", "at_on", layout::curveStyle);
    w.place ("editorImages", "at_off", layout::historyStyle);

    // The spectrum curve, roughly as the display draws it.
    juce::Path curve;
    for (int i = 0; i < 256; ++i)
    {
        const float x = 234.0f + 12.0f + 2.0f * (float) i;
        // 256 points, 2 pixels apart from x 246: a baseline at y 431, lifted by a 55-pixel bump
        // peaking at i = 70, with a ripple of up to 8 pixels from the product of two sines.
        const float y = 356.0f + 75.0f - 55.0f * std::exp (-std::pow (((float) i - 70.0f) / 60.0f, 2.0f)) - 8.0f * std::sin ((float) i * 0.21f) * std::sin ((float) i * 0.05f);
        // The first point opens the path, and every later point extends it.
        i == 0 ? curve.startNewSubPath (x, y) : curve.lineTo (x, y);
    }
    w.g.setColour (Colour (0xff76bbff).withAlpha (0.9f));
    w.g.strokePath (curve, juce::PathStrokeType (1.2f));

    for (int i = 0; i < 3; ++i)
    {
        const auto s = layout::themeSliders[i].area();
        w.g.setColour (Colour (0x7f74b3d0));
        // Each track is 4 pixels tall and inset 4 pixels at both ends; the thumb sits at the left
        // end, except for slider 1, whose thumb is at the right end.
        w.g.fillRoundedRectangle (s.getX() + 4.0f, s.getCentreY() - 2.0f, s.getWidth() - 8.0f, 4.0f, 2.0f);
        w.g.setColour (Colour (0xff263968));
        w.g.fillEllipse (s.getX() + 4.0f + (s.getWidth() - 8.0f) * (i == 1 ? 1.0f : 0.0f) - 6.0f, s.getCentreY() - 6.0f, 12.0f, 12.0f);
    }
    const char* themeNames[] { "Hue", "Saturation", "Brightness" };
    const Box themeLabels[] { { 632, 456, 33, 8 }, { 724, 456, 53, 8 }, { 829, 456, 50, 9 } };
    for (int i = 0; i < 3; ++i)
        w.text (themeNames[i], themeLabels[i], juce::Colours::white, 9.7f, false, Justification::centredLeft);
    w.place ("editorImages", "reset", layout::themeReset);
}

void gateAndOthers (const Window& w)
{
    auto panelText = [&w] (Box panel, Box label, const juce::String& s)
    {
        // Labels are stored relative to their panel, so they are moved by the panel's origin
        // before drawing.
        w.text (s, label.moved (panel.x, panel.y), juce::Colours::black, 14.3f);
    };

    const auto& gate = layout::gatePanel;
    const char* gateTexts[] { "-40.0", "1.2", "150" };
    for (int i = 0; i < 3; ++i)
    {
        // The gate's dials reach 2 pixels above their panel, which clips them.
        Graphics::ScopedSaveState state (w.g);
        w.g.reduceClipRegion (gate.x, gate.y, gate.w, gate.h);
        // The three gate dials show 0.2, 0.5 and 0.8.
        w.dial ("panelImages", "gate_dial", layout::gate::dials[i].moved (gate.x, gate.y), 0.2f + 0.3f * (float) i);
        panelText (gate, layout::gate::labels[i], gateTexts[i]);
    }
    const auto& limiter = layout::limiterPanel;
    const char* limiterTexts[] { "-16.0", "12.3", "4.6", "4.0" };
    for (int i = 0; i < 4; ++i)
    {
        w.dial ("panelImages", "small_dial", layout::limiter::dials[i].moved (limiter.x, limiter.y), 0.6f);
        panelText (limiter, layout::limiter::labels[i], limiterTexts[i]);
    }
    // knee_soft is the off picture of the knee pair.
    w.place ("panelImages", "knee_soft", layout::limiter::knee.moved (limiter.x, limiter.y));
    w.place ("panelImages", "onslide", layout::panelSwitch.moved (limiter.x, limiter.y));

    const auto& dither = layout::ditherPanel;
    w.dial ("panelImages", "dc_dial", layout::dither::offsetDial.moved (dither.x, dither.y), 0.5f);
    panelText (dither, layout::dither::offsetLabel, "0.0");
    w.place ("panelImages", "offslide", layout::panelSwitch.moved (dither.x, dither.y));
    w.text ("24-Bits", layout::dither::wordLength.moved (dither.x, dither.y), juce::Colours::orange, 15.0f);
    w.text ("HP-Tri", layout::dither::type.moved (dither.x, dither.y), juce::Colours::orange, 15.0f);

    const auto& bass = layout::bassPanel;
    w.dial ("panelImages", "bigdial", layout::bass::amountDial.moved (bass.x, bass.y), 0.5f);
    w.place ("panelImages", "onslide", layout::panelSwitch.moved (bass.x, bass.y));
    const auto selector = layout::bass::modeSelector.moved (bass.x, bass.y);
    // The box starts at the selector's LED offset and at the second LED row, and is trimmed so it
    // stays inside the selector's width.
    w.place ("widgetImages", "clipledon", { selector.x + layout::bass::ledX, selector.y + layout::bass::ledY[1], selector.w - layout::bass::ledX, 27 });
}

void singleBand (const Window& w)
{
    namespace s = layout::single;
    const auto& p = layout::compressorPanel;
    // The single-band background is drawn over the lower background at y 500, before its controls.
    w.place ("backgroundImages", "singlebandback", { 0, 500, 1010, 187 });
    // Converts a box given relative to the compressor panel into window coordinates.
    auto at = [&p] (Box b) { return b.moved (p.x, p.y); };

    w.dial ("editorImages", "dial", at (s::attackDial), 0.18f);
    w.dialText ("7.5", at (s::attackDial), 17, -41, 9.0f);
    w.dial ("editorImages", "dial", at (s::ratioDial), 0.4f);
    w.dialText ("2.6", at (s::ratioDial), 17, -41, 9.0f);
    w.dial ("editorImages", "dial", at (s::releaseDial), 0.5f);
    w.dialText ("210", at (s::releaseDial), 17, -41, 9.0f);
    w.dial ("panelImages", "mixdial", at (s::mixDial), 1.0f);
    w.text ("7.5", at (s::attackLabel), juce::Colours::black, 14.3f);
    w.text ("210", at (s::releaseLabel), juce::Colours::black, 14.3f);
    w.text ("2.6", at (s::ratioLabel), juce::Colours::gainsboro, 14.3f);
    w.text ("0.0", at (s::thresholdLabel), juce::Colours::black, 14.3f);
    w.text ("+2.0", at (s::outputLabel), juce::Colours::black, 14.3f);
    w.text ("100", at (s::mixLabel), juce::Colours::black, 14.3f);
    for (const auto& fader : { s::thresholdSlider, s::outputSlider })
    {
        const auto a = at (fader).area();
        w.g.setColour (Colour (0xff5f8827));
        // The fader knobs are drawn as plain dots 20 pixels below each slider's top.
        w.g.fillEllipse (a.getCentreX() - 7.0f, a.getY() + 20.0f, 14.0f, 14.0f);
    }
}

void multiband (const Window& w)
{
    namespace m = layout::multi;
    const auto& p = layout::compressorPanel;
    auto at = [&p] (Box b) { return b.moved (p.x, p.y); };
    const juce::String driveTexts[] { "3.0", "4.5", "2.0" };
    for (int i = 0; i < 3; ++i)
    {
        w.dial ("editorImages", "dial", at (m::driveDials[i]), 0.3f + 0.15f * (float) i);
        w.dialText (driveTexts[i], at (m::driveDials[i]), 17, -41, 9.0f);
    }
    w.dial ("editorImages", "dial", at (m::attackDial), 0.35f);
    w.dialText ("12", at (m::attackDial), 17, -41, 9.0f);
    w.dial ("editorImages", "dial", at (m::releaseDial), 0.6f);
    w.dialText ("180", at (m::releaseDial), 17, -41, 9.0f);
    w.dial ("panelImages", "mixdial", at (m::mixDial), 0.7f);
    w.text ("120", at (m::lowCrossoverLabel), juce::Colours::white, 13.0f, false, Justification::centredLeft);
    w.text ("4010", at (m::highCrossoverLabel), juce::Colours::white, 13.0f, false, Justification::centredLeft);
    w.text ("0.0", at (m::gainLabel), juce::Colours::white, 13.0f, false, Justification::centredLeft);
    w.text ("70", at (m::mixLabel), juce::Colours::white, 13.0f, false, Justification::centredLeft);

    // The button draws its 39 × 55 picture scaled into 60 × 60, keeping proportions.
    const auto button = at (m::bypassButton).area();
    // A loaded picture, not `place`, because it must be scaled rather than drawn at its own size.
    const auto comp = w.load ("panelImages", "comp_on");
    w.g.drawImageWithin (comp, (int) button.getX(), (int) button.getY(), (int) button.getWidth(), (int) button.getHeight(),
                         juce::RectanglePlacement::centred);
    w.place ("panelImages", "multiband_post", at (m::positionButton));
    for (const auto& slider : m::gainSliders)
    {
        const auto a = at (slider).area();
        w.g.setColour (Colour (0xff315724));
        w.g.fillEllipse (a.getCentreX() - 7.0f, a.getCentreY() - 7.0f, 14.0f, 14.0f);
    }
    const auto x = at (m::crossoverSlider).area();
    w.g.setColour (Colour (0xff590519));
    // The crossover thumbs sit at fixed offsets of 60 and 260 pixels along the slider.
    w.g.fillEllipse (x.getX() + 60.0f, x.getCentreY() - 7.0f, 14.0f, 14.0f);
    w.g.fillEllipse (x.getX() + 260.0f, x.getCentreY() - 7.0f, 14.0f, 14.0f);
}

bool writeWindow (const juce::File& images, const juce::File& file, bool single)
{
    // An opaque RGB canvas of the window's size, cleared first.
    juce::Image window (juce::Image::RGB, 1010, 850, true);
    Graphics g (window);
    const Window w { images, g };
    // The upper half comes first, so the lower background placed next covers anything that spills
    // past y 500.
    upper (w);
    w.place ("backgroundImages", "botback", { 0, 500, 1010, 350 });
    if (single)
        singleBand (w);
    else
        multiband (w);
    gateAndOthers (w);
    w.place ("panelImages", single ? "compselect_single" : "compselect_multi", layout::compressorMode);

    // The old file is deleted first, because FileOutputStream appends to an existing file.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (window, out);
}
}

bool writePreviews (const juce::File& imageFolder, const juce::File& folder)
{
    folder.createDirectory();
    // The && stops after a failure, so the multiband window is written only when the single-band
    // window succeeded.
    return writeWindow (imageFolder, folder.getChildFile ("window-single.png"), true)
        && writeWindow (imageFolder, folder.getChildFile ("window-multi.png"), false);
}

} // namespace artwork
