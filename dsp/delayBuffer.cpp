/*
 * Sizes the stereo ring from a delay time and lays both channels out in one zeroed allocation,
 * left half then right half; each resize restarts writing at slot 0.
 */
#include "dsp/delayBuffer.h"

#include <climits>
#include <cstddef>

namespace
{
int lengthForTime (float milliseconds, double sampleRate)
{
    const double exact = milliseconds * sampleRate / 1000;
    // This also catches NaN. For example, 0.01 ms at 44100 Hz gives 0.441, so the length is 1.
    if (! (exact >= 1.0))
        return 1;
    if (exact >= static_cast<double> (INT_MAX))
        return INT_MAX;
    return static_cast<int> (exact);
}
}

delayBuffer::delayBuffer()
{
    resize (4410);
}

void delayBuffer::setSize (float milliseconds, double sampleRate)
{
    resize (lengthForTime (milliseconds, sampleRate));
}

void delayBuffer::resize (int newLength)
{
    length = newLength;
    storage.assign (2 * static_cast<std::size_t> (length), 0.0f);
    leftChannel = storage.data();
    rightChannel = storage.data() + length;
    writeIndex = 0;
}
