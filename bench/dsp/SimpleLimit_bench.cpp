#include "dsp/SimpleLimit.h"

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The limiter as the processor runs it: the threshold set before every
// sample, the float pair converted to double and back. The signal peaks
// at about 1.5, so the limiter works on most peaks.
static void SimpleLimit_perStereoSample (benchmark::State& state)
{
    constexpr std::size_t blockSize = 512;
    constexpr std::size_t blocks = 64;
    const musicLikeSignal signal (blockSize * blocks, 44100.0, 1.5);
    std::vector<float> left (blockSize), right (blockSize);

    SimpleLimit limiter;
    limiter.setThresh (-0.01);
    limiter.setSampleRate (44100.0);
    limiter.initRuntime();

    std::size_t block = 0;
    for (auto _ : state)
    {
        const std::size_t offset = block * blockSize;
        block = (block + 1) % blocks;
        for (std::size_t i = 0; i < blockSize; ++i)
        {
            double l = signal.left[offset + i];
            double r = signal.right[offset + i];
            limiter.setThresh (-0.01);
            limiter.process (l, r);
            left[i] = static_cast<float> (l);
            right[i] = static_cast<float> (r);
        }
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (blockSize));
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (blockSize),
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}
BENCHMARK (SimpleLimit_perStereoSample);
