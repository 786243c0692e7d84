#include "dsp/FilterLayout.h"

#include <algorithm>
#include <cmath>

namespace Dsp
{
namespace
{
// Denominator side of a section: 1 - a1 z^-1 - a2 z^-2.
struct PoleSide
{
    // Multiplies the denominator by (1 - p z^-1); true once it holds two poles.
    static bool multiplyReal (Biquad& s, double p)
    {
        const double c = s.a1;
        s.a2 = -c * p;
        s.a1 = c + p;
        return s.a2 != 0.0;
    }

    static void setConjugatePair (Biquad& s, complex_t p)
    {
        s.a1 = 2.0 * p.real();
        s.a2 = -std::norm (p);
    }

    static void moveTo (Biquad& from, Biquad& to)
    {
        to.a1 = from.a1;
        to.a2 = from.a2;
        from.a1 = 0.0;
        from.a2 = 0.0;
    }
};

// Numerator side of a section: b0 + b1 z^-1 + b2 z^-2.
struct ZeroSide
{
    // Multiplies the numerator by (-z + z^-1); true once it holds two zeros.
    static bool multiplyReal (Biquad& s, double z)
    {
        const double b0 = s.b0;
        const double b1 = s.b1;
        s.b2 = b1;
        s.b1 = b0 + b1 * (-z);
        s.b0 = b0 * (-z);
        return s.b2 != 0.0;
    }

    static void setConjugatePair (Biquad& s, complex_t z)
    {
        s.b0 = std::norm (z);
        s.b1 = -2.0 * z.real();
        s.b2 = 1.0;
    }

    static void moveTo (Biquad& from, Biquad& to)
    {
        to.b0 = from.b0;
        to.b1 = from.b1;
        to.b2 = from.b2;
        from.b0 = 1.0;
        from.b1 = 0.0;
        from.b2 = 0.0;
    }
};

// Roots this close to the real axis are treated as real.
bool isReal (complex_t r) { return std::abs (r.imag()) < 1e-6; }

// Hands out sections from the last one backwards: each complex root with positive imaginary part
// (its conjugate is implied and skipped) and each completed pair of real roots gets the next one.
// Real roots are collected in section 0, which keeps the last pair.
template <typename Side>
void distribute (const Roots& roots, Cascade& cascade)
{
    Biquad& first = cascade.stages[0];
    int counter = 0;

    for (int i = 0; i < roots.count; ++i)
    {
        const complex_t r = roots.root[i];
        const int index = cascade.numStages - counter - 1;

        if (isReal (r))
        {
            if (Side::multiplyReal (first, r.real()) && index > 0)
            {
                Side::moveTo (first, cascade.stages[index]);
                ++counter;
            }
        }
        else if (r.imag() > 0.0)
        {
            Side::setConjugatePair (cascade.stages[index], r);
            ++counter;
        }
    }
}
} // namespace

void Layout::Realize (Cascade& cascade) const
{
    cascade.numStages = std::max ((zeros.count + 1) / 2, (poles.count + 1) / 2);
    for (int i = 0; i < cascade.numStages; ++i)
        cascade.stages[i] = Biquad();

    distribute<PoleSide> (poles, cascade);
    distribute<ZeroSide> (zeros, cascade);

    const double scale = normalGain / std::abs (cascade.response (normalW));
    Biquad& first = cascade.stages[0];
    first.b0 *= scale;
    first.b1 *= scale;
    first.b2 *= scale;
}
} // namespace Dsp
