#pragma once

#include "app/SampleDataChunk.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

namespace korvane::cli
{

/** How much of a damaged input korvane takes. */
struct InputOptions
{
    bool acceptTruncated = false;  // read what is there of a file whose data stops short of its header
    bool decodeToFindLength = true; // decode compressed files to the end to find their real length
};

/** An input file that passed every check, ready to be read from the start. */
struct AudioInput
{
    juce::File file;
    std::unique_ptr<juce::AudioFormatReader> reader; // its lengthInSamples: the frames the file really holds
    juce::int64 declaredFrames = 0;                  // the length its header gives
    bool truncated = false;                          // the data stops short of the header (acceptTruncated only)
    std::optional<SampleDataChunk> sampleData;       // WAV and AIFF only

    juce::int64 frames() const { return reader->lengthInSamples; }
};

/** The one way korvane opens an audio file. Checks what the file's header says
    before any of it is trusted: the chunk list of WAV and AIFF files (before
    JUCE parses it), then the channels, sample format and rate the reader
    reports, then the real length against the header's (the file's size for WAV
    and AIFF, a decoding pass for FLAC and Ogg Vorbis). A WAV written as a
    stream is read to the end of its data. Throws Failure naming the file for a
    file that is missing, unreadable, unsupported, impossible or (without
    acceptTruncated) shorter than its header says. */
AudioInput openInput (const juce::File& file, const InputOptions& options = {});

/** Reads `count` frames from frame `start` into the first channels of `buffer`.
    Returns the frames the file gave: fewer when its data ran out early (the
    file shrank while it was read); the rest is silence. Throws Failure naming
    the file when the reader fails. */
int readFrames (AudioInput& input, juce::AudioBuffer<float>& buffer, juce::int64 start, int count);

} // namespace korvane::cli
