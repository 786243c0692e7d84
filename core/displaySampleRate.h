#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace korvane
{

/** The rate the processor runs at, for the displays and value texts that depend
    on it: the host's rate once it has announced one, before that the 44100 Hz
    the processor is built for. */
inline double displaySampleRate (const juce::AudioProcessor& processor)
{
    const double rate = processor.getSampleRate();
    return rate > 0.0 ? rate : 44100.0;
}

} // namespace korvane
