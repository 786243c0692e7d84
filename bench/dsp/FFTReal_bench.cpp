#include "dsp/FFTReal.h"

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <vector>

// One 512-point transform per iteration, as the spectrum feed runs it once
// every 512 input samples; items are the 512 input samples.
static void FFTReal_512 (benchmark::State& state)
{
    constexpr int length = 512;
    const musicLikeSignal signal (length, 44100.0, 1.0);
    ffft::FFTReal<float> fft (length);
    std::vector<float> spectrum (length);

    for (auto _ : state)
    {
        fft.do_fft (spectrum.data(), signal.left.data());
        benchmark::DoNotOptimize (spectrum.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * length);
    state.counters["ns_per_sample"] =
        benchmark::Counter (length, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (FFTReal_512);
