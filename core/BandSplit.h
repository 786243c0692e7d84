#pragma once

#include "core/BandSplitLanes.h"

#include <array>
#include <vector>

namespace korvane
{

/** Splits a stereo signal into eleven bands with a chain of low-pass filters
    (bandSplitChain gives the arithmetic): the bands add up to the input
    exactly, apart from float rounding. */
class bandSplit
{
public:
    /** Designs and clears the crossover filters and sizes the band buffers
        for blocks of up to maxBlockSize samples. Call before the first block. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Splits left and right into the bands. The bands stay
        readable (and writable) through bandLeft and bandRight until the next call.
        alongLeft, when given, advances on left as well (bandSplitLanes::split). */
    void split (const float* left, const float* right, int numSamples, threeWaySplit* alongLeft = nullptr);

    std::array<float*, numBands> bandLeft {};
    std::array<float*, numBands> bandRight {};

private:
    bandSplitLanes crossovers;
    std::vector<float> bandStorage;
};

} // namespace korvane
