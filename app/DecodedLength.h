#pragma once

#include <juce_core/juce_core.h>

namespace korvane::cli
{

/** Frames of a FLAC file as its decoder finds them, reading to the end: the
    length a damaged or cut-short file really has, whatever its header says.
    -1 when the file cannot be decoded at all. */
juce::int64 decodedFlacFrames (const juce::File& file);

/** The same for an Ogg Vorbis file. */
juce::int64 decodedOggVorbisFrames (const juce::File& file);

} // namespace korvane::cli
