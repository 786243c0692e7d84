// Fuzz target: a host's state chunk given to the processor. Whatever the bytes,
// every restored value lies in 0..1, the window size stays usable, saving,
// restoring and saving again gives the same bytes, and a processed block is finite.

#include "FuzzCheck.h"

#include "core/NuvoxAudioProcessor.h"

#include <cmath>
#include <limits>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 64;

    // Built once per process by the static in LLVMFuzzerTestOneInput. The GUI initialiser is
    // declared first, so it is constructed before the processor and destroyed after it.
    struct Rig
    {
        Rig()
        {
            processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
            processor.prepareToPlay (sampleRate, blockSize);
            processor.setCurrentProgram (8);
            // The baseline is the state after preparing and selecting program 8. Every input
            // restores it first.
            processor.getStateInformation (baseline);
        }

        juce::ScopedJuceInitialiser_GUI juce;
        NuvoxAudioProcessor processor;
        juce::MemoryBlock baseline;
    };

    juce::MemoryBlock saved (NuvoxAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void checkValues (NuvoxAudioProcessor& processor)
    {
        for (int i = 0; i < korvane::numParameters; ++i)
        {
            const float live = processor.getParameter (i);
            FUZZ_CHECK (live >= 0.0f && live <= 1.0f);
            // Each program of the bank is checked as well as the live value, so every parameter is
            // read numPrograms + 1 times.
            for (int p = 0; p < korvane::numPrograms; ++p)
            {
                const float stored = processor.getProgramBank().getValue (p, i);
                FUZZ_CHECK (stored >= 0.0f && stored <= 1.0f);
            }
        }
        // Whatever the chunk held, each side of the window must stay within 100..4096 pixels, and
        // the theme values and limiter law must be finite.
        FUZZ_CHECK (processor.uiWidth.load() >= 100 && processor.uiWidth.load() <= 4096);
        FUZZ_CHECK (processor.uiHeight.load() >= 100 && processor.uiHeight.load() <= 4096);
        FUZZ_CHECK (std::isfinite (processor.uihue.load()) && std::isfinite (processor.uisat.load()) && std::isfinite (processor.uidark.load()));
        FUZZ_CHECK (std::isfinite (processor.getLimiterLaw()));
    }

    void checkBlockIsFinite (NuvoxAudioProcessor& processor)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int i = 0; i < blockSize; ++i)
        {
            // A fixed stereo signal of amplitude 0.5, with a different rate on each channel.
            // processBlock works in place, so each output sample is checked in the same buffer.
            buffer.setSample (0, i, 0.5f * std::sin (0.1f * (float) i));
            buffer.setSample (1, i, 0.5f * std::cos (0.07f * (float) i));
        }
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                FUZZ_CHECK (std::isfinite (buffer.getSample (c, i)));
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Rig rig;
    auto& processor = rig.processor;
    // Restoring the baseline first means an input never starts from the state the previous input
    // left, so a failure reproduces from its input alone.
    processor.setStateInformation (rig.baseline.getData(), (int) rig.baseline.getSize());

    // setStateInformation takes an int size, so a longer input is cut to INT_MAX bytes.
    processor.setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));
    checkValues (processor);

    const auto first = saved (processor);
    processor.setStateInformation (first.getData(), (int) first.getSize());
    // Saving, restoring that save and saving again must give the same bytes.
    FUZZ_CHECK (saved (processor) == first);

    checkBlockIsFinite (processor);
    return 0;
}
