#include "dsp/basshouseBlock.h"

#include "bench/dsp/stereoBlockBenchmark.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// The bass enhancer as the processor runs it: each block starts from a copy of the signal as its
// source pair, the 200 Hz band at half amount.
static void basshouseBlock_perStereoSample (benchmark::State& state)
{
    basshouseBlock bass (44100.0);
    bass.mode = 0.1f;
    bass.amount = 0.5f;
    std::vector<float> sourceLeft (benchmarkBlockSize), sourceRight (benchmarkBlockSize);

    runStereoBlockBenchmark (state, 0.5, [&] (float* left, float* right, int numSamples)
    {
        std::copy_n (left, numSamples, sourceLeft.begin());
        std::copy_n (right, numSamples, sourceRight.begin());
        bass.processBlock (left, right, numSamples, sourceLeft.data(), sourceRight.data());
    });
}
BENCHMARK (basshouseBlock_perStereoSample);
