// The window's background pictures (group backgroundImages): the band editor
// above, the block panels below, and the single-band compressor's own face.
#include "Layout.h"
#include "Look.h"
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
using layout::Box;

// Both rack ears are earWidth wide, so the right ear starts at 1010 − 24 = 986.
constexpr float width = 1010.0f;
constexpr float earWidth = 24.0f;

Area bandArea (Box box, int band)
{
    // Band 0 is the box itself; each later band moves it right by bandPitch, with y unchanged.
    return box.moved (layout::bandPitch * band, 0).area();
}

/** Rack ears down both sides, with a screw where `screwY` says (−1 for none). */
void ears (Graphics& g, float height, float windowY, float screwY)
{
    for (float x : { 0.0f, width - earWidth })
    {
        const Area ear (x, 0.0f, earWidth, height);
        // The gradient runs from 0 to height in picture space, but its colours are sampled at
        // window heights windowY and windowY + height. This lets a picture placed lower in the
        // window match the chassis shade at that height.
        g.setGradientFill (juce::ColourGradient (look::chassisAt (windowY).darker (0.25f), 0.0f, 0.0f,
                                                 look::chassisAt (windowY + height).darker (0.25f), 0.0f, height, false));
        g.fillRect (ear);
        g.setColour (Colours::black.withAlpha (0.5f));
        // The dark line goes on the ear's panel-side edge and the faint light line just past it on
        // the panel side. That is x 23 then 24 for the left ear, and 986 then 985 for the right.
        g.fillRect (x == 0.0f ? earWidth - 1.0f : x, 0.0f, 1.0f, height);
        g.setColour (Colours::white.withAlpha (0.06f));
        g.fillRect (x == 0.0f ? earWidth : x - 1.0f, 0.0f, 1.0f, height);
        // A negative screwY draws the ears without screws; paintSingleBand passes -1.
        if (screwY >= 0.0f)
            look::screw (g, { x + earWidth * 0.5f, screwY }, 5.0f);
    }
}

/** The dark recess a dial sits in; `ticks` scale marks around it (0 for none). */
void dialSocket (Graphics& g, Box dial, int ticks)
{
    // The socket is centred on the dial box, with a diameter of 92% of the box width.
    look::knobSocket (g, dial.centre(), (float) dial.w * 0.92f, ticks);
}

void centredCaption (Graphics& g, const juce::String& text, Area area, float height = 7.5f, Colour colour = look::legend)
{
    look::caption (g, text, area, Justification::centred, height, colour);
}

/** Caption centred under a box, `gap` pixels below it. */
void captionBelow (Graphics& g, const juce::String& text, Box box, float gap = 1.0f, float height = 7.5f)
{
    // The caption area is 10 pixels wider than the box on each side, so a word wider than a small
    // dial still centres under it. A negative gap pulls the caption up into the box.
    centredCaption (g, text, { (float) box.x - 10.0f, (float) (box.y + box.h) + gap, (float) box.w + 20.0f, height + 2.0f }, height);
}

void captionAbove (Graphics& g, const juce::String& text, Box box, float gap = 1.0f, float height = 7.5f)
{
    // The caption area ends gap pixels above the box's top. The two extra pixels of height are
    // slack for the glyphs.
    centredCaption (g, text, { (float) box.x - 10.0f, (float) box.y - gap - height - 2.0f, (float) box.w + 20.0f, height + 2.0f }, height);
}

// ---------------------------------------------------------------------------------
// Upper half

void header (Graphics& g)
{
    // The header is 44 pixels high. Under it, a dark line at y 44 and a faint light line at y 45
    // make a bevel.
    const Area band (0.0f, 0.0f, width, 44.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xff14171c), 0.0f, 0.0f, Colour (0xff1b1f25), 0.0f, band.getBottom(), false));
    g.fillRect (band);
    g.setColour (Colours::black.withAlpha (0.7f));
    g.fillRect (0.0f, band.getBottom(), width, 1.0f);
    g.setColour (Colours::white.withAlpha (0.07f));
    g.fillRect (0.0f, band.getBottom() + 1.0f, width, 1.0f);

    g.setColour (look::title);
    g.setFont (look::font (24.0f).withExtraKerningFactor (0.22f));
    g.drawText ("KORVANE", Area (44.0f, 8.0f, 200.0f, 28.0f), Justification::centredLeft, false);
    g.setColour (look::accent);
    g.setFont (look::font (15.0f));
    g.drawText ("V4", Area (196.0f, 11.0f, 30.0f, 20.0f), Justification::centredLeft, false);

    look::caption (g, "ELEVEN-BAND STEREO MASTERING PROCESSOR", { 560.0f, 13.0f, 406.0f, 18.0f }, Justification::centredRight, 9.0f, look::legendDim);
}

