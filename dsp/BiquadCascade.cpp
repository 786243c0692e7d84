/*
 * Evaluates a cascade's frequency response as the product of its stages' transfer functions on the
 * unit circle.
 */
#include "dsp/BiquadCascade.h"

namespace Dsp
{
complex_t Cascade::response (double w) const
{
    const complex_t czn1 = std::polar (1.0, -w);
    const complex_t czn2 = std::polar (1.0, -2.0 * w);

    complex_t h (1.0);
    for (int i = 0; i < numStages; ++i)
    {
        const Biquad& s = stages[i];
        const complex_t numerator = s.b0 + s.b1 * czn1 + s.b2 * czn2;
        // The minus signs are needed because the difference equation adds the a1 and a2 terms.
        // With no stages, h stays 1.
        const complex_t denominator = 1.0 - s.a1 * czn1 - s.a2 * czn2;
        h *= numerator / denominator;
    }
    return h;
}
} // namespace Dsp
