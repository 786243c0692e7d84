#pragma once

#include "dsp/CascadeFilter.h"
#include "dsp/FilterLayout.h"

namespace Dsp
{
// Design request. Frequencies are in the same unit as sampleRate.
struct Spec
{
    int order = 1;                 // prototype order; the band-pass has twice as many poles
    double sampleRate = 1.0;
    double passbandRippleDb = 1.0;
    double centreFrequency = 0.0;
    double bandWidth = 0.0;
};

namespace ChebyI
{
// Analogue Chebyshev type I low-pass prototype (cut-off 1 rad/s): poles on an ellipse, all zeros at
// infinity, normalised at DC to the bottom of the ripple for even orders and to the top for odd ones.
Layout Design (int order, double rippleDb);
} // namespace ChebyI

namespace BandPass
{
// Band edges in radians per sample, kept inside (0, pi).
struct Edges
{
    double lower;
    double upper;
};

Edges edges (double centreFrequency, double bandWidth, double sampleRate);

// Maps an analogue low-pass prototype (bilinear transform) onto a digital band-pass between the
// edges; every prototype root becomes two digital roots.
Layout transform (const Layout& prototype, Edges band);
} // namespace BandPass

// Chebyshev type I band-pass for one channel, prototype order up to 4 (eight poles).
class ChebyIBandPass : public CascadeFilter
{
public:
    static constexpr int maxOrder = maxLayoutRoots / 2;

    // Designs the cascade for spec (order clamped to 1..maxOrder); the running state is kept.
    void Setup (const Spec& spec);
};
} // namespace Dsp
