#include "core/BandLevels.h"

#include <array>
#include <cmath>
#include <numeric>
#include <cstddef>

namespace korvane
{

namespace
{
    /** Sum of |x| in double over several partial sums, which the processor
        adds side by side; only a meter reads it, so its rounding may differ
        from a serial sum's. */
    double sumOfMagnitudes (const float* x, int numSamples)
    {
        constexpr int partials = 8;
        std::array<double, partials> sums {};
        int i = 0;
        for (; i + partials <= numSamples; i += partials)
            for (int p = 0; p < partials; ++p)
                sums[(std::size_t) p] += std::fabs (x[i + p]);
        for (; i < numSamples; ++i)
            sums[0] += std::fabs (x[i]);
        return std::accumulate (sums.begin(), sums.end(), 0.0);
    }
}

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
        const double bandEnergySum = sumOfMagnitudes (bands[k], numSamples);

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
