#include "dsp/dynamicsBlock.h"

#include "bench/dsp/stereoBlockBenchmark.h"

#include <benchmark/benchmark.h>

// The compressor working on a signal peaking at about 1.0 with its threshold
// at -16 dB and ratio setting 0.4. Argument 0: the basic path; argument 1: the
// extended path with a ceiling at +7 dB and the gate at -42 dB.
static void dynamicsBlock_perStereoSample (benchmark::State& state)
{
    dynamicsBlock compressor (44100.0);
    compressor.Init (44100.0);
    compressor.setMyParameter (dynamicsBlock::threshold, 0.6f);
    compressor.setMyParameter (dynamicsBlock::ratio, 0.4f);
    if (state.range (0) != 0)
    {
        compressor.setMyParameter (dynamicsBlock::ceiling, 0.9f);
        compressor.setMyParameter (dynamicsBlock::gateThreshold, 0.3f);
    }

    runStereoBlockBenchmark (state, 1.0, [&compressor] (float* left, float* right, int numSamples)
    {
        compressor.processBlock (left, right, numSamples);
    });
}
BENCHMARK (dynamicsBlock_perStereoSample)->ArgName ("extended")->Arg (0)->Arg (1);
