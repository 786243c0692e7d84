/*
 * Sizes the mono ring to at least one slot, zeroes it and restarts writing at slot 0.
 */
#include "dsp/delayBufferOneChannel.h"

#include <cstddef>

delayBufferOneChannel::delayBufferOneChannel (int samples)
{
    setSize (samples);
}

void delayBufferOneChannel::setSize (int samples)
{
    length = samples > 0 ? samples : 1;
    storage.assign (static_cast<std::size_t> (length), 0.0f);
    channel = storage.data();
    writeIndex = 0;
}
