#pragma once

#include <juce_core/juce_core.h>

namespace korvane::cli
{

/** JUCE's WAV writer labels every 32-bit file as IEEE float, although its
    write (const int**) stores the 32-bit integers it is given unchanged. After
    such a file is complete, this changes the label to integer PCM: the format
    tag of the plain header, or the sub-format of an RF64 file's extensible
    header, both 80 bytes into the file as that writer lays it out. Throws
    Failure when the file does not have that layout. */
void labelWavAsInteger (const juce::File& file);

} // namespace korvane::cli
