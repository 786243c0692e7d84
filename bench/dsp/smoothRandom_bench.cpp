#include "dsp/smoothRandom.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// One modulation source as the processor drives it: one call per sample,
// segments of 64 plus up to 511 calls. Counted per call.
static void smoothRandom_perCall (benchmark::State& state)
{
    constexpr int callsPerIteration = 512;
    randomSource random (1);
    smoothRandom source (random);

    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < callsPerIteration; ++i)
            sum += source.process();
        benchmark::DoNotOptimize (sum);
    }

    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (callsPerIteration));
    state.counters["ns_per_call"] = benchmark::Counter (static_cast<double> (callsPerIteration),
                                                        benchmark::Counter::kIsIterationInvariantRate
                                                            | benchmark::Counter::kInvert);
}
BENCHMARK (smoothRandom_perCall);
