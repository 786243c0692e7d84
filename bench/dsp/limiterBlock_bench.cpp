#include "dsp/limiterBlock.h"

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The limiter as the chain runs it: 512-sample blocks at 44.1 kHz, in place.
// The signal peaks at about 1.5 (in-phase sums near 3) against a -16 dB
// threshold, so the gain rides on most of the signal. Argument: 0 hard law,
// 1 soft law.
static void limiterBlock_perStereoSample (benchmark::State& state)
{
    constexpr std::size_t blockSize = 512;
    constexpr std::size_t blocks = 64;
    const musicLikeSignal signal (blockSize * blocks, 44100.0, 1.5);
    std::vector<float> left (blockSize), right (blockSize);

    limiterBlock limiter (44100.0);
    limiter.Init (44100.0);
    limiter.setMyParameter (0, 0.6f);
    limiter.setMyParameter (1, 0.5f);
    limiter.setMyParameter (2, 0.25f);
    limiter.setMyParameter (3, 0.5f);
    limiter.setMyParameter (4, state.range (0) == 0 ? 0.4f : 0.8f);

    std::size_t block = 0;
    for (auto _ : state)
    {
        const std::size_t offset = block * blockSize;
        block = (block + 1) % blocks;
        std::copy_n (signal.left.begin() + (std::ptrdiff_t) offset, blockSize, left.begin());
        std::copy_n (signal.right.begin() + (std::ptrdiff_t) offset, blockSize, right.begin());
        limiter.processBlock (left.data(), right.data(), (int) blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (blockSize));
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (blockSize),
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}
BENCHMARK (limiterBlock_perStereoSample)->ArgName ("soft")->Arg (0)->Arg (1);
