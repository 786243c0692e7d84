#pragma once

#include "core/ParameterTable.h"
#include "dsp/smoothRandom.h"

#include <array>
#include <vector>

namespace korvane
{

/** Slow random movement of the bands: each band's left and right level and
    its balance wander independently, and two whole-signal sources move the
    level of all left and all right bands together. The style (a parameter
    compared for exact equality with 0, 0.5 and 1, anything else a fourth
    style) sets the depths and the segment lengths of the sources. */
class bandModulation
{
public:
    /** Depths and segment lengths (in samples: minimum, random extra) of one style. */
    struct modulationStyle
    {
        float depthA, depthW, depthG;   // level, balance and whole-signal depths
        int levelMin, levelRange;       // modLeft, modRight
        int widthMin, widthRange;       // modWidth
        int globalMin, globalRange;     // modGlobalLeft, modGlobalRight
    };

    /** The style a parameter value selects: exactly 0, 0.5 or 1, else the fourth. */
    static const modulationStyle& styleFor (float style);

    explicit bandModulation (randomSource& random);

    /** Sizes the per-sample gain arrays for blocks of up to maxBlockSize samples. */
    void prepare (int maxBlockSize);

    /** Modulates the bands of one block in place; depth scales every style depth. */
    void process (const std::array<float*, numBands>& bandLeft, const std::array<float*, numBands>& bandRight,
                  int numSamples, float style, float depth);

private:
    void setSegmentLengths (const modulationStyle& row);

    std::array<smoothRandom, numBands> modLeft, modRight, modWidth;
    smoothRandom modGlobalLeft, modGlobalRight;
    std::array<std::vector<float>, 2> globalGains;     // one block of the whole-signal left and right gains
};

} // namespace korvane
