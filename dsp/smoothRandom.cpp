#include "dsp/smoothRandom.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
}

smoothRandom::smoothRandom (randomSource& randomToUse) : random (randomToUse)
{
}

double smoothRandom::process()
{
    if (! active)
    {
        active = true;
        from = to;
        to = 2.0f * random.nextFloat() - 1.0f;
        // A segment is at least one call long (a zero length would divide by zero).
        segmentLength = std::max (1, minLength + random.nextInt (lengthRange));
        step = 0;
    }

    const double w = (1.0 - std::cos (pi * step / segmentLength)) * 0.5;
    ++step;

    if (step > segmentLength - 1)
        active = false;

    return (1.0 - w) * from + w * to;
}
