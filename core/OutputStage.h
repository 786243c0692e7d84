#pragma once

#include "dsp/SimpleLimit.h"
#include "dsp/delayBufferOneChannel.h"

#include <cstdint>

namespace korvane
{

/** The end of the band path: a look-ahead limiter on the summed bands, the
    output gain, an optional 10-sample delay of the right channel and, with the
    limiter on, clamps within +-0.9999 before the gain and +-1 after it. */
class outputStage
{
public:
    /** Sets the limiter up (-0.01 dB, 1 ms attack and look-ahead at the
        rate, 10 ms release), restarts it and clears the right delay. */
    void prepare (double sampleRate);

    /** Look-ahead delay of the output limiter in samples. */
    uint32_t getLatency() const { return outputLimiter.getLatency(); }

    /** In place on left and right. limiterOn: the output limiter switch;
        gain: the 0..1 output gain setting (unity at 0.25). */
    void process (float* left, float* right, int numSamples, bool limiterOn, float gain, bool delayRight);

private:
    SimpleLimit outputLimiter;
    delayBufferOneChannel rightDelay { 50 };
};

} // namespace korvane