void bandOutputSection (Graphics& g)
{
    look::well (g, layout::outputWell.area(), 5.0f);
    look::caption (g, "CLIP", { 266.0f, 63.0f, 29.0f, 9.0f }, Justification::centred, 6.5f, look::legendDim);
    look::caption (g, "LIMIT", { 266.0f, 141.0f, 29.0f, 9.0f }, Justification::centred, 6.5f, look::legendDim);

    for (int band = 0; band < layout::numBands; ++band)
    {
        // Each band's slot is centred on gainLineX, moved right by bandPitch for every band.
        const float x = layout::gainLineX + (float) (layout::bandPitch * band);
        look::slot (g, { x - 4.0f, 74.0f, 8.0f, 68.0f });

        // Scale left of the slot, the handle's marker at full, half and no gain; on
        // the right, the last band's scale would run past the well's edge.
        const float top = (float) layout::outputGainHandle.y + 12.0f;
        for (int step = 0; step <= 4; ++step)
        {
            const float y = top + (float) layout::outputGainTravel * (float) step / 4.0f;
            const bool major = step % 2 == 0;
            const float length = major ? 4.0f : 2.5f;
            g.setColour (major ? look::legendDim : look::legendDim.withAlpha (0.5f));
            g.fillRect (x - 6.0f - length, y - 0.5f, length, 1.0f);
        }
    }
}

void morphRow (Graphics& g)
{
    for (const auto& label : layout::morphLabels)
        look::lcd (g, label.area());

    const float y = 164.0f;
    // The line spans the gap between the first two morph labels, less 6 pixels at each end. A
    // 100-pixel caption box is centred in that gap, and the line breaks 6 pixels short of it on
    // both sides.
    const float left = (float) (layout::morphLabels[0].x + layout::morphLabels[0].w) + 6.0f;
    const float right = (float) layout::morphLabels[1].x - 6.0f;
    const Area text (left + (right - left) * 0.5f - 50.0f, y - 5.0f, 100.0f, 10.0f);
    g.setColour (look::legendDim.withAlpha (0.6f));
    g.fillRect (left, y - 0.5f, text.getX() - 6.0f - left, 1.0f);
    g.fillRect (text.getRight() + 6.0f, y - 0.5f, right - text.getRight() - 6.0f, 1.0f);
    juce::Path arrows;
    // Both triangles point outward: the left one's tip is 3 pixels left of the line's start and
    // the right one's tip 3 pixels past its end.
    arrows.addTriangle (left - 3.0f, y, left + 2.0f, y - 3.0f, left + 2.0f, y + 3.0f);
    arrows.addTriangle (right + 3.0f, y, right - 2.0f, y - 3.0f, right - 2.0f, y + 3.0f);
    g.fillPath (arrows);
    look::caption (g, "MORPH TARGETS", text, Justification::centred, 7.0f, look::legendDim);
}

void bandIntensitySection (Graphics& g)
{
    const Area well (295.0f, 173.0f, 423.0f, 170.0f);
    look::well (g, well, 5.0f);

    // Grid at the handle marker's height for 100, 75, 50, 25 and 0 per cent.
    const float top = (float) layout::intensityHandle.y + (float) layout::intensityHandle.h * 0.5f;
    for (int step = 0; step <= 4; ++step)
    {
        const float y = top + (float) layout::intensityTravel * (float) step / 4.0f;
        g.setColour (step == 2 ? look::gridLine.brighter (0.35f) : look::gridLine);
        g.fillRect (well.getX() + 3.0f, y - 0.5f, well.getWidth() - 6.0f, 1.0f);
    }

    // The names are indexed by band, so there must be at least layout::numBands of them.
    static const char* const bandNames[] { "SUB", "44", "88", "175", "350", "700", "1.4k", "2.8k", "5.6k", "11k", "AIR" };
    for (int band = 0; band < layout::numBands; ++band)
    {
        const auto strip = bandArea (layout::intensitySelector, band);
        look::slot (g, { strip.getX() - 0.5f, 177.0f, 11.0f, 161.0f });
        look::caption (g, bandNames[band], { strip.getCentreX() - 20.0f, 344.0f, 40.0f, 10.0f }, Justification::centred, 7.0f, look::legendDim);
    }
}

