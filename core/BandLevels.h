#pragma once

#include "core/ParameterTable.h"

#include <array>
#include <atomic>

namespace korvane
{

/** Per-band meter values written by the audio thread and read by the displays. */
template <typename T>
using bandMeter = std::array<std::atomic<T>, numBands>;

/** The band level display's data: each band's average magnitude per block,
    averaged with the previous block and smoothed by a damped spring, so the
    level moves towards the signal with some momentum and never reads below 0. */
class bandLevels
{
public:
    explicit bandLevels (bandMeter<double>& output);

    /** Clears the block averages and the displayed levels (the spring keeps its state). */
    void prepare();

    /** bands: the left channel of each band for this block; numSamples > 0. */
    void measure (const std::array<float*, numBands>& bands, int numSamples);

private:
    bandMeter<double>& bandPower;
    std::array<double, numBands> bandEnergyPrev {};
    std::array<double, numBands> bandLevelPos {};
    std::array<double, numBands> bandLevelVel {};
};

} // namespace korvane
