#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace korvane::cli
{

/** Where the samples of a WAV (RIFF or RF64) or AIFF file lie, as its chunk
    list says, read before JUCE's reader sees the file. */
struct SampleDataChunk
{
    bool aiff = false;          // an AIFF (or AIFF-C) file; otherwise WAV
    juce::int64 start = 0;      // byte offset of the first frame
    bool lengthUnknown = false; // written as a stream: the size fields were left at 0 or 0xFFFFFFFF
    bool riffSizeZero = false;  // a stream's RIFF size left at 0, which JUCE's reader takes for an empty file
    std::vector<juce::int64> hiddenChunks; // where chunks start that JUCE's reader is not to parse
    std::optional<juce::int64> openedDataSize; // where a stream's 'data' size field lies that JUCE's reader
                                               // must see as left open (0xFFFFFFFF): it would take the
                                               // size for the chunk's length and walk on into the samples
    int channels = 0;           // as the format chunk ('fmt ' or 'COMM') gives it, the largest if there are
                                // several; 0 without one
};

/** Walks the chunks of a WAV or AIFF file the way JUCE's readers do and finds
    its sample data; nullopt for files of other formats. Throws Failure naming
    the file when a chunk other than the sample data runs past the end of the
    file, or the 'LIST' chunk of text tags, which JUCE's reader expands entry by
    entry, is larger than any real one. Lists the chunks to hide from JUCE's
    reader: all but the format, the samples and (WAV) the text tags that
    korvane passes on. Its parsers of the others (markers, loops, comments,
    broadcast and XML chunks) trust counts and sizes from the file, and
    korvane has no use for what they hold. */
std::optional<SampleDataChunk> locateSampleData (const juce::File& file);

} // namespace korvane::cli
