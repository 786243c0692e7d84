#pragma once

#include <vector>

// Mono ring buffer giving a fixed delay of `length` samples. process() returns
// the sample written `length` steps earlier (zero until the ring has been
// filled once) and stores the new one in its place. The owner may read the
// channel pointer and the write index directly and must not write them.
class delayBufferOneChannel
{
public:
    // A length that is not positive becomes 1. Allocates.
    explicit delayBufferOneChannel (int samples);
    delayBufferOneChannel (const delayBufferOneChannel&) = delete;
    delayBufferOneChannel& operator= (const delayBufferOneChannel&) = delete;

    // As the constructor; clears the ring and restarts it at slot 0.
    // Allocates: call while audio is stopped.
    void setSize (int samples);

    float process (float input)
    {
        const float delayed = channel[writeIndex];
        channel[writeIndex] = input;
        if (++writeIndex == length)
            writeIndex = 0;
        return delayed;
    }

    float* channel = nullptr;
    int writeIndex = 0;
    int length = 0;

private:
    std::vector<float> storage;
};
