// The audio path of the processor: preparation and the block loop.

#include "core/NuvoxAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
    // Input samples are held within +-maxInputLevel (+120 dB) before the input
    // gain, so that no filter of the split can overflow to infinity.
    constexpr float maxInputLevel = 1.0e6f;

    /** Input gain. A sample that is not finite counts as silence, so one bad
        buffer from upstream cannot leave the filters and limiters stuck. */
    void conditionInput (float* channel, int numSamples, float gain)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = channel[i];
            channel[i] = std::isfinite (x) ? std::clamp (x, -maxInputLevel, maxInputLevel) * gain : 0.0f;
        }
    }
}

void NuvoxAudioProcessor::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    const double rate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    const int blockSize = std::max (1, samplesPerBlock);
    // Hosts set these before preparing; a caller that prepares directly gets them too,
    // so the displays read the rate the processor really runs at.
    setRateAndBufferSizeDetails (rate, blockSize);
    prepareStages (rate, blockSize);
}

void NuvoxAudioProcessor::prepareStages (double newSampleRate, int newMaxBlockSize)
{
    sampleRate = newSampleRate;
    maxBlockSize = newMaxBlockSize;

    levels.prepare();
    spectrum.prepare();
    bands.prepare (sampleRate, maxBlockSize);
    synthesis.prepare (sampleRate, maxBlockSize);
    monoRight.assign ((std::size_t) maxBlockSize, 0.0f);
    bypassLeft.assign ((std::size_t) maxBlockSize, 0.0f);
    bypassRight.assign ((std::size_t) maxBlockSize, 0.0f);

    bandProcessing.prepare (sampleRate, maxBlockSize);
    output.prepare (sampleRate);

    chain.prepare (sampleRate, maxBlockSize);

    // The band limiters and the output limiter each delay the signal by their look-ahead.
    const int latency = (int) (bandProcessing.getLatency() + output.getLatency());
    setLatencySamples (latency);
    bypass.prepare (latency);
}

void NuvoxAudioProcessor::takeParameterChanges()
{
    const uint32_t generation = parameterGeneration.load (std::memory_order_acquire);
    if (! settingsTaken || generation != takenGeneration)
    {
        std::array<float, korvane::numParameters> values;
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = liveParameters[i].load (std::memory_order_relaxed);

        settings.take (values);
        chain.applyParameters (settings);
        takenGeneration = generation;
        settingsTaken = true;
    }

    chain.applyLimiterLaw (limiterLaw.load (std::memory_order_relaxed));
}

NuvoxAudioProcessor::blockChannels NuvoxAudioProcessor::channelsOf (juce::AudioBuffer<float>& buffer) const
{
    const int numChannels = buffer.getNumChannels();
    return { buffer.getWritePointer (0), numChannels > 1 ? buffer.getWritePointer (1) : nullptr,
             getTotalNumInputChannels() < 2 || numChannels < 2, buffer.getNumSamples() };
}

void NuvoxAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    if (! processingEnabled.load (std::memory_order_relaxed))
    {
        processBlockBypassed (buffer, midi);
        return;
    }
    if (buffer.getNumChannels() == 0)
        return;

    const auto block = channelsOf (buffer);
    // The bypass line hears the input too, so that switching off continues in time.
    bypass.remember (block.left, block.monoInput ? block.left : block.right, block.numSamples);
    runEngine (block.left, block.right, block.monoInput, block.numSamples);
}

void NuvoxAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (buffer.getNumChannels() == 0)
        return;

    // The engine keeps running on a copy of the input, so that switching back
    // on continues in time with every stage's state current.
    const auto block = channelsOf (buffer);
    for (int start = 0; start < block.numSamples; start += maxBlockSize)
    {
        const int count = std::min (maxBlockSize, block.numSamples - start);
        std::copy (block.left + start, block.left + start + count, bypassLeft.data());
        if (block.right != nullptr && ! block.monoInput)
            std::copy (block.right + start, block.right + start + count, bypassRight.data());
        runEngine (bypassLeft.data(), block.right != nullptr ? bypassRight.data() : nullptr, block.monoInput, count);
    }

    bypass.pass (block.left, block.right, block.monoInput, block.numSamples);
}

void NuvoxAudioProcessor::runEngine (float* channel0, float* channel1, bool monoInput, int numSamples)
{
    juce::ScopedNoDenormals noDenormals;
    takeParameterChanges();

    // A host that passes more samples than it announced gets them processed
    // in pieces of the announced size.
    for (int start = 0; start < numSamples; start += maxBlockSize)
        processChunk (channel0 + start, channel1 != nullptr ? channel1 + start : nullptr, monoInput,
                      std::min (maxBlockSize, numSamples - start));
}

void NuvoxAudioProcessor::processChunk (float* channel0, float* channel1, bool monoInput, int numSamples)
{
    namespace param = korvane::param;

    const float inputGain = 4 * settings[param::inputGain];
    conditionInput (channel0, numSamples, inputGain);
    if (! monoInput)
        conditionInput (channel1, numSamples, inputGain);

    // The working channels: in place, or for a mono input the input channel
    // and a copy of it that takes the right output of the bands.
    float* left = channel0;
    float* right = channel1;
    if (monoInput)
    {
        right = monoRight.data();
        std::copy (left, left + numSamples, right);
    }
    float* chainRight = monoInput ? left : right;

    chain.runBeforeSplit (settings, left, chainRight, numSamples);
    if (settings.synthEnabled)
        synthesis.process (left, right, numSamples, true, settings.synthAngle, settings.synthMix);

    // The bands take the input channels; a mono input's synthesised right
    // channel is not part of them. While synthesis is off its split advances
    // alongside the bands' on the same left channel.
    bands.split (left, chainRight, numSamples, settings.synthEnabled ? nullptr : &synthesis.parts());
    spectrum.feed (left, numSamples);
    levels.measure (bands.bandLeft, numSamples);

    bandProcessing.process (bands.bandLeft, bands.bandRight, numSamples, settings, left, right);
    output.process (left, right, numSamples, settings[param::outputLimiterOn] != 0.0f, settings[param::outputGain],
                    settings.delayRightEnabled);
    if (monoInput && channel1 != nullptr)
        std::copy (right, right + numSamples, channel1);

    // After the bands the signal is stereo whatever came in: the finishing
    // blocks work on both outputs (left twice only when there is no right output).
    chain.runAfterBands (settings, left, channel1 != nullptr ? channel1 : left, numSamples);
}
