#pragma once

#include <complex>

namespace Dsp
{
using complex_t = std::complex<double>;

// Room for the largest cascade in use: an eighth-order band-pass in four second-order sections.
constexpr int maxCascadeStages = 4;

// One second-order section: y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2]
// (the feedback coefficients carry their own sign and are added).
struct Biquad
{
    double a1 = 0.0;
    double a2 = 0.0;
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
};

// The coefficients of a chain of sections run one after the other.
struct Cascade
{
    int numStages = 0;
    Biquad stages[maxCascadeStages];

    // Complex frequency response of the whole chain at w radians per sample.
    complex_t response (double w) const;
};
} // namespace Dsp
