#include "dsp/multibandBlock.h"

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The three-band compressor with its default settings (all bands on the mid
// component, low and high bands pressed hard) on a signal peaking at about 1.0.
static void multibandBlock_perStereoSample (benchmark::State& state)
{
    constexpr std::size_t blockSize = 512;
    constexpr std::size_t blocks = 64;
    const musicLikeSignal signal (blockSize * blocks, 44100.0, 1.0);
    std::vector<float> left (blockSize), right (blockSize);

    multibandBlock multiband (44100.0);
    multiband.Init (44100.0);

    std::size_t block = 0;
    for (auto _ : state)
    {
        const auto first = signal.left.begin() + static_cast<std::ptrdiff_t> (block * blockSize);
        const auto firstRight = signal.right.begin() + static_cast<std::ptrdiff_t> (block * blockSize);
        block = (block + 1) % blocks;
        std::copy (first, first + blockSize, left.begin());
        std::copy (firstRight, firstRight + blockSize, right.begin());

        multiband.processBlock (left.data(), right.data(), static_cast<int> (blockSize));
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (blockSize));
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (blockSize),
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}
BENCHMARK (multibandBlock_perStereoSample);