void spectrumScreen (Graphics& g)
{
    const Area screen = layout::spectrum.area();
    look::well (g, screen.expanded (2.0f), 4.0f);
    g.setColour (Colour (0xff06090d));
    g.fillRect (screen.reduced (1.0f));

    // The display's columns follow a logarithmic axis: column i, at x = 2i + 12,
    // shows 0.5 × (e^(0.03 i) − 1) / (e^0.03 − 1) Hz.
    auto columnX = [] (float hz)
    {
        // This inverts the axis formula in the comment above: solving hz = 0.5 × (e^(0.03 i) − 1)
        // / (e^0.03 − 1) for i. For example, hz = 0.5 gives i = ln(e^0.03) / 0.03 = 1, which is x
        // = 14.
        const float i = std::log (1.0f + hz * (std::exp (0.03f) - 1.0f) / 0.5f) / 0.03f;
        return 12.0f + 2.0f * i;
    };

    const float marks[] { 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };
    for (float hz : marks)
    {
        const float x = screen.getX() + columnX (hz);
        // 100, 1000 and 10000 Hz get a brighter line than the marks between them.
        const bool decade = hz == 100 || hz == 1000 || hz == 10000;
        g.setColour (decade ? look::gridLine.brighter (0.3f) : look::gridLine);
        g.fillRect (x - 0.5f, screen.getY() + 2.0f, 1.0f, screen.getHeight() - 4.0f);
        // Labels along the top, where the bars rarely reach.
        const auto text = hz >= 1000 ? juce::String ((int) hz / 1000) + "k" : juce::String ((int) hz);
        look::caption (g, text, { x + 2.0f, screen.getY() + 2.0f, 30.0f, 8.0f }, Justification::centredLeft, 6.0f, look::legendDim);
    }
    // Two level lines run at 25 and 50 pixels below the screen's top.
    for (float y : { 25.0f, 50.0f })
    {
        g.setColour (look::gridLine);
        g.fillRect (screen.getX() + 2.0f, screen.getY() + y - 0.5f, screen.getWidth() - 4.0f, 1.0f);
    }

    look::caption (g, "CURVE", { 196.0f, 344.0f, 35.0f, 10.0f }, Justification::centredRight, 7.0f, look::legendDim);
    look::caption (g, "HIST", { 253.0f, 344.0f, 26.0f, 10.0f }, Justification::centredRight, 7.0f, look::legendDim);
}

void leftColumn (Graphics& g)
{
    look::well (g, layout::outputLimiter.area().expanded (2.0f), 5.0f);

    captionAbove (g, "TARGET", layout::letterKeys[0], 4.0f);

    centredCaption (g, "MEMORY", { 222.0f, 170.0f, 73.0f, 9.0f }, 7.0f, look::legendDim);

    dialSocket (g, layout::masterIntensityDial, 11);
    captionBelow (g, "INTENSITY", layout::masterIntensityDial, 2.0f);

    look::readout (g, layout::intensityReadout.area());
    look::caption (g, "BAND", { 205.0f, 325.0f, 37.0f, 10.0f }, Justification::centredRight, 7.0f, look::legendDim);
    look::caption (g, "%", { 276.0f, 325.0f, 12.0f, 10.0f }, Justification::centredLeft, 7.0f, look::legendDim);

    dialSocket (g, layout::inputGainDial, 11);
    captionBelow (g, "INPUT", layout::inputGainDial, 1.0f, 8.0f);

    look::caption (g, "PROCESS", { 137.0f, 447.0f, 60.0f, 10.0f }, Justification::centredLeft, 7.5f);
}

