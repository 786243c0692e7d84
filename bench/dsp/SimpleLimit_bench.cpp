#include "dsp/SimpleLimit.h"

#include "bench/dsp/stereoBlockBenchmark.h"

#include <benchmark/benchmark.h>

// The limiter as the processor runs it: the threshold set before every
// sample, the float pair converted to double and back. The signal peaks
// at about 1.5, so the limiter works on most peaks.
static void SimpleLimit_perStereoSample (benchmark::State& state)
{
    SimpleLimit limiter;
    limiter.setThresh (-0.01);
    limiter.setSampleRate (44100.0);
    limiter.initRuntime();

    runStereoBlockBenchmark (state, 1.5, [&limiter] (float* left, float* right, int numSamples)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            double l = left[i];
            double r = right[i];
            limiter.setThresh (-0.01);
            limiter.process (l, r);
            left[i] = static_cast<float> (l);
            right[i] = static_cast<float> (r);
        }
    });
}
BENCHMARK (SimpleLimit_perStereoSample);
