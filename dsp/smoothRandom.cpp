#include "dsp/smoothRandom.h"

#include <algorithm>
#include <cmath>

smoothRandom::smoothRandom (randomSource& randomToUse) : random (randomToUse)
{
}

void smoothRandom::startSegment()
{
    active = true;
    from = to;
    to = 2.0f * random.nextFloat() - 1.0f;
    // A segment is at least one call long (a zero length would divide by zero).
    segmentLength = std::max (1, minLength + random.nextInt (lengthRange));
    step = 0;
}

void smoothRandom::render (double* out, int count)
{
    // Four lanes hold four consecutive values; each lane turns the point
    // (cos, sin) of its phase by four steps at a time. Starting every call
    // from the exact phase keeps the rounding of the rotation to the few
    // hundred steps of one block.
    constexpr int lanes = 4;
    using vector = double __attribute__ ((vector_size (lanes * sizeof (double))));

    const double length = segmentLength;
    vector c, s;
    for (int k = 0; k < lanes; ++k)
    {
        const double phase = pi * (step + k) / length;
        c[k] = std::cos (phase);
        s[k] = std::sin (phase);
    }
    const double turn = pi * lanes / length;
    const double turnCos = std::cos (turn);
    const double turnSin = std::sin (turn);
    const double start = from;
    const double end = to;

    for (int i = 0; i < count; i += lanes)
    {
        const vector w = (1.0 - c) * 0.5;
        const vector value = (1.0 - w) * start + w * end;
        for (int k = 0; k < std::min (lanes, count - i); ++k)
            out[i + k] = value[k];

        const vector nextC = c * turnCos - s * turnSin;
        s = s * turnCos + c * turnSin;
        c = nextC;
    }

    step += count;
    if (step > segmentLength - 1)
        active = false;
}
