#include "dsp/CascadeFilter.h"

#include <algorithm>
#include <limits>

namespace Dsp
{
namespace
{
// Output samples are held to the float range, so that a loud input lifted by the filter's gain never
// turns into infinity.
constexpr double floatMax = std::numeric_limits<float>::max();
} // namespace

void CascadeFilter::Clear()
{
    for (State& s : state)
        s = State();
}

void CascadeFilter::ProcessI (int numSamples, float* samples)
{
    for (int n = 0; n < numSamples; ++n)
    {
        double x = samples[n];
        for (int i = 0; i < cascade.numStages; ++i)
        {
            const Biquad& c = cascade.stages[i];
            State& s = state[i];
            const double y = c.b0 * x + c.b1 * s.x1 + c.b2 * s.x2 + c.a1 * s.y1 + c.a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            s.y1 = y;
            x = y;
        }
        samples[n] = static_cast<float> (std::clamp (x, -floatMax, floatMax));
    }
}
} // namespace Dsp
