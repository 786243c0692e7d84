// The stages of the band path one at a time, as the processor runs them on a
// 512-sample stereo block at 44.1 kHz of a music-like signal. The realtime
// counter is the real-time factor of the stage alone.

#include "core/BandLevels.h"
#include "core/BandSplit.h"
#include "core/BandStage.h"
#include "core/FactoryPrograms.h"
#include "core/OutputStage.h"
#include "core/SpectrumFeed.h"
#include "core/StereoSynthesis.h"

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace
{
    using namespace korvane;

    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    // Sixty-four blocks of 512 are cycled, so every run reuses the same 32768 samples.
    constexpr int signalBlocks = 64;

    const musicLikeSignal& signal()
    {
        // Built once on first use and then shared by every benchmark in the file.
        static const musicLikeSignal music ((std::size_t) (blockSize * signalBlocks), sampleRate, 0.5);
        return music;
    }

    /** Runs stage (left, right) on consecutive blocks of the signal, copied in untimed. */
    template <typename Stage>
    void runBlocks (benchmark::State& state, Stage&& stage)
    {
        std::vector<float> left (blockSize), right (blockSize);
        int block = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            // Stages work in place, so each block is copied in fresh, and the copy is kept out of
            // the timing.
            std::copy_n (signal().left.data() + block * blockSize, blockSize, left.data());
            std::copy_n (signal().right.data() + block * blockSize, blockSize, right.data());
            // Wraps after the last block, back to the start of the signal.
            block = (block + 1) % signalBlocks;
            state.ResumeTiming();

            stage (left.data(), right.data());
            benchmark::DoNotOptimize (left.data());
            benchmark::ClobberMemory();
        }
        // Each iteration stands for 512 / 44100 s of audio, so this rate counter reads as seconds
        // of audio per second of run time.
        state.counters["realtime"] = benchmark::Counter (blockSize / sampleRate, benchmark::Counter::kIsIterationInvariantRate);
    }

    processorSettings programZero (bool limitersOn, bool modulationOn)
    {
        // Starts from factory program 0, then overrides intensity, the modulation switch and
        // depth, and optionally every band limiter switch.
        auto values = factoryPrograms()[0].values;
        values[param::masterIntensity] = 1.0f;
        values[param::modulationOn] = modulationOn ? 1.0f : 0.0f;
        values[param::modulationDepth] = 0.5f;
        if (limitersOn)
            for (int k = 0; k < numBands; ++k)
                values[(std::size_t) (param::bandLimiterOn0 + k)] = 1.0f;
        // Built once, before timing starts, so each benchmark measures only the stage's
        // processing.
        processorSettings settings;
        settings.take (values);
        return settings;
    }

    /** The band stage on the bands of the split signal (the split untimed). */
    void bandStageWith (benchmark::State& state, const processorSettings& settings)
    {
        randomSource random (1);
        bandMeter<double> gain;
        bandMeter<bool> clip;
        bandStage stage (random, gain, clip);
        stage.prepare (sampleRate, blockSize);
        bandSplit split;
        split.prepare (sampleRate, blockSize);
        runBlocks (state, [&] (float* left, float* right)
        {
            // The split fills the band buffers the stage reads, so it has to run for every block,
            // but outside the timing.
            state.PauseTiming();
            split.split (left, right, blockSize);
            state.ResumeTiming();
            // The stage reads the split bands and writes its result back into the block.
            stage.process (split.bandLeft, split.bandRight, blockSize, settings, left, right);
        });
    }
}

static void Stage_split (benchmark::State& state)
{
    bandSplit split;
    split.prepare (sampleRate, blockSize);
    runBlocks (state, [&] (float* left, float* right) { split.split (left, right, blockSize); });
}
BENCHMARK (Stage_split);

static void Stage_bandLevels (benchmark::State& state)
{
    bandSplit split;
    split.prepare (sampleRate, blockSize);
    // Split once, outside the loop: the measurement reads the same band buffers on every iteration
    // and ignores the block passed in.
    split.split (signal().left.data(), signal().right.data(), blockSize);
    bandMeter<double> power;
    bandLevels levels (power);
    runBlocks (state, [&] (float*, float*) { levels.measure (split.bandLeft, blockSize); });
}
BENCHMARK (Stage_bandLevels);

static void Stage_spectrumFeed (benchmark::State& state)
{
    spectrumData output;
    spectrumFeed feed (output);
    feed.prepare();
    // Only the left channel is fed to the spectrum.
    runBlocks (state, [&] (float* left, float*) { feed.feed (left, blockSize); });
}
BENCHMARK (Stage_spectrumFeed);

static void Stage_stereoSynthesis (benchmark::State& state)
{
    stereoSynthesis synthesis;
    synthesis.prepare (sampleRate, blockSize);
    runBlocks (state, [&] (float* left, float* right) { synthesis.process (left, right, blockSize, true, 0.5f, 0.3f); });
}
BENCHMARK (Stage_stereoSynthesis);

// Program 0 with the master intensity at 1: the band limiters off, no modulation.
static void Stage_bands_program0 (benchmark::State& state)
{
    bandStageWith (state, programZero (false, false));
}
BENCHMARK (Stage_bands_program0);

static void Stage_bands_modulation (benchmark::State& state)
{
    bandStageWith (state, programZero (false, true));
}
BENCHMARK (Stage_bands_modulation);

static void Stage_bands_limitersOn (benchmark::State& state)
{
    bandStageWith (state, programZero (true, false));
}
BENCHMARK (Stage_bands_limitersOn);

static void Stage_bands_everythingOn (benchmark::State& state)
{
    bandStageWith (state, programZero (true, true));
}
BENCHMARK (Stage_bands_everythingOn);

static void Stage_output (benchmark::State& state)
{
    // Runs once with the output limiter off (argument 0) and once with it on (argument 1).
    const bool limiterOn = state.range (0) != 0;
    outputStage output;
    output.prepare (sampleRate);
    runBlocks (state, [&] (float* left, float* right) { output.process (left, right, blockSize, limiterOn, 0.25f, true); });
}
BENCHMARK (Stage_output)->ArgName ("limiterOn")->Arg (0)->Arg (1);
