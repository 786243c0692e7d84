#pragma once

// WAV and AIFF files put together byte by byte, for headers no writer would make.

#include <juce_core/juce_core.h>

#include <cmath>
#include <optional>
#include <vector>

/** One chunk: its id, its bytes and, where the header should lie, the size it claims. */
struct Chunk
{
    const char* id;
    juce::MemoryBlock body;
    std::optional<juce::uint32> claimedSize = {};
};

/** A RIFF (WAV) or FORM (AIFF) file of these chunks; sizes are little-endian
    for RIFF, big-endian for FORM. */
inline juce::MemoryBlock containerFile (const char* container, const char* kind, const std::vector<Chunk>& chunks,
                                        std::optional<juce::uint32> claimedSize = {})
{
    const bool bigEndian = juce::String (container) == "FORM";
    auto writeSize = [bigEndian] (juce::MemoryOutputStream& out, juce::uint32 size)
    { bigEndian ? out.writeIntBigEndian ((int) size) : out.writeInt ((int) size); };

    juce::MemoryOutputStream body;
    body.write (kind, 4);
    for (const auto& chunk : chunks)
    {
        body.write (chunk.id, 4);
        writeSize (body, chunk.claimedSize.value_or ((juce::uint32) chunk.body.getSize()));
        body << chunk.body;
        if (chunk.body.getSize() % 2 != 0)
            body.writeByte (0);
    }

    juce::MemoryOutputStream file;
    file.write (container, 4);
    writeSize (file, claimedSize.value_or ((juce::uint32) body.getDataSize()));
    file << body.getMemoryBlock();
    return file.getMemoryBlock();
}

/** A WAV 'fmt ' chunk for integer PCM (format 1) or float (format 3). */
inline Chunk wavFormat (int channels, juce::uint32 rate, int bits, int format = 1)
{
    juce::MemoryOutputStream out;
    out.writeShort ((short) format);
    out.writeShort ((short) channels);
    out.writeInt ((int) rate);
    out.writeInt ((int) (rate * (juce::uint32) (channels * bits / 8)));
    out.writeShort ((short) (channels * bits / 8));
    out.writeShort ((short) bits);
    return { "fmt ", out.getMemoryBlock() };
}

/** 16-bit samples of a quiet ramp, in either byte order. */
inline juce::MemoryBlock pcm16 (int frames, int channels, bool bigEndian = false)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < frames * channels; ++i)
        bigEndian ? out.writeShortBigEndian ((short) (i % 2000)) : out.writeShort ((short) (i % 2000));
    return out.getMemoryBlock();
}

/** An AIFF 'COMM' chunk; the rate as an 80-bit extended float. */
inline Chunk aiffCommon (int channels, juce::uint32 frames, int bits, juce::uint32 rate)
{
    juce::MemoryOutputStream out;
    out.writeShortBigEndian ((short) channels);
    out.writeIntBigEndian ((int) frames);
    out.writeShortBigEndian ((short) bits);
    const int exponent = (int) std::floor (std::log2 ((double) rate));
    out.writeShortBigEndian ((short) (16383 + exponent));
    out.writeInt64BigEndian ((juce::int64) ((juce::uint64) rate << (63 - exponent)));
    return { "COMM", out.getMemoryBlock() };
}

/** An AIFF 'SSND' chunk around these samples. */
inline Chunk aiffSound (const juce::MemoryBlock& samples)
{
    juce::MemoryOutputStream out;
    out.writeIntBigEndian (0); // offset
    out.writeIntBigEndian (0); // block size
    out << samples;
    return { "SSND", out.getMemoryBlock() };
}
