#include "dsp/SimpleLimit.h"

#include "bench/dsp/stereoBlockBenchmark.h"

#include <benchmark/benchmark.h>

// The limiter's single step with the threshold set before every sample.
// The signal peaks at about 1.5, so the limiter works on most peaks.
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
            limiter.setThresh (-0.01);
            limiter.process (left[i], right[i]);
        }
    });
}
BENCHMARK (SimpleLimit_perStereoSample);