void rightColumn (Graphics& g)
{
    centredCaption (g, "MEMORY", { 712.0f, 74.0f, 38.0f, 9.0f }, 7.0f, look::legendDim);

    dialSocket (g, layout::bandReleaseDial, 0);
    captionAbove (g, "RELEASE", layout::bandReleaseDial, 1.0f, 7.0f);

    captionAbove (g, "TARGET", layout::numberKeys[0], 4.0f);

    captionAbove (g, "STEREO", layout::rightDelaySwitch.moved (21, 0), 3.0f, 7.5f);
    look::well (g, layout::stereoPicture.area().expanded (1.0f), 3.0f);
    dialSocket (g, layout::synthAngleDial, 0);
    dialSocket (g, layout::synthMixDial, 0);
    captionBelow (g, "ANGLE", layout::synthAngleDial, -1.0f, 6.5f);
    captionBelow (g, "MIX", layout::synthMixDial, -1.0f, 6.5f);

    look::caption (g, "MOD", { 722.0f, 283.0f, 30.0f, 9.0f }, Justification::centredLeft, 7.0f);
    look::caption (g, "ON", { 795.0f, 293.0f, 14.0f, 10.0f }, Justification::centredLeft, 6.5f, look::legendDim);
    dialSocket (g, layout::modulationDepthDial, 0);
    captionBelow (g, "DEPTH", layout::modulationDepthDial, 0.0f, 6.5f);

    dialSocket (g, layout::outputGainDial, 11);
    captionBelow (g, "OUTPUT", layout::outputGainDial, 1.0f, 8.0f);
}

void themeControls (Graphics& g)
{
    look::well (g, { 561.0f, 439.0f, 350.0f, 28.0f }, 4.0f);
    look::caption (g, "COLOUR", { 500.0f, 448.0f, 56.0f, 10.0f }, Justification::centredRight, 7.5f);
}

void paintUpper (Graphics& g)
{
    // The chassis goes down first. Each later call paints over what came before, so the ears drawn
    // after the header cover its ends.
    look::chassis (g, { 0.0f, 0.0f, width, (float) layout::upperHeight }, 0.0f);
    header (g);
    ears (g, (float) layout::upperHeight, 0.0f, 22.0f);
    bandOutputSection (g);
    morphRow (g);
    bandIntensitySection (g);
    spectrumScreen (g);
    leftColumn (g);
    rightColumn (g);
    themeControls (g);
}

// ---------------------------------------------------------------------------------
// Lower half

/** Moves drawing into a panel's own pixels, given the panel's window box. */
struct PanelOrigin
{
    // The state is saved in the member initialisers before the body moves the origin, so the move
    // is undone when the object goes out of scope. Panel boxes are given in window coordinates and
    // the lower picture starts at window y upperHeight, so that height is subtracted.
    PanelOrigin (Graphics& gr, Box panel) : g (gr), state (gr) { g.setOrigin (panel.x, panel.y - layout::upperHeight); }
    Graphics& g;
    Graphics::ScopedSaveState state;
};

// Both the three-band and single-band faces draw their plate in this same area.
const Area compressorPlate { 34.0f, 8.0f, 942.0f, 172.0f };

void compressorTitle (Graphics& g, const juce::String& big, const juce::String& small)
{
    look::caption (g, big, { 46.0f, 22.0f, 76.0f, 14.0f }, Justification::centredLeft, 11.0f, look::title);
    look::caption (g, small, { 46.0f, 37.0f, 76.0f, 10.0f }, Justification::centredLeft, 7.0f, look::legendDim);
}

void multibandFace (Graphics& g)
{
    namespace m = layout::multi;
    // The last argument plays the same part as panel.y in smallPanel: the plate's top in window
    // coordinates, that is, the lower picture's 500 plus the plate's 8.
    look::plate (g, compressorPlate, 6.0f, 508.0f);
    compressorTitle (g, "3-BAND", "COMPRESSOR");

    const Area track = m::crossoverSlider.area();
    look::slot (g, { track.getX() + 4.0f, track.getCentreY() - 3.0f, track.getWidth() - 8.0f, 6.0f });
    look::readout (g, m::lowCrossoverLabel.area());
    look::readout (g, m::highCrossoverLabel.area());
    look::caption (g, "LOW", { 160.0f, 26.0f, 40.0f, 10.0f }, Justification::centredRight, 7.0f, look::legendDim);
    look::caption (g, "CROSSOVER", { 280.0f, 26.0f, 120.0f, 10.0f }, Justification::centred, 7.5f);
    look::caption (g, "HIGH", { 478.0f, 26.0f, 40.0f, 10.0f }, Justification::centredLeft, 7.0f, look::legendDim);

    const char* bands[] { "LOW", "MID", "HIGH" };
    for (int i = 0; i < 3; ++i)
    {
        // The three drive dials share one "DRIVE" heading above them, and each is labelled with
        // its band beneath it.
        dialSocket (g, m::driveDials[i], 11);
        captionBelow (g, bands[i], m::driveDials[i], 3.0f);
    }
    centredCaption (g, "DRIVE", { 122.0f, 71.0f, 253.0f, 9.0f }, 7.0f, look::legendDim);
    dialSocket (g, m::attackDial, 11);
    captionBelow (g, "ATTACK", m::attackDial, 3.0f);
    dialSocket (g, m::releaseDial, 11);
    captionBelow (g, "RELEASE", m::releaseDial, 3.0f);

    look::readout (g, m::gainLabel.area());
    look::caption (g, "GAIN", { 650.0f, 40.0f, 40.0f, 10.0f }, Justification::centredLeft, 7.5f);
    const char* gains[] { "L", "M", "H" };
    for (int i = 0; i < 3; ++i)
    {
        const Area s = m::gainSliders[i].area();
        // Each horizontal gain slider gets a 6-pixel slot inset 4 pixels at each end. Its letter
        // sits in a 10-pixel column just left of the slider.
        look::slot (g, { s.getX() + 4.0f, s.getCentreY() - 3.0f, s.getWidth() - 8.0f, 6.0f });
        look::caption (g, gains[i], { s.getX() - 12.0f, s.getY(), 10.0f, s.getHeight() }, Justification::centred, 7.0f, look::legendDim);
    }

    dialSocket (g, m::mixDial, 11);
    look::readout (g, m::mixLabel.area());
    captionBelow (g, "MIX", m::mixLabel, 2.0f);
}

