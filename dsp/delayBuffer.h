#pragma once

#include <vector>

// Stereo ring buffer giving a fixed delay of `length` samples.
//
// A delay step: read leftChannel[writeIndex] and rightChannel[writeIndex]
// (the pair written `length` steps earlier, zero until the ring has been
// filled once), then call process() with the new pair. The owner reads the
// channel pointers and the write index directly and must not write them.
class delayBuffer
{
public:
    // A ring of 4410 samples per channel.
    delayBuffer();
    delayBuffer (const delayBuffer&) = delete;
    delayBuffer& operator= (const delayBuffer&) = delete;

    // Length = ms * sampleRate / 1000 truncated, at least 1. Clears the ring
    // and restarts it at slot 0. Allocates: call while audio is stopped.
    void setSize (float milliseconds, double sampleRate);

    void process (float left, float right)
    {
        leftChannel[writeIndex] = left;
        rightChannel[writeIndex] = right;
        if (++writeIndex == length)
            writeIndex = 0;
    }

    float* leftChannel = nullptr;
    float* rightChannel = nullptr;
    int writeIndex = 0;
    int length = 0;

private:
    void resize (int newLength);

    std::vector<float> storage;
};
