// The whole processBlock as a host drives it: stereo, 44.1 kHz, 512-sample
// blocks of a music-like signal. The realtime counter is the real-time factor:
// seconds of audio processed per second of CPU time.

#include "core/NuvoxAudioProcessor.h"

#include "bench/dsp/musicLikeSignal.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    constexpr int signalBlocks = 64;

    using setting = std::pair<int, float>;

    /** Modulation, stereo synthesis, every band limiter, the output limiter and all five finishing blocks. */
    std::vector<setting> everythingOn()
    {
        namespace param = korvane::param;
        std::vector<setting> settings { { param::masterIntensity, 1.0f }, { param::outputLimiterOn, 1.0f },
                                        { param::modulationOn, 1.0f }, { param::modulationDepth, 0.5f },
                                        { param::stereoSynthOn, 1.0f }, { param::stereoSynthMix, 0.3f },
                                        { param::limiterBypass, 0.0f }, { param::ditherBypass, 0.0f },
                                        { param::mbBypass, 0.0f }, { param::bassBypass, 0.0f } };
        for (int k = 0; k < korvane::numBands; ++k)
            settings.emplace_back (param::bandLimiterOn0 + k, 1.0f);
        return settings;
    }

    std::unique_ptr<NuvoxAudioProcessor> makeProcessor (const std::vector<setting>& settings)
    {
        juce::MessageManager::getInstance(); // the processor posts change messages
        auto processor = std::make_unique<NuvoxAudioProcessor>();
        processor->setRandomSeed (1);
        processor->prepareToPlay (sampleRate, blockSize);
        for (const auto& [index, value] : settings)
            processor->setParameter (index, value);
        return processor;
    }

    /** Processes consecutive blocks of the signal (of samplesPerBlock samples);
        beforeBlock runs untimed before each. */
    template <typename BeforeBlock>
    void runBlocks (benchmark::State& state, NuvoxAudioProcessor& processor, BeforeBlock&& beforeBlock, int samplesPerBlock = blockSize)
    {
        const musicLikeSignal signal ((std::size_t) (blockSize * signalBlocks), sampleRate, 0.5);
        juce::AudioBuffer<float> buffer (2, samplesPerBlock);
        buffer.clear();
        juce::MidiBuffer midi;

        // Take the settings up before measuring.
        for (int b = 0; b < signalBlocks; ++b)
            processor.processBlock (buffer, midi);

        int block = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            beforeBlock();
            buffer.copyFrom (0, 0, signal.left.data() + block * blockSize, samplesPerBlock);
            buffer.copyFrom (1, 0, signal.right.data() + block * blockSize, samplesPerBlock);
            block = (block + 1) % signalBlocks;
            state.ResumeTiming();

            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            benchmark::ClobberMemory();
        }

        state.counters["realtime"] = benchmark::Counter (samplesPerBlock / sampleRate, benchmark::Counter::kIsIterationInvariantRate);
        state.counters["us_per_block"] = benchmark::Counter (1.0e-6, benchmark::Counter::kIsIterationInvariantRate
                                                                         | benchmark::Counter::kInvert);
    }
}

// (a) factory program 0 ("General 1"): only the single-band compressor runs after the bands.
static void Processor_factoryProgram0 (benchmark::State& state)
{
    auto processor = makeProcessor ({});
    runBlocks (state, *processor, [] {});
}
BENCHMARK (Processor_factoryProgram0);

// (b) everything on.
static void Processor_everythingOn (benchmark::State& state)
{
    auto processor = makeProcessor (everythingOn());
    runBlocks (state, *processor, [] {});
}
BENCHMARK (Processor_everythingOn);

// A block right after a parameter change, from program 0: none (change 0),
// one panel parameter (change 1), or every parameter that lies strictly
// between 0 and 1 (change 2: each moved by 0.01, the switches
// left as they are), so that every block takes all its settings again. With
// blocks of one sample (second argument) the time is mostly that of taking
// the change up.
static void Processor_afterParameterChange (benchmark::State& state)
{
    auto processor = makeProcessor ({});
    const auto change = state.range (0);
    std::vector<float> values[2];
    for (int i = 0; i < korvane::numParameters; ++i)
    {
        values[0].push_back (processor->getParameter (i));
        const float value = processor->getParameter (i);
        values[1].push_back (value > 0.0f && value < 1.0f ? value - 0.01f : value);
    }

    int flip = 0;
    runBlocks (state, *processor, [&]
    {
        flip ^= 1;
        if (change == 1)
            processor->setParameter (korvane::param::compThreshold, values[(std::size_t) flip][korvane::param::compThreshold]);
        else if (change == 2)
            for (int i = 0; i < korvane::numParameters; ++i)
                processor->setParameter (i, values[(std::size_t) flip][(std::size_t) i]);
    }, (int) state.range (1));
}
BENCHMARK (Processor_afterParameterChange)->ArgNames ({ "change", "samples" })->ArgsProduct ({ { 0, 1, 2 }, { 512, 1 } });