void smallPanel (Graphics& g, Box panel, const juce::String& name)
{
    // The origin shift lasts only until smallPanel returns, so the plate and the name are drawn in
    // the panel's own pixels from 0, 0.
    PanelOrigin origin (g, panel);
    look::plate (g, { 0.0f, 0.0f, (float) panel.w, (float) panel.h }, 5.0f, (float) panel.y);
    look::verticalCaption (g, name, { 3.0f, 2.0f, 16.0f, (float) panel.h - 4.0f }, 9.0f, look::title);
}

void gateFace (Graphics& g)
{
    smallPanel (g, layout::gatePanel, "GATE");
    // smallPanel's shift has already been undone by this point, so each face sets up its own for
    // the controls it draws.
    PanelOrigin origin (g, layout::gatePanel);
    const char* names[] { "THRESH", "ATTACK", "RELEASE" };
    for (int i = 0; i < 3; ++i)
    {
        // The caption sits in the opening at the foot of the dial's scale.
        dialSocket (g, layout::gate::dials[i], 0);
        look::lcd (g, layout::gate::labels[i].area());
        captionBelow (g, names[i], layout::gate::dials[i], -7.5f, 6.5f);
    }
}

void limiterFace (Graphics& g)
{
    smallPanel (g, layout::limiterPanel, "LIMITER");
    PanelOrigin origin (g, layout::limiterPanel);
    const char* names[] { "THRESH", "RELEASE", "ATTACK", "OUTPUT" };
    for (int i = 0; i < 4; ++i)
    {
        dialSocket (g, layout::limiter::dials[i], 0);
        look::lcd (g, layout::limiter::labels[i].area());
        // The −0.5 gap overlaps the caption half a pixel into the dial box, where the gate's −7.5
        // pulls it well inside.
        captionBelow (g, names[i], layout::limiter::dials[i], -0.5f, 6.5f);
    }
}

void ditherFace (Graphics& g)
{
    namespace d = layout::dither;
    smallPanel (g, layout::ditherPanel, "DITHER");
    PanelOrigin origin (g, layout::ditherPanel);
    dialSocket (g, d::offsetDial, 0);
    look::lcd (g, d::offsetLabel.area());
    look::caption (g, "OFFSET", { 23.0f, 55.0f, 40.0f, 9.0f }, Justification::centred, 6.5f);
    look::readout (g, d::wordLength.area().expanded (1.0f));
    look::readout (g, d::type.area().expanded (1.0f));
    captionAbove (g, "WORD LENGTH", d::wordLength, 3.0f, 7.0f);
    captionAbove (g, "TYPE", d::type, 3.0f, 7.0f);
    look::caption (g, "CLICK TO STEP", { 235.0f, 56.0f, 143.0f, 9.0f }, Justification::centred, 6.0f, look::legendDim);
}

