#include "core/BandModulation.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace korvane
{

namespace
{
    void setLengths (smoothRandom& source, int minLength, int lengthRange)
    {
        source.minLength = minLength;
        source.lengthRange = lengthRange;
    }

    /** The next numSamples values of each source into its array, the sources
        taking turns at every sample as if each were called once per sample
        in the order given: a source begins its next segment (and draws from
        the shared generator) at the same sample and in the same order. */
    template <std::size_t count>
    void renderTogether (const std::array<smoothRandom*, count>& sources, const std::array<double*, count>& values,
                         int numSamples)
    {
        for (int i = 0; i < numSamples;)
        {
            int run = numSamples - i;
            for (auto* source : sources)
            {
                source->startIfIdle();
                run = std::min (run, source->valuesLeft());
            }
            std::array<double*, count> out;
            for (std::size_t s = 0; s < count; ++s)
                out[s] = values[s] + i;
            smoothRandom::renderSideBySide<(int) count> (sources.data(), out.data(), run);
            i += run;
        }
    }

    template <std::size_t... index>
    std::array<smoothRandom, sizeof... (index)> makeSources (randomSource& random, std::index_sequence<index...>)
    {
        return { { ((void) index, smoothRandom (random))... } };
    }
}

const bandModulation::modulationStyle& bandModulation::styleFor (float style)
{
    static constexpr modulationStyle rows[] = {
        { 0.047f, 0.035f, 0.028f, 36800, 67500, 26000, 67000, 29000, 66500 },  // style 0
        { 0.042f, 0.04f, 0.023f, 42800, 65500, 72000, 47000, 1400, 500 },      // style 0.5
        { 0.014f, 0.014f, 0.014f, 1250, 1000, 1250, 1000, 1250, 1000 },        // style 1
        { 0.077f, 0.065f, 0.058f, 26800, 7500, 26000, 7000, 29000, 6500 },     // any other value
    };

    if (style == 0.0f)
        return rows[0];
    if (style == 0.5f)
        return rows[1];
    if (style == 1.0f)
        return rows[2];
    return rows[3];
}

bandModulation::bandModulation (randomSource& random)
    : modLeft (makeSources (random, std::make_index_sequence<numBands>())),
      modRight (makeSources (random, std::make_index_sequence<numBands>())),
      modWidth (makeSources (random, std::make_index_sequence<numBands>())),
      modGlobalLeft (random),
      modGlobalRight (random)
{
}

void bandModulation::prepare (int maxBlockSize)
{
    for (auto& values : sourceValues)
        values.assign ((std::size_t) maxBlockSize, 0.0);
    for (auto& gains : globalGains)
        gains.assign ((std::size_t) maxBlockSize, 0.0f);
}

void bandModulation::setSegmentLengths (const modulationStyle& row)
{
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        setLengths (modLeft[k], row.levelMin, row.levelRange);
        setLengths (modRight[k], row.levelMin, row.levelRange);
        setLengths (modWidth[k], row.widthMin, row.widthRange);
    }
    setLengths (modGlobalLeft, row.globalMin, row.globalRange);
    setLengths (modGlobalRight, row.globalMin, row.globalRange);
}

void bandModulation::process (const std::array<float*, numBands>& bandLeft, const std::array<float*, numBands>& bandRight,
                              int numSamples, float style, float depth)
{
    const modulationStyle& row = styleFor (style);
    setSegmentLengths (row);

    const float depthA = row.depthA;
    const float depthW = row.depthW;
    const float depthG = row.depthG;
    const float D = depth;

    double* valuesA = sourceValues[0].data();
    double* valuesB = sourceValues[1].data();
    double* valuesC = sourceValues[2].data();

    // One band after the other: band k's sources run through the whole block
    // before band k + 1's, all drawing from the same generator.
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        renderTogether<3> ({ &modLeft[k], &modRight[k], &modWidth[k] }, { valuesA, valuesB, valuesC }, numSamples);

        float* left = bandLeft[k];
        float* right = bandRight[k];
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] *= 1 + 2 * depthA * valuesA[i] * D;
            right[i] *= 1 + 2 * depthA * valuesB[i] * D;
            const auto w = (float) (2 * depthW * valuesC[i] * D);
            left[i] *= 1 - w;
            right[i] *= 1 + w;
        }
    }

    // The whole-signal gains are the same for every band.
    renderTogether<2> ({ &modGlobalLeft, &modGlobalRight }, { valuesA, valuesB }, numSamples);
    float* gainLeft = globalGains[0].data();
    float* gainRight = globalGains[1].data();
    for (int i = 0; i < numSamples; ++i)
    {
        gainLeft[i] = 1 + 2 * depthG * (float) valuesA[i] * D;
        gainRight[i] = 1 + 2 * depthG * (float) valuesB[i] * D;
    }
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
        for (int i = 0; i < numSamples; ++i)
        {
            bandLeft[k][i] *= gainLeft[i];
            bandRight[k][i] *= gainRight[i];
        }
}

} // namespace korvane
