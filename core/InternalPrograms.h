#pragma once

#include "core/ParameterTable.h"

#include <array>
#include <optional>

namespace korvane
{

constexpr int numInternalLetters = 8;   // A..H
constexpr int numInternalNumbers = 8;   // 1..8

/** The per-band curves of one internal program: a gain on the scale of the
    band gain (0.5 is unity, the band stage applies 2 x value) and a stereo
    width (0.25 leaves the width alone, the band stage applies 4 x value). */
struct internalProgram
{
    std::array<float, numBands> eqGain;
    std::array<float, numBands> width;
};

/** The curves of program letter (0..7 = A..H) and number (0..7 = 1..8);
    nothing when either index is outside 0..7. */
std::optional<internalProgram> findInternalProgram (int letter, int number);

/** The letter or number index a parameter value selects: 10 x value rounded
    half to even. Values that select no index (0.75 and above, negative,
    not a number) give -1. */
int internalProgramIndex (float parameterValue);

} // namespace korvane