void bassFace (Graphics& g)
{
    namespace b = layout::bass;
    smallPanel (g, layout::bassPanel, "BASS");
    PanelOrigin origin (g, layout::bassPanel);

    const char* modes[] { "100 Hz", "200 Hz", "300 Hz", "300 Hz+" };
    for (int i = 0; i < 4; ++i)
    {
        // The selector's light has its lamp 12 pixels in and 13.5 down.
        const look::Point lampCentre ((float) (b::modeSelector.x + b::ledX) + 12.0f, (float) (b::modeSelector.y + b::ledY[i]) + 13.5f);
        look::lamp (g, lampCentre, 3.5f, look::accent, false);
        look::caption (g, modes[i], { lampCentre.x + 8.0f, lampCentre.y - 5.0f, 52.0f, 10.0f }, Justification::centredLeft, 7.0f);
    }
    look::caption (g, "MODE", { 70.0f, 3.0f, 30.0f, 9.0f }, Justification::centredLeft, 6.5f, look::legendDim);

    dialSocket (g, b::amountDial, 0);
    look::caption (g, "AMOUNT", { 256.0f, 32.0f, 60.0f, 10.0f }, Justification::centredLeft, 7.5f);
}

void paintLower (Graphics& g)
{
    // The lower picture is 350 pixels high. Its screws sit 22 pixels above its bottom, mirroring
    // the upper picture's screws 22 pixels below its top.
    const float height = 350.0f;
    look::chassis (g, { 0.0f, 0.0f, width, height }, 500.0f);
    ears (g, height, 500.0f, height - 22.0f);
    multibandFace (g);
    gateFace (g);
    limiterFace (g);
    ditherFace (g);
    bassFace (g);
}

void paintSingleBand (Graphics& g)
{
    namespace s = layout::single;
    const float height = 187.0f;
    look::chassis (g, { 0.0f, 0.0f, width, height }, 500.0f);
    // The single-band face has ears but passes −1, so no screws are drawn.
    ears (g, height, 500.0f, -1.0f);
    look::plate (g, compressorPlate, 6.0f, 508.0f);
    compressorTitle (g, "SINGLE", "COMPRESSOR");

    const std::pair<Box, const char*> dials[] { { s::attackDial, "ATTACK" }, { s::ratioDial, "RATIO" }, { s::releaseDial, "RELEASE" } };
    for (const auto& [dial, name] : dials)
    {
        dialSocket (g, dial, 11);
        // A gap of 21 puts each name well above its dial, clear of its 11-mark scale.
        captionAbove (g, name, dial, 21.0f, 8.0f);
    }
    look::lcd (g, s::attackLabel.area());
    look::lcd (g, s::releaseLabel.area());
    look::readout (g, s::ratioLabel.area());

    const std::pair<Box, const char*> faders[] { { s::thresholdSlider, "THRESHOLD" }, { s::outputSlider, "OUTPUT" } };
    for (const auto& [fader, name] : faders)
    {
        const Area a = fader.area();
        look::slot (g, { a.getCentreX() - 3.0f, a.getY() + 4.0f, 6.0f, a.getHeight() - 8.0f });
        // Eleven ticks run down both sides of each fader, inset 9 pixels from its top and bottom.
        // Steps 0, 5 and 10 are 5 pixels long and the rest 3.
        for (int step = 0; step <= 10; ++step)
        {
            const float y = a.getY() + 9.0f + (a.getHeight() - 18.0f) * (float) step / 10.0f;
            const float length = step % 5 == 0 ? 5.0f : 3.0f;
            g.setColour (look::legendDim);
            g.fillRect (a.getX() - length - 1.0f, y - 0.5f, length, 1.0f);
            g.fillRect (a.getRight() + 1.0f, y - 0.5f, length, 1.0f);
        }
    }
    look::lcd (g, s::thresholdLabel.area());
    look::lcd (g, s::outputLabel.area());
    captionBelow (g, "THRESHOLD", s::thresholdLabel, 2.0f);
    captionBelow (g, "OUTPUT", s::outputLabel, 2.0f);

    dialSocket (g, s::mixDial, 11);
    look::lcd (g, s::mixLabel.area());
    captionBelow (g, "MIX", s::mixLabel, 2.0f);
}
}

void addBackgrounds (Catalogue& all)
{
    using F = Picture::Format;
    // Each picture's height here must match the height its painter fills: 350 for paintLower and
    // 187 for paintSingleBand. All three are RGB, so the painters must cover every pixel.
    all.push_back (still ("backgroundImages", "back2", 1010, 500, F::rgb, paintUpper));
    all.push_back (still ("backgroundImages", "botback", 1010, 350, F::rgb, paintLower));
    all.push_back (still ("backgroundImages", "singlebandback", 1010, 187, F::rgb, paintSingleBand));
}

} // namespace artwork
