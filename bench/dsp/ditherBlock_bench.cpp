#include "dsp/ditherBlock.h"

#include "bench/dsp/stereoBlockBenchmark.h"

#include <benchmark/benchmark.h>

// The dither as the chain runs it: 512-sample blocks at 44.1 kHz, in place,
// reducing to 16 bits. Argument: the dither type (0 off, 1 triangular,
// 2 high-pass triangular, 3 noise shaping), as the panel writes it.
static void ditherBlock_perStereoSample (benchmark::State& state)
{
    constexpr float typeValues[] = { 0.15f, 0.4f, 0.69f, 0.95f };

    randomSource random (1);
    ditherBlock dither (44100.0, random);
    dither.Init (44100.0);
    dither.setMyParameter (0, 0.5f);
    dither.setMyParameter (1, typeValues[state.range (0)]);
    dither.setMyParameter (3, 0.5f);

    runStereoBlockBenchmark (state, 0.8, [&dither] (float* left, float* right, int numSamples)
    {
        dither.processBlock (left, right, numSamples);
    });
}
BENCHMARK (ditherBlock_perStereoSample)->ArgName ("type")->DenseRange (0, 3);
