#pragma once

#include "app/SampleDataChunk.h"

#include <array>
#include <memory>
#include <vector>

namespace korvane::cli
{

/** A WAV or AIFF file as korvane lets JUCE's reader see it. In a WAV file,
    size fields that a streaming writer left at 0 show as left open
    (0xFFFFFFFF): the RIFF size, which the reader would take for an empty file,
    and the 'data' size, which it would take for the chunk's length and walk
    on into the samples as if they were chunks. The chunks listed to be hidden
    show as 'JUNK', which the reader skips. Every other byte is the file's own. */
class MaskedChunkStream : public juce::InputStream
{
public:
    MaskedChunkStream (std::unique_ptr<juce::InputStream> file, const SampleDataChunk& layout);

    /** Whether a file needs masking at all. */
    static bool isNeeded (const SampleDataChunk& layout);

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 position) override { return source->setPosition (position); }
    int read (void* destination, int maxBytes) override;

private:
    struct Patch
    {
        juce::int64 offset;
        std::array<char, 4> bytes;
    };

    std::unique_ptr<juce::InputStream> source;
    std::vector<Patch> patches;
};

} // namespace korvane::cli
