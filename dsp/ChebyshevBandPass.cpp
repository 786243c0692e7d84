#include "dsp/ChebyshevBandPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Dsp
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;

// Lowest lower band edge, radians per sample. The poles near DC sit about this far inside z = 1, and each
// pair of them shares a second-order section whose coefficients must still tell them from z = 1: much
// closer, and the rounding of a1 and a2 puts a pole on or outside the unit circle.
constexpr double lowestEdge = 1e-7;

// Keeps the upper band edge off Nyquist, where the mapping degenerates.
constexpr double nyquistMargin = 1e-8;
} // namespace

Layout ChebyI::Design (int order, double rippleDb)
{
    Layout analog;

    // c is 1 / epsilon, the inverse of the ripple factor.
    const double b = std::exp (-0.1 * rippleDb * std::log (10.0));
    const double c = 1.0 / std::sqrt (1.0 / b - 1.0);
    const double d = std::log (std::sqrt (c * c + 1.0) + c);
    const double sinhD = std::sinh (d / order);
    const double coshD = std::cosh (d / order);

    for (int i = 0; i < order; ++i)
    {
        const double theta = (2 * i - order + 1) * pi / (2 * order);
        analog.poles.add (complex_t (-sinhD * std::cos (theta), coshD * std::sin (theta)));
        analog.zeros.add (complex_t (std::numeric_limits<double>::infinity(), 0.0));
    }

    analog.normalW = 0.0;
    analog.normalGain = (order % 2 == 1) ? 1.0 : std::pow (10.0, -rippleDb / 20.0);
    return analog;
}

BandPass::Edges BandPass::edges (double centreFrequency, double bandWidth, double sampleRate)
{
    const double w = twoPi * bandWidth / sampleRate;
    const double lower = twoPi * centreFrequency / sampleRate - w / 2.0;
    const double upper = lower + w;
    return { std::max (lower, lowestEdge), std::min (upper, pi - nyquistMargin) };
}

Layout BandPass::transform (const Layout& prototype, Edges band)
{
    const double alpha = std::cos ((band.upper + band.lower) / 2.0) / std::cos ((band.upper - band.lower) / 2.0);
    const double k = 1.0 / std::tan ((band.upper - band.lower) / 2.0);
    const double q = k * k * (alpha * alpha - 1.0);

    const auto map = [alpha, k, q] (const Roots& in, Roots& out)
    {
        for (int i = 0; i < in.count; ++i)
        {
            const complex_t s = in.root[i];
            if (std::isinf (s.real()))
            {
                out.add (-1.0);
                out.add (1.0);
                continue;
            }

            const complex_t z = (1.0 + s) / (1.0 - s);
            const complex_t v = std::sqrt ((4.0 * (q + 1.0) * z + 8.0 * (q - 1.0)) * z + 4.0 * (q + 1.0));
            const complex_t d = 2.0 * (k - 1.0) * z + 2.0 * (1.0 + k);
            const complex_t centre = 2.0 * alpha * k * z + 2.0 * alpha * k;
            out.add ((centre - v) / d);
            out.add ((centre + v) / d);
        }
    };

    Layout digital;
    map (prototype.poles, digital.poles);
    map (prototype.zeros, digital.zeros);
    digital.normalW = 2.0 * std::atan (std::sqrt (std::tan (band.upper / 2.0) * std::tan (band.lower / 2.0)));
    digital.normalGain = prototype.normalGain;
    return digital;
}

void ChebyIBandPass::Setup (const Spec& spec)
{
    const int order = std::clamp (spec.order, 1, maxOrder);
    const Layout prototype = ChebyI::Design (order, spec.passbandRippleDb);
    const BandPass::Edges band = BandPass::edges (spec.centreFrequency, spec.bandWidth, spec.sampleRate);
    BandPass::transform (prototype, band).Realize (cascade);
}
} // namespace Dsp
