#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace korvane::cli
{

/** Reads a saved state: either the binary chunk a host stores or the
    "MYPLUGINSETTINGS" XML as text. Returns it as a binary chunk for
    setStateInformation. Throws Failure naming the file when it cannot be read,
    does not parse or is not a KORVANE state. */
juce::MemoryBlock loadStateFile (const juce::File& file);

/** Writes the processor's state: as XML text when the file name ends in ".xml",
    otherwise as the binary chunk. Throws Failure when the file cannot be written. */
void saveStateFile (juce::AudioProcessor& processor, const juce::File& file);

} // namespace korvane::cli
