#include "core/BandSplit.h"

#include <algorithm>
#include <cstddef>

namespace korvane
{

void bandSplit::prepare (double sampleRate, int maxBlockSize)
{
    for (std::size_t k = 0; k < (std::size_t) numCrossovers; ++k)
    {
        const auto coefficients = lowPassBelowNyquist (sampleRate, crossoverFrequencies[k]);
        for (auto* filter : { &crossoverLeft[k], &crossoverRight[k] })
        {
            filter->setCoefficients (coefficients);
            filter->reset();
        }
    }

    sumLeft.assign ((std::size_t) maxBlockSize, 0.0f);
    sumRight.assign ((std::size_t) maxBlockSize, 0.0f);

    bandStorage.assign (2 * (std::size_t) numBands * (std::size_t) maxBlockSize, 0.0f);
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        bandLeft[k] = bandStorage.data() + (2 * k) * (std::size_t) maxBlockSize;
        bandRight[k] = bandStorage.data() + (2 * k + 1) * (std::size_t) maxBlockSize;
    }
}

void bandSplit::split (const float* left, const float* right, int numSamples)
{
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        std::copy (left, left + numSamples, bandLeft[k]);
        std::copy (right, right + numSamples, bandRight[k]);
    }

    splitChannel (bandLeft, crossoverLeft, sumLeft.data(), numSamples);
    splitChannel (bandRight, crossoverRight, sumRight.data(), numSamples);
}

void bandSplit::splitChannel (const std::array<float*, numBands>& bands, std::array<audioLowPass, numCrossovers>& filters,
                              float* sum, int numSamples)
{
    std::fill (sum, sum + numSamples, 0.0f);

    // Each band takes away what the bands below it already hold, then keeps
    // the part of the rest below its own corner.
    filters[0].processSamples (bands[0], numSamples);
    for (std::size_t k = 1; k < (std::size_t) numBands; ++k)
    {
        const float* below = bands[k - 1];
        float* band = bands[k];
        for (int i = 0; i < numSamples; ++i)
        {
            sum[i] += below[i];
            band[i] -= sum[i];
        }

        if (k < (std::size_t) numCrossovers)
            filters[k].processSamples (band, numSamples);
    }
}

} // namespace korvane
