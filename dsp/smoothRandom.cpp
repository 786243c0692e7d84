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
    stepTogether<1> ({ this }, count, [out] (int at, int n, const std::array<halfCosineLanes, 1>& lanes)
    {
        halfCosineLanes::vector values;
        lanes[0].values (values);
        std::memcpy (out + at, &values, (std::size_t) n * sizeof (double));
    });
}
