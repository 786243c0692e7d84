#include "dsp/limiterBlock.h"

#include "bench/dsp/stereoBlockBenchmark.h"

#include <benchmark/benchmark.h>

// The limiter as the chain runs it: 512-sample blocks at 44.1 kHz, in place.
// The signal peaks at about 1.5 (in-phase sums near 3) against a -16 dB
// threshold, so the gain rides on most of the signal. Argument: 0 hard law,
// 1 soft law.
static void limiterBlock_perStereoSample (benchmark::State& state)
{
    limiterBlock limiter (44100.0);
    limiter.Init (44100.0);
    limiter.setMyParameter (0, 0.6f);
    limiter.setMyParameter (1, 0.5f);
    limiter.setMyParameter (2, 0.25f);
    limiter.setMyParameter (3, 0.5f);
    limiter.setMyParameter (4, state.range (0) == 0 ? 0.4f : 0.8f);

    runStereoBlockBenchmark (state, 1.5, [&limiter] (float* left, float* right, int numSamples)
    {
        limiter.processBlock (left, right, numSamples);
    });
}
BENCHMARK (limiterBlock_perStereoSample)->ArgName ("soft")->Arg (0)->Arg (1);
