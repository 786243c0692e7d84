#include "core/BandModulation.h"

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

    // One band after the other: band k's sources run through the whole block
    // before band k + 1's, all drawing from the same generator.
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        float* left = bandLeft[k];
        float* right = bandRight[k];
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] *= 1 + 2 * depthA * modLeft[k].process() * D;
            right[i] *= 1 + 2 * depthA * modRight[k].process() * D;
            const auto w = (float) (2 * depthW * modWidth[k].process() * D);
            left[i] *= 1 - w;
            right[i] *= 1 + w;
        }
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto gl = (float) modGlobalLeft.process();
        const auto gr = (float) modGlobalRight.process();
        for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
        {
            bandLeft[k][i] *= 1 + 2 * depthG * gl * D;
            bandRight[k][i] *= 1 + 2 * depthG * gr * D;
        }
    }
}

} // namespace korvane
