#include "dsp/TpdfQuantiser.h"

#include <cmath>

TpdfQuantiser::TpdfQuantiser (int bits, bool ditherOn, uint64_t seed)
    : stepsPerUnit (std::ldexp (1.0, bits - 1)),
      highest ((int64_t (1) << (bits - 1)) - 1),
      lowest (-(int64_t (1) << (bits - 1))),
      shift (32 - bits),
      dither (ditherOn),
      random (seed)
{
}

void TpdfQuantiser::process (float* samples, int32_t* integers, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Digital silence has no error to decorrelate: it stays silent instead of
        // turning into a step of noise (leading and trailing silence, gaps).
        if (samples[i] == 0.0f)
        {
            integers[i] = 0;
            continue;
        }

        double scaled = (double) samples[i] * stepsPerUnit;
        if (dither)
            scaled += (double) random.nextFloat() - (double) random.nextFloat();

        // NaN counts as silence; anything beyond the range, infinity included, is clamped.
        int64_t step = std::isnan (scaled) ? 0 : (int64_t) std::llround (std::fmax (-4.0e18, std::fmin (4.0e18, scaled)));
        if (step > highest || step < lowest)
        {
            step = step > highest ? highest : lowest;
            ++clipped;
        }

        integers[i] = (int32_t) (uint32_t) ((uint64_t) step << shift);
        samples[i] = (float) ((double) step / stepsPerUnit);
    }
}
