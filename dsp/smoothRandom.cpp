#include "dsp/smoothRandom.h"

#include <algorithm>
#include <cmath>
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

void smoothRandom::render (double* out, int count)
{
    auto lanes = lanesFromHere();
    constexpr int width = halfCosineLanes::count;
    int i = 0;
    for (; i + width <= count; i += width)
    {
        halfCosineLanes::vector values;
        lanes.values (values);
        std::memcpy (out + i, &values, sizeof (values));
        lanes.turn();
    }
    halfCosineLanes::vector values;
    lanes.values (values);
    for (int k = 0; i < count; ++i, ++k)
        out[i] = values[k];
    advance (count);
}
