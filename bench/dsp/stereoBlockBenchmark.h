#pragma once

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Samples per processed block.
constexpr std::size_t benchmarkBlockSize = 512;

// Runs a stereo block processor the way the chain drives it: 512-sample blocks
// at 44.1 kHz, each a fresh slice of a music-like signal peaking at about
// `peak`, copied into the left and right buffers and handed to
// process (left, right, numSamples) to work on in place. Items are stereo
// samples; the ns_per_sample counter gives the cost of one.
template <typename Process>
void runStereoBlockBenchmark (benchmark::State& state, double peak, Process&& process)
{
    constexpr std::size_t blocks = 64;
    const musicLikeSignal signal (benchmarkBlockSize * blocks, 44100.0, peak);
    std::vector<float> left (benchmarkBlockSize), right (benchmarkBlockSize);

    std::size_t block = 0;
    for (auto _ : state)
    {
        const auto offset = static_cast<std::ptrdiff_t> (block * benchmarkBlockSize);
        block = (block + 1) % blocks;
        std::copy_n (signal.left.begin() + offset, benchmarkBlockSize, left.begin());
        std::copy_n (signal.right.begin() + offset, benchmarkBlockSize, right.begin());

        process (left.data(), right.data(), static_cast<int> (benchmarkBlockSize));
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (benchmarkBlockSize));
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (benchmarkBlockSize),
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}
