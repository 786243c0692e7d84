#pragma once

#include "dsp/ChebyshevBandPass.h"

// Bass enhancer: adds a low-passed copy of a pair of source channels (eighth-order Chebyshev type I
// band-pass from practically 0 Hz up to 100, 200 or 300 Hz, 1 dB ripple) to the output channels,
// scaled by a gain that depends on the mode and by the user's amount.
class basshouseBlock
{
public:
    explicit basshouseBlock (double sampleRate);

    // Filters sourceLeft and sourceRight in place (left and right filter) and adds them, scaled, to
    // left and right. A mono stream passes the same output pointer twice and the same source pointer
    // twice: the source is then filtered twice and added twice.
    void processBlock (float* left, float* right, int numSamples, float* sourceLeft, float* sourceRight);

    Dsp::ChebyIBandPass leftFilter;
    Dsp::ChebyIBandPass rightFilter;
    double sampleRate;          // Hz; the owner writes the stream's rate when it prepares
    float amount = 0.5f;        // 0..1
    float mode = 0.0f;          // 0, 0.1, 0.2 or 0.3 select the bands; other values a fallback band

private:
    // What the filters are currently designed for; a block redesigns them only when this changes.
    int designedRow = -1;
    double designedSampleRate = 0.0;
};
