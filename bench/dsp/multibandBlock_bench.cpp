#include "dsp/multibandBlock.h"

#include "bench/dsp/stereoBlockBenchmark.h"

#include <benchmark/benchmark.h>

// The three-band compressor with its default settings (all bands on the mid
// component, low and high bands pressed hard) on a signal peaking at about 1.0.
static void multibandBlock_perStereoSample (benchmark::State& state)
{
    multibandBlock multiband (44100.0);
    multiband.Init (44100.0);

    runStereoBlockBenchmark (state, 1.0, [&multiband] (float* left, float* right, int numSamples)
    {
        multiband.processBlock (left, right, numSamples);
    });
}
BENCHMARK (multibandBlock_perStereoSample);
