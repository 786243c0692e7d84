#include "core/BandLevels.h"

#include <cmath>
#include <cstddef>

namespace korvane
{

bandLevels::bandLevels (bandMeter<double>& output) : bandPower (output)
{
    prepare();
}

void bandLevels::prepare()
{
    bandEnergyPrev.fill (0.0);
    for (auto& power : bandPower)
        power.store (0.0, std::memory_order_relaxed);
}

void bandLevels::measure (const std::array<float*, numBands>& bands, int numSamples)
{
    constexpr double stiffness = 0.04f;  // single-precision constants used in double arithmetic
    constexpr double damping = -0.17f;

    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        double bandEnergySum = 0.0;
        for (int i = 0; i < numSamples; ++i)
            bandEnergySum += std::fabs (bands[k][i]);

        double e = (bandEnergySum / numSamples + bandEnergyPrev[k]) * 0.5;
        bandEnergyPrev[k] = e;
        if (e < 0.0001)
            e = 0.0;

        double v = (e - bandLevelPos[k]) * stiffness + bandLevelVel[k];
        v = v + v * damping;
        bandLevelVel[k] = v;

        double p = bandLevelPos[k] + v;
        if (p < 0.0)
        {
            p = 0.0;
            bandLevelVel[k] = 0.0;
        }
        bandLevelPos[k] = p;

        bandPower[k].store (4.0 * p, std::memory_order_relaxed);
    }
}

} // namespace korvane
