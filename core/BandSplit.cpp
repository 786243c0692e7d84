#include "core/BandSplit.h"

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

    bandStorage.assign (2 * (std::size_t) numBands * (std::size_t) maxBlockSize, 0.0f);
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        bandLeft[k] = bandStorage.data() + (2 * k) * (std::size_t) maxBlockSize;
        bandRight[k] = bandStorage.data() + (2 * k + 1) * (std::size_t) maxBlockSize;
    }
}

void bandSplit::split (const float* left, const float* right, int numSamples)
{
    // Sample by sample through all bands of both channels, so that the
    // twenty filter recursions overlap instead of running one after the other.
    for (int i = 0; i < numSamples; ++i)
    {
        splitSample (left[i], i, bandLeft, crossoverLeft);
        splitSample (right[i], i, bandRight, crossoverRight);
    }

    for (std::size_t k = 0; k < (std::size_t) numCrossovers; ++k)
    {
        crossoverLeft[k].endBlock();
        crossoverRight[k].endBlock();
    }
}

void bandSplit::splitSample (float input, int i, const std::array<float*, numBands>& bands,
                             std::array<audioLowPass, numCrossovers>& filters)
{
    // Each band takes away what the bands below it already hold, then keeps
    // the part of the rest below its own corner.
    float sum = 0.0f;
    float band = filters[0].processSample (input);
    bands[0][i] = band;
    for (std::size_t k = 1; k < (std::size_t) numBands; ++k)
    {
        sum += band;
        band = input - sum;
        if (k < (std::size_t) numCrossovers)
            band = filters[k].processSample (band);
        bands[k][i] = band;
    }
}

} // namespace korvane
