#pragma once

#include <cmath>
#include <complex>
#include <vector>

// Helpers for measuring how a filter treats a steady sine.
namespace toneMeasure
{
// Sine of the given amplitude and frequency (radians per sample), starting at phase 0.
inline std::vector<float> sine (int numSamples, double w, double amplitude = 1.0)
{
    std::vector<float> x ((size_t) numSamples);
    for (int n = 0; n < numSamples; ++n)
        x[(size_t) n] = (float) (amplitude * std::sin (w * n));
    return x;
}

// Complex amplitude P of the component at w in x[first .. first + count), with the sample at index n
// modelled as Re (P e^{j w n}). Exact when the window spans a whole number of periods.
inline std::complex<double> phasor (const std::vector<float>& x, int first, int count, double w)
{
    std::complex<double> sum = 0.0;
    for (int n = first; n < first + count; ++n)
        sum += (double) x[(size_t) n] * std::polar (1.0, -w * n);
    return 2.0 * sum / (double) count;
}

inline double dB (double gain) { return 20.0 * std::log10 (gain); }
} // namespace toneMeasure
