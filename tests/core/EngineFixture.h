/*
 * Shared helpers for the engine tests build a seeded, prepared processor, apply parameter settings
 * in order, make repeatable stereo input, run it through processBlock block by block and measure
 * the result. A test usually calls makePreparedProcessor, then setNeutral or setEverythingOn, then
 * any overrides through applySettings, and finally render. The measuring helpers only read
 * finished buffers. Seeds for the processor and for the signal generators are fixed, so two
 * renders with the same settings can be compared bit for bit with identical.
 */
#pragma once

#include "ProcessorFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

/** One parameter setting: index, value. */
using parameterSetting = std::pair<int, float>;

/** A processor prepared for a stream, its random generator seeded for repeatable output. */
inline std::unique_ptr<NuvoxAudioProcessor> makePreparedProcessor (double sampleRate = 44100.0, int blockSize = 512,
                                                                   uint64_t seed = 1)
{
    auto processor = makeProcessor();
    /* The seed is set before prepareToPlay in every helper that builds a processor, so processors
       built with the same seed and settings can be compared sample for sample. */
    processor->setRandomSeed (seed);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

inline void applySettings (NuvoxAudioProcessor& processor, const std::vector<parameterSetting>& settings)
{
    /* Settings are applied in vector order, and a later call for the same index overwrites an
       earlier one; this is how overrides applied after setNeutral replace the neutral values. */
    for (const auto& [index, value] : settings)
        processor.setParameter (index, value);
}

/** Settings under which the engine passes its input through unchanged except
    for the limiters' look-ahead: no intensity, unity gains, every switch off,
    the always-running compressor fully dry. */
inline void setNeutral (NuvoxAudioProcessor& processor)
{
    using namespace korvane;
    /* Band switches and gains are reached as offsets from the band-0 parameter, so this relies on
       the band parameters being numbered consecutively from bandLimiterOn0 and bandOutputGain0. */
    for (int k = 0; k < numBands; ++k)
    {
        processor.setParameter (param::bandLimiterOn0 + k, 0.0f);
        processor.setParameter (param::bandOutputGain0 + k, 0.5f);
    }
    /* The block bypasses are set to 1 and the multiband position to 0; the engine tests treat a
       block bypass as off at 0.5 and above. */
    applySettings (processor, { { param::inputGain, 0.25f }, { param::outputGain, 0.25f }, { param::masterIntensity, 0.0f },
                                { param::outputLimiterOn, 0.0f }, { param::modulationOn, 0.0f }, { param::rightDelayOn, 0.0f },
                                { param::stereoSynthOn, 0.0f }, { param::compMix, 0.0f }, { param::compOutput, 0.5f },
                                { param::gateThreshold, 0.0f }, { param::limiterBypass, 1.0f }, { param::ditherBypass, 1.0f },
                                { param::mbBypass, 1.0f }, { param::bassBypass, 1.0f }, { param::mbBeforeSplit, 0.0f } });
}

/** Every stage at work: modulation, stereo synthesis, all band limiters, the
    output limiter and all five finishing blocks. */
inline void setEverythingOn (NuvoxAudioProcessor& processor)
{
    using namespace korvane;
    for (int k = 0; k < numBands; ++k)
        processor.setParameter (param::bandLimiterOn0 + k, 1.0f);
    /* The block bypasses are set to 0, the value at which the engine tests expect each block to
       run. */
    applySettings (processor, { { param::masterIntensity, 1.0f }, { param::outputLimiterOn, 1.0f }, { param::modulationOn, 1.0f },
                                { param::modulationDepth, 0.8f }, { param::stereoSynthOn, 1.0f }, { param::stereoSynthMix, 0.4f },
                                { param::stereoSynthAngle, 0.3f }, { param::rightDelayOn, 1.0f }, { param::limiterBypass, 0.0f },
                                { param::ditherBypass, 0.0f }, { param::mbBypass, 0.0f }, { param::bassBypass, 0.0f },
                                { param::bassMode, 0.2f }, { param::gateThreshold, 0.3f }, { param::internalProgramLetter, 0.3f },
                                { param::internalProgramNumber, 0.5f } });
}

/** A stereo signal with the character of music: sustained tones plus noise. */
inline juce::AudioBuffer<float> musicLike (int numSamples, double sampleRate, float peak = 0.5f, unsigned seed = 7)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    /* The generator is seeded from the argument, so the same seed gives the same buffer on every
       run; noise is drawn left then right for each sample. */
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> noise (-0.25f, 0.25f);
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        /* The tone amplitudes sum to at most 0.75 and the noise adds at most 0.25, so every sample
           stays within ±peak; with peak 0.5 that is ±0.5. */
        const double tones = 0.35 * std::sin (juce::MathConstants<double>::twoPi * 82.4 * t)
                             + 0.25 * std::sin (juce::MathConstants<double>::twoPi * 329.6 * t)
                             + 0.15 * std::sin (juce::MathConstants<double>::twoPi * 1975.5 * t);
        buffer.setSample (0, i, peak * ((float) tones + noise (rng)));
        /* The right channel carries 0.8 of the same tones with its own noise draws, so the
           channels are correlated but not equal. */
        buffer.setSample (1, i, peak * (0.8f * (float) tones + noise (rng)));
    }
    return buffer;
}

/** Runs input through the processor in blocks of blockSize (the last one may be
    shorter) and returns the output. */
inline juce::AudioBuffer<float> render (NuvoxAudioProcessor& processor, const juce::AudioBuffer<float>& input, int blockSize)
{
    /* The output starts as a copy of the input and each block is processed in place through a view
       of it, so 1000 samples at block size 512 go in as blocks of 512 and 488. */
    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        const int count = std::min (blockSize, input.getNumSamples() - start);
        /* This constructor wraps the existing channel pointers from offset start without copying,
           so processBlock writes straight into output. */
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, count);
        processor.processBlock (block, midi);
    }
    return output;
}

/* Returns false at the first NaN or infinity in any channel. */
inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;
    return true;
}

/* Returns 0 when start is at or past the end. */
inline float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start = 0)
{
    float peak = 0.0f;
    for (int i = start; i < buffer.getNumSamples(); ++i)
        peak = std::max (peak, std::abs (buffer.getSample (channel, i)));
    return peak;
}

/** Largest difference between output and input delayed by delay samples, from sample `from` on. */
inline float largestDelayedDifference (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input, int outputChannel,
                                       int inputChannel, int delay, int from)
{
    float largest = 0.0f;
    /* Starting at the larger of from and delay keeps i - delay non-negative: with delay 88 and
       from 0, output sample 88 is compared with input sample 0. The input must have at least as
       many samples as the output. */
    for (int i = std::max (from, delay); i < output.getNumSamples(); ++i)
        largest = std::max (largest, std::abs (output.getSample (outputChannel, i) - input.getSample (inputChannel, i - delay)));
    return largest;
}

/* memcmp compares bit patterns, so +0 and -0 count as different, and NaNs with the same bits count
   as equal. */
inline bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}
