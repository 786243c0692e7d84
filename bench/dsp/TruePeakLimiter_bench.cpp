#include "dsp/TruePeakLimiter.h"

#include "bench/dsp/stereoBlockBenchmark.h"

#include <benchmark/benchmark.h>

// The true-peak limiter as the command line runs it after a loudness gain:
// a ceiling of -1 dBTP on a signal peaking at about 1.5, so it works on most
// peaks. Argument: the sample rate (4x oversampled detection below 96 kHz,
// 2x below 192 kHz).
static void TruePeakLimiter_perStereoSample (benchmark::State& state)
{
    TruePeakLimiter limiter;
    limiter.prepare (static_cast<double> (state.range (0)), 2);
    limiter.setCeiling (-1.0);

    runStereoBlockBenchmark (state, 1.5, [&limiter] (float* left, float* right, int numSamples)
    {
        float* channels[] = { left, right };
        limiter.process (channels, numSamples);
    });
}
BENCHMARK (TruePeakLimiter_perStereoSample)->Arg (44100)->Arg (96000);
