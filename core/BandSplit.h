#pragma once

#include "core/LowPass.h"
#include "core/ParameterTable.h"

#include <array>
#include <vector>

namespace korvane
{

constexpr int numCrossovers = numBands - 1;

/** Corner frequencies of the band split in Hz, one per band below the top band. */
constexpr std::array<double, numCrossovers> crossoverFrequencies { 31.0, 62.0, 125.0, 250.0, 500.0,
                                                                  1000.0, 2000.0, 4000.0, 8000.0, 16000.0 };

/** Splits a stereo signal into eleven bands with a chain of low-pass filters:
    band k (k < 10) is the low-pass at crossover k of what the bands below it
    left over, and band 10 is the remainder. The bands therefore add up to the
    input exactly, apart from float rounding. */
class bandSplit
{
public:
    /** Designs and clears the crossover filters and sizes the band buffers
        for blocks of up to maxBlockSize samples. Call before the first block. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Splits left and right into the bands. The bands stay
        readable (and writable) through bandLeft and bandRight until the next call. */
    void split (const float* left, const float* right, int numSamples);

    std::array<float*, numBands> bandLeft {};
    std::array<float*, numBands> bandRight {};

private:
    /** Splits one input sample into sample i of every band. */
    static void splitSample (float input, int i, const std::array<float*, numBands>& bands,
                             std::array<audioLowPass, numCrossovers>& filters);

    std::array<audioLowPass, numCrossovers> crossoverLeft, crossoverRight;
    std::vector<float> bandStorage;
};

} // namespace korvane
