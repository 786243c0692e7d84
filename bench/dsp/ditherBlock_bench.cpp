#include "dsp/ditherBlock.h"

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The dither as the chain runs it: 512-sample blocks at 44.1 kHz, in place,
// reducing to 16 bits. Argument: the dither type (0 off, 1 triangular,
// 2 high-pass triangular, 3 noise shaping), as the panel writes it.
static void ditherBlock_perStereoSample (benchmark::State& state)
{
    constexpr std::size_t blockSize = 512;
    constexpr std::size_t blocks = 64;
    constexpr float typeValues[] = { 0.15f, 0.4f, 0.69f, 0.95f };
    const musicLikeSignal signal (blockSize * blocks, 44100.0, 0.8);
    std::vector<float> left (blockSize), right (blockSize);

    randomSource random (1);
    ditherBlock dither (44100.0, random);
    dither.Init (44100.0);
    dither.setMyParameter (0, 0.5f);
    dither.setMyParameter (1, typeValues[state.range (0)]);
    dither.setMyParameter (3, 0.5f);

    std::size_t block = 0;
    for (auto _ : state)
    {
        const std::size_t offset = block * blockSize;
        block = (block + 1) % blocks;
        std::copy_n (signal.left.begin() + (std::ptrdiff_t) offset, blockSize, left.begin());
        std::copy_n (signal.right.begin() + (std::ptrdiff_t) offset, blockSize, right.begin());
        dither.processBlock (left.data(), right.data(), (int) blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (blockSize));
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (blockSize),
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}
BENCHMARK (ditherBlock_perStereoSample)->ArgName ("type")->DenseRange (0, 3);
