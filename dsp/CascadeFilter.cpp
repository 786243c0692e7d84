/*
 * Runs a cascade of second-order sections over float buffers in double precision, and keeps each
 * section's last two inputs and outputs between calls. ProcessI filters one buffer, passing each
 * sample through the sections in turn. ProcessPairI filters two buffers with equal stage counts of
 * 1 to 4 in two-lane vectors. For any other counts it calls ProcessI on each buffer. Clear()
 * resets every section's history to a default State.
 */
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
            // The feedback terms are added with the coefficients' own sign, as Biquad defines
            // them, and each stage's output becomes the next stage's input x.
            const double y = c.b0 * x + c.b1 * s.x1 + c.b2 * s.x2 + c.a1 * s.y1 + c.a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            s.y1 = y;
            x = y;
        }
        // Only the final output is clamped, not the values between stages, so intermediate doubles
        // may exceed the float range.
        samples[n] = static_cast<float> (std::clamp (x, -floatMax, floatMax));
    }
}

template <int stages>
void CascadeFilter::processPair (CascadeFilter& first, float* firstSamples, CascadeFilter& second, float* secondSamples,
                                 int numSamples)
{
    using pair = double __attribute__ ((vector_size (2 * sizeof (double))));
    struct Lanes
    {
        pair b0, b1, b2, a1, a2;
    };

    // Coefficients and history are copied into local arrays sized by the template count, so
    // nothing is written back to the filters until the block ends.
    Lanes c[stages];
    pair x1[stages], x2[stages], y1[stages], y2[stages];
    for (int i = 0; i < stages; ++i)
    {
        const Biquad& f = first.cascade.stages[i];
        const Biquad& s = second.cascade.stages[i];
        c[i] = { pair { f.b0, s.b0 }, pair { f.b1, s.b1 }, pair { f.b2, s.b2 }, pair { f.a1, s.a1 }, pair { f.a2, s.a2 } };
        x1[i] = pair { first.state[i].x1, second.state[i].x1 };
        x2[i] = pair { first.state[i].x2, second.state[i].x2 };
        y1[i] = pair { first.state[i].y1, second.state[i].y1 };
        y2[i] = pair { first.state[i].y2, second.state[i].y2 };
    }

    const pair highest { floatMax, floatMax };
    const pair lowest = -highest;
    for (int n = 0; n < numSamples; ++n)
    {
        pair x { firstSamples[n], secondSamples[n] };
        for (int i = 0; i < stages; ++i)
        {
            const pair y = c[i].b0 * x + c[i].b1 * x1[i] + c[i].b2 * x2[i] + c[i].a1 * y1[i] + c[i].a2 * y2[i];
            x2[i] = x1[i];
            x1[i] = x;
            y2[i] = y1[i];
            y1[i] = y;
            x = y;
        }
        // std::clamp's comparisons, so that NaN passes as it does there.
        x = x < lowest ? lowest : (highest < x ? highest : x);
        firstSamples[n] = static_cast<float> (x[0]);
        secondSamples[n] = static_cast<float> (x[1]);
    }

    // The history is written back only here, so both filters' stored state matches the processed
    // samples only after the loop.
    for (int i = 0; i < stages; ++i)
    {
        first.state[i] = { x1[i][0], x2[i][0], y1[i][0], y2[i][0] };
        second.state[i] = { x1[i][1], x2[i][1], y1[i][1], y2[i][1] };
    }
}

void CascadeFilter::ProcessPairI (CascadeFilter& first, float* firstSamples, CascadeFilter& second, float* secondSamples,
                                  int numSamples)
{
    // Counts that differ map to 0, as do counts of 0 and above 4, and all of these take the
    // default. For example, filters with 2 and 3 stages run separately.
    switch (first.cascade.numStages == second.cascade.numStages ? first.cascade.numStages : 0)
    {
        case 1: processPair<1> (first, firstSamples, second, secondSamples, numSamples); break;
        case 2: processPair<2> (first, firstSamples, second, secondSamples, numSamples); break;
        case 3: processPair<3> (first, firstSamples, second, secondSamples, numSamples); break;
        case 4: processPair<4> (first, firstSamples, second, secondSamples, numSamples); break;
        default:
            // With zero stages, ProcessI leaves the samples unchanged apart from the clamp.
            first.ProcessI (numSamples, firstSamples);
            second.ProcessI (numSamples, secondSamples);
            break;
    }
}
} // namespace Dsp
