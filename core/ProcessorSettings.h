#pragma once

#include "core/ParameterTable.h"

#include <array>
#include <cstddef>

namespace korvane
{

/** What one audio block works with: the 85 parameter values taken at its
    start, and the values the processor derives from them for the band and
    input stages (switches, modulation depth, synthesis, band curves).
    Owned by the audio thread. */
struct processorSettings
{
    /** Takes a new set of parameter values and derives the members below. An
        internal program selection outside A..H / 1..8 keeps the band curves. */
    void take (const std::array<float, numParameters>& parameterValues);

    float operator[] (int index) const noexcept { return values[(std::size_t) index]; }

    std::array<float, numParameters> values {};

    bool modEnabled = false;
    float modDepth = 0.25f;
    bool delayRightEnabled = false;
    bool synthEnabled = false;
    float synthAngle = 0.5f;
    float synthMix = 0.5f;

    std::array<float, numBands> bandEqGain { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    std::array<float, numBands> bandWidth { 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f };
    std::array<float, numBands> bandRelease { 0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.24f };
};

} // namespace korvane
