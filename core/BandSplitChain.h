#pragma once

#include "core/LowPass.h"
#include "core/ParameterTable.h"

#include <array>
#include <cstddef>

namespace korvane
{

constexpr int numCrossovers = numBands - 1;

/** Corner frequencies of the band split in Hz, one per band below the top band. */
constexpr std::array<double, numCrossovers> crossoverFrequencies { 31.0, 62.0, 125.0, 250.0, 500.0,
                                                                  1000.0, 2000.0, 4000.0, 8000.0, 16000.0 };

/** The band split of one channel, one sample at a time: band k (k < 10) is
    the low-pass at crossover k of what the bands below it left over, and band
    10 is the remainder. This is the definition; the engine runs the same
    arithmetic across vector lanes (bandSplitLanes). */
class bandSplitChain
{
public:
    /** Designs the crossover filters for the rate and clears them. */
    void prepare (double sampleRate)
    {
        for (std::size_t k = 0; k < (std::size_t) numCrossovers; ++k)
        {
            filters[k].setCoefficients (lowPassBelowNyquist (sampleRate, crossoverFrequencies[k]));
            filters[k].reset();
        }
    }

    /** Splits one input sample into sample i of every band. */
    void splitSample (float input, int i, const std::array<float*, numBands>& bands)
    {
        // Each band takes away what the bands below it already hold, then
        // keeps the part of the rest below its own corner.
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

    /** Call after the last sample of every block. */
    void endBlock()
    {
        for (auto& filter : filters)
            filter.endBlock();
    }

private:
    std::array<audioLowPass, numCrossovers> filters;
};

} // namespace korvane
