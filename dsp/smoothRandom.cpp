#include "dsp/smoothRandom.h"

#include <algorithm>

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
