#pragma once

#include "Look.h"

/** Pieces the switch and button pictures are made of. */
namespace keys
{
using look::Area;
using juce::Graphics;

/** A key in its bezel; lit keys glow in the accent colour. Returns the key's face. */
Area key (Graphics& g, Area area, bool lit, float corner);

/** A key whose face stays dark and whose rim and legend light up. Returns the face. */
Area darkKey (Graphics& g, Area area, bool lit, float corner);

/** Text on a key face, dark on a lit key, grey on a dark one. */
void legend (Graphics& g, const juce::String& text, Area area, bool lit, float height);

/** A rounded oblong lamp in a black bezel. */
void pill (Graphics& g, Area area, juce::Colour colour, bool lit);

/** A metal fader cap with ridges and a cyan marker across its middle, square to
    its longer side (the direction it travels); `hot` adds a cyan halo (the
    mouse-over picture), which needs one pixel around `area`. */
void faderCap (Graphics& g, Area area, bool hot);

} // namespace keys
