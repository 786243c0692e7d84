#pragma once

#include "dsp/BiquadCascade.h"

namespace Dsp
{
// Runs a cascade of second-order sections on one channel, direct form I, with double-precision state.
// Changing the coefficients leaves the state alone, so a redesign between blocks is seamless.
class CascadeFilter
{
public:
    // Zeroes the state of every section.
    void Clear();

    // Filters numSamples float samples in place; results beyond the float range are held at its limits.
    void ProcessI (int numSamples, float* samples);

    // first.ProcessI (numSamples, firstSamples) and second.ProcessI (numSamples, secondSamples) in one
    // pass, the two filters side by side in vector lanes with the same arithmetic, so the results are
    // the same to the bit. The two sample arrays must not overlap.
    static void ProcessPairI (CascadeFilter& first, float* firstSamples, CascadeFilter& second, float* secondSamples,
                              int numSamples);

    const Cascade& getCascade() const { return cascade; }

protected:
    Cascade cascade;

private:
    template <int stages>
    static void processPair (CascadeFilter& first, float* firstSamples, CascadeFilter& second, float* secondSamples,
                             int numSamples);

    struct State
    {
        double x1 = 0.0;
        double x2 = 0.0;
        double y1 = 0.0;
        double y2 = 0.0;
    };

    State state[maxCascadeStages];
};
} // namespace Dsp
