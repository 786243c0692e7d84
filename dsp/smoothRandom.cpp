#include "dsp/smoothRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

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

namespace
{
    // Four lanes hold four consecutive values; each lane turns the point
    // (cos, sin) of its phase by four steps at a time. Starting every block
    // from the exact phase keeps the rounding of the rotation to the few
    // hundred steps of one block.
    constexpr int lanes = 4;
    using vector = double __attribute__ ((vector_size (lanes * sizeof (double))));

    struct rotation
    {
        vector c {}, s {};
        double turnCos = 1.0, turnSin = 0.0, start = 0.0, end = 0.0;

        // The lanes at values step to step + 3 of a segment from from to to.
        void startAt (double pi, int step, int segmentLength, double from, double to)
        {
            start = from;
            end = to;
            const double length = segmentLength;
            for (int k = 0; k < lanes; ++k)
            {
                const double phase = pi * (step + k) / length;
                c[k] = std::cos (phase);
                s[k] = std::sin (phase);
            }
            const double turn = pi * lanes / length;
            turnCos = std::cos (turn);
            turnSin = std::sin (turn);
        }

        // The values at the lanes' current phases, the first n of them into out.
        void store (double* out, int n = lanes) const
        {
            const vector w = (1.0 - c) * 0.5;
            const vector value = (1.0 - w) * start + w * end;
            std::memcpy (out, &value, (std::size_t) n * sizeof (double));
        }

        void turn()
        {
            const vector nextC = c * turnCos - s * turnSin;
            s = s * turnCos + c * turnSin;
            c = nextC;
        }
    };
}

void smoothRandom::render (double* out, int count)
{
    smoothRandom* self = this;
    renderSideBySide<1> (&self, &out, count);
}

template <int count>
void smoothRandom::renderSideBySide (smoothRandom* const* sources, double* const* out, int numValues)
{
    // The sources' rotations are independent recurrences: stepping them in
    // one loop lets each one's arithmetic fill the others' waits.
    std::array<rotation, count> rotations;
    for (int k = 0; k < count; ++k)
    {
        const smoothRandom& source = *sources[k];
        rotations[(std::size_t) k].startAt (pi, source.step, source.segmentLength, source.from, source.to);
    }

    int i = 0;
    for (; i + lanes <= numValues; i += lanes)
        for (int k = 0; k < count; ++k)
        {
            rotations[(std::size_t) k].store (out[k] + i);
            rotations[(std::size_t) k].turn();
        }
    if (i < numValues)
        for (int k = 0; k < count; ++k)
            rotations[(std::size_t) k].store (out[k] + i, numValues - i);

    for (int k = 0; k < count; ++k)
    {
        smoothRandom& source = *sources[k];
        source.step += numValues;
        if (source.step > source.segmentLength - 1)
            source.active = false;
    }
}

template void smoothRandom::renderSideBySide<1> (smoothRandom* const*, double* const*, int);
template void smoothRandom::renderSideBySide<2> (smoothRandom* const*, double* const*, int);
template void smoothRandom::renderSideBySide<3> (smoothRandom* const*, double* const*, int);
