#include "dsp/basshouseBlock.h"

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The bass enhancer as the processor runs it: each block starts from a copy of the signal as its
// source pair, the 200 Hz band at half amount.
static void basshouseBlock_perStereoSample (benchmark::State& state)
{
    constexpr std::size_t blockSize = 512;
    constexpr std::size_t blocks = 64;
    const musicLikeSignal signal (blockSize * blocks, 44100.0, 0.5);
    std::vector<float> left (blockSize), right (blockSize), sourceLeft (blockSize), sourceRight (blockSize);

    basshouseBlock bass (44100.0);
    bass.mode = 0.1f;
    bass.amount = 0.5f;

    std::size_t block = 0;
    for (auto _ : state)
    {
        const auto first = signal.left.begin() + static_cast<std::ptrdiff_t> (block * blockSize);
        const auto firstRight = signal.right.begin() + static_cast<std::ptrdiff_t> (block * blockSize);
        block = (block + 1) % blocks;
        std::copy (first, first + blockSize, left.begin());
        std::copy (firstRight, firstRight + blockSize, right.begin());
        std::copy (first, first + blockSize, sourceLeft.begin());
        std::copy (firstRight, firstRight + blockSize, sourceRight.begin());

        bass.processBlock (left.data(), right.data(), static_cast<int> (blockSize), sourceLeft.data(), sourceRight.data());
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (blockSize));
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (blockSize),
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}
BENCHMARK (basshouseBlock_perStereoSample);
