/*
 * Keeps one block's band buffers and has bandSplitLanes fill them with the crossover split.
 */
#include "core/BandSplit.h"

#include <cstddef>

namespace korvane
{

void bandSplit::prepare (double sampleRate, int maxBlockSize)
{
    crossovers.prepare (sampleRate, maxBlockSize);

    // A single allocation: band k's left starts at 2k blocks in and its right at 2k + 1; with
    // maxBlockSize 512, band 1's left starts at 1024.
    bandStorage.assign (2 * (std::size_t) numBands * (std::size_t) maxBlockSize, 0.0f);
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        bandLeft[k] = bandStorage.data() + (2 * k) * (std::size_t) maxBlockSize;
        bandRight[k] = bandStorage.data() + (2 * k + 1) * (std::size_t) maxBlockSize;
    }
}

void bandSplit::split (const float* left, const float* right, int numSamples, threeWaySplit* alongLeft)
{
    crossovers.split (left, right, numSamples, bandLeft, bandRight, alongLeft);
}

} // namespace korvane
