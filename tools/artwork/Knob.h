#pragma once

#include "Look.h"

namespace artwork
{

/** How one family of dials looks. */
struct KnobStyle
{
    bool clearFace;        // the dial writes its value inside the knob: the pointer stays on the rim
    float bodyScale;       // knob radius as a share of half the frame
    bool knurled;          // grip ridges around the body (the larger panel knobs)
};

/** Paints one frame of a dial, `size` pixels square, at `value` 0..1 (the 270-degree
    sweep runs clockwise from lower left to lower right). */
void paintKnob (juce::Graphics& g, float size, float value, const KnobStyle& style);

} // namespace artwork
