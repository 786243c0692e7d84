#pragma once

#include <juce_graphics/juce_graphics.h>

/** The house look: colours and the drawing primitives every picture is built from.
    A dark, slightly blue anodised chassis, recessed wells for meters and faders,
    cyan light for everything that is on, pale back-lit windows where the controls
    write dark text. */
namespace look
{
using juce::Colour;
using juce::Graphics;
using Area = juce::Rectangle<float>;
using Point = juce::Point<float>;

// Chassis, a vertical gradient over the whole 850-pixel window.
const Colour chassisTop { 0xff2c323b };
const Colour chassisBottom { 0xff1c2026 };
constexpr float windowHeight = 850.0f;

const Colour wellFloor { 0xff0e1115 };
const Colour wellEdge { 0xff050608 };
const Colour groove { 0xff06080a };
const Colour gridLine { 0xff1f2630 };

const Colour legend { 0xffaab6c6 };
const Colour legendDim { 0xff6e7b8d };
const Colour title { 0xffd5dde8 };

const Colour accent { 0xff3fb0ff };
const Colour accentBright { 0xffb4e2ff };
const Colour accentDeep { 0xff165d9c };
const Colour clipRed { 0xffff3a2e };

const Colour lcdTop { 0xffcfe0ea };
const Colour lcdBottom { 0xffa8c1d0 };

const Colour capTop { 0xffe3e8ee };
const Colour capBottom { 0xff8f99a6 };

/** Liberation Sans, the interface face, bold unless asked otherwise. */
juce::Font font (float height, bool bold = true);

/** Chassis colour at window height y (0 at the top of the window). */
Colour chassisAt (float windowY);

/** Fills `area` with the chassis gradient; `windowY` is the window height of the area's top. */
void chassis (Graphics& g, Area area, float windowY);

/** A recessed well: dark floor, shadowed upper edge, lit lower edge. */
void well (Graphics& g, Area area, float corner);

/** A raised module plate with a lit top edge and a shadow below. */
void plate (Graphics& g, Area area, float corner, float windowY);

/** A pale back-lit readout window, for controls that write dark text. */
void lcd (Graphics& g, Area area);

/** A dark readout window, for controls that write light text. */
void readout (Graphics& g, Area area);

/** A vertical or horizontal fader slot (the longer side decides). */
void slot (Graphics& g, Area area);

/** Caption text, spaced capitals. */
void caption (Graphics& g, const juce::String& text, Area area, juce::Justification just,
              float height = 8.0f, Colour colour = legend);

/** The same, turned a quarter anticlockwise to read upwards, centred in `area`. */
void verticalCaption (Graphics& g, const juce::String& text, Area area, float height, Colour colour);

/** A round lamp: lit with a halo, or a dark lens. */
void lamp (Graphics& g, Point centre, float radius, Colour colour, bool lit);

/** A countersunk screw head. */
void screw (Graphics& g, Point centre, float radius);

/** A round socket that a knob of `diameter` sits in, with `ticks` scale marks over
    the 270-degree sweep of every dial. */
void knobSocket (Graphics& g, Point centre, float diameter, int ticks);

/** Start and end angle of every dial's sweep, in radians clockwise from the top. */
constexpr float sweepStart = -2.35619449f;
constexpr float sweepEnd = 2.35619449f;

Point polar (Point centre, float radius, float angle);

} // namespace look
