#pragma once

#include <cmath>

// Four consecutive values of a half-cosine glide from start to end:
// (1 - w) * start + w * end with w = (1 - cos (phase)) / 2. Each lane holds
// the point (cos, sin) of its phase and turns it by four steps at a time, so
// the lanes walk through a segment without a cosine per value. Starting each
// run from the exact phase keeps the rounding of the rotation to the few
// hundred steps of one block.
struct halfCosineLanes
{
    static constexpr int count = 4;
    using vector = double __attribute__ ((vector_size (count * sizeof (double))));

    vector c {}, s {};
    double turnCos = 1.0, turnSin = 0.0, start = 0.0, end = 0.0;

    // The lanes at values step to step + 3 of a segment of segmentLength values.
    void startAt (double pi, int step, int segmentLength, double from, double to)
    {
        start = from;
        end = to;
        const double length = segmentLength;
        vector cosines {}, sines {};
        for (int k = 0; k < count; ++k)
        {
            const double phase = pi * (step + k) / length;
            cosines[k] = std::cos (phase);
            sines[k] = std::sin (phase);
        }
        c = cosines;
        s = sines;
        const double turn = pi * count / length;
        turnCos = std::cos (turn);
        turnSin = std::sin (turn);
    }

    // The values at the lanes' current phases (into an argument: a vector
    // this wide has no return convention shared by the SSE2 and AVX builds).
    void values (vector& out) const
    {
        const vector w = (1.0 - c) * 0.5;
        out = (1.0 - w) * start + w * end;
    }

    // On by four values.
    void turn()
    {
        const vector nextC = c * turnCos - s * turnSin;
        s = s * turnCos + c * turnSin;
        c = nextC;
    }
};
