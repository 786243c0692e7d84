#include "dsp/dynamicsBlock.h"

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The compressor working on a signal peaking at about 1.0 with its threshold
// at -16 dB and ratio setting 0.4. Argument 0: the basic path; argument 1: the
// extended path with a ceiling at +7 dB and the gate at -42 dB.
static void dynamicsBlock_perStereoSample (benchmark::State& state)
{
    constexpr std::size_t blockSize = 512;
    constexpr std::size_t blocks = 64;
    const musicLikeSignal signal (blockSize * blocks, 44100.0, 1.0);
    std::vector<float> left (blockSize), right (blockSize);

    dynamicsBlock compressor (44100.0);
    compressor.Init (44100.0);
    compressor.setMyParameter (0, 0.6f);
    compressor.setMyParameter (1, 0.4f);
    if (state.range (0) != 0)
    {
        compressor.setMyParameter (5, 0.9f);
        compressor.setMyParameter (6, 0.3f);
    }

    std::size_t block = 0;
    for (auto _ : state)
    {
        const auto first = signal.left.begin() + static_cast<std::ptrdiff_t> (block * blockSize);
        const auto firstRight = signal.right.begin() + static_cast<std::ptrdiff_t> (block * blockSize);
        block = (block + 1) % blocks;
        std::copy (first, first + blockSize, left.begin());
        std::copy (firstRight, firstRight + blockSize, right.begin());

        compressor.processBlock (left.data(), right.data(), static_cast<int> (blockSize));
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (blockSize));
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (blockSize),
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}
BENCHMARK (dynamicsBlock_perStereoSample)->ArgName ("extended")->Arg (0)->Arg (1);
