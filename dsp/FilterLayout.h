#pragma once

#include "dsp/BiquadCascade.h"

namespace Dsp
{
// Room for the poles or zeros of a fourth-order prototype after the band-pass mapping doubled them.
constexpr int maxLayoutRoots = 2 * maxCascadeStages;

struct Roots
{
    int count = 0;
    complex_t root[maxLayoutRoots];

    void add (complex_t r) { root[count++] = r; }
};

// A filter as poles and zeros, with the frequency (radians per sample; 0 for an analogue prototype)
// at which its magnitude is to equal normalGain.
struct Layout
{
    Roots poles;
    Roots zeros;
    double normalW = 0.0;
    double normalGain = 1.0;

    // Turns the digital poles and zeros into second-order sections and scales the first section
    // so that the chain's gain at normalW is normalGain.
    void Realize (Cascade& cascade) const;
};
} // namespace Dsp
