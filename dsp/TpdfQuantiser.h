#pragma once

#include "dsp/randomSource.h"

#include <cstdint>

// Reduces float samples to the integer grid of a fixed-point file of 8..32
// bits: optional TPDF dither (two uniform values of one step each, summed),
// rounding to the nearest step, and clamping to the range the file holds,
// counting every sample that had to be clamped. Exact zeros stay zero. The integers come out
// left-justified in 32 bits (step 2^(32 - bits)), as audio file writers take
// them, and each float is replaced by the value its integer stands for, so
// whatever measures the floats afterwards measures what the file holds.
class TpdfQuantiser
{
public:
    TpdfQuantiser (int bits, bool dither, uint64_t seed);

    void process (float* samples, int32_t* integers, int numSamples);

    int64_t clippedSamples() const { return clipped; }

private:
    double stepsPerUnit;   // 2^(bits - 1): full scale in steps
    int64_t highest, lowest;
    int shift;             // 32 - bits
    bool dither;
    randomSource random;
    int64_t clipped = 0;
};
