#include "app/SampleDataChunk.h"

#include "app/Errors.h"

#include <algorithm>
#include <array>
#include <string>

namespace korvane::cli
{

namespace
{
    /** JUCE's WAV reader turns every tag of a 'LIST' chunk into an entry of
        its metadata. Real ones hold a few kilobytes. */
    constexpr juce::int64 largestTagChunk = 1 << 20;

    constexpr juce::uint32 sizeLeftOpen = 0xffffffff;

    using ChunkId = std::array<char, 4>;

    bool is (const ChunkId& id, const char* name)
    {
        return std::equal (id.begin(), id.end(), name);
    }

    /** Reads chunk headers in a RIFF (little-endian) or AIFF (big-endian) file. */
    struct ChunkStream
    {
        juce::InputStream& in;
        bool bigEndian = false;

        ChunkId id()
        {
            ChunkId id {};
            in.read (id.data(), (int) id.size());
            return id;
        }

        juce::uint32 size() { return (juce::uint32) (bigEndian ? in.readIntBigEndian() : in.readInt()); }
    };

    [[noreturn]] void damaged (const juce::File& file, const std::string& what)
    {
        throw Failure ("input " + quoted (file) + " is damaged: " + what);
    }

    std::string named (const ChunkId& id)
    {
        return "'" + std::string (id.begin(), id.end()) + "' chunk";
    }

    /** Checks a chunk that is not the sample data: it lies inside the file. */
    void checkChunk (const juce::File& file, const ChunkId& id, juce::int64 position, juce::uint32 size, juce::int64 fileSize)
    {
        const auto body = position + 8;
        if (body + (juce::int64) size > fileSize)
            damaged (file, "its " + named (id) + " at byte " + std::to_string (position) + " claims " + std::to_string (size)
                               + " bytes, but the file ends " + std::to_string (fileSize - body) + " bytes after its header");
    }

    /** The text tags korvane passes on: a WAV 'LIST' chunk of kind 'INFO'. */
    bool holdsTags (const ChunkId& id, juce::uint32 size, juce::InputStream& body)
    {
        if (! is (id, "LIST") || size < 4)
            return false;
        ChunkId kind {};
        body.read (kind.data(), (int) kind.size());
        return is (kind, "INFO") || is (kind, "info");
    }
}

std::optional<SampleDataChunk> locateSampleData (const juce::File& file)
{
    juce::FileInputStream raw (file);
    if (raw.failedToOpen())
        return std::nullopt;
    const auto fileSize = raw.getTotalLength();
    juce::BufferedInputStream buffered (raw, 4096);

    ChunkStream chunks { buffered };
    const auto container = chunks.id();
    chunks.bigEndian = is (container, "FORM");
    const bool rf64 = is (container, "RF64");
    const auto containerSize = chunks.size();
    const auto kind = chunks.id();

    const bool wav = (is (container, "RIFF") || rf64) && is (kind, "WAVE");
    const bool aiff = chunks.bigEndian && (is (kind, "AIFF") || is (kind, "AIFC"));
    if (! wav && ! aiff)
        return std::nullopt;

    // Where JUCE's reader stops walking: the container's own size.
    juce::int64 walkEnd = aiff ? 8 + (juce::int64) (juce::int32) containerSize : 8 + (juce::int64) containerSize;
    juce::int64 position = 12;
    juce::int64 rf64DataSize = 0;
    if (rf64)
    {
        const auto id = chunks.id();
        const auto size = chunks.size();
        if (! is (id, "ds64") || size < 28)
            return std::nullopt; // JUCE's reader refuses it
        const auto riffSize = buffered.readInt64();
        walkEnd = riffSize >= 0 && riffSize <= fileSize ? 8 + riffSize : fileSize;
        rf64DataSize = buffered.readInt64();
        position = 20 + (juce::int64) size + (size & 1);
    }
    const bool containerLeftOpen = containerSize == 0 || containerSize == sizeLeftOpen;
    if (wav && ! rf64 && containerSize == 0)
        walkEnd = fileSize;

    std::optional<SampleDataChunk> data;
    std::vector<juce::int64> hiddenChunks;
    int channels = 0;
    while (position < walkEnd && position + 8 <= fileSize)
    {
        buffered.setPosition (position);
        const auto id = chunks.id();
        const auto size = chunks.size();
        const auto body = position + 8;

        if (wav && is (id, "data"))
        {
            const auto bytes = rf64 && rf64DataSize > 0 ? rf64DataSize : (juce::int64) size;
            const bool leftOpen = rf64 ? rf64DataSize <= 0 : size == sizeLeftOpen || (size == 0 && containerLeftOpen);
            data = SampleDataChunk { false, body, leftOpen, ! rf64 && containerSize == 0, {}, {} };
            if (leftOpen && size != sizeLeftOpen)
                data->openedDataSize = position + 4;
            if (leftOpen || body + bytes > fileSize)
                break; // the samples run to the end of the file
            position = body + bytes + (bytes & 1);
        }
        else if (aiff && is (id, "SSND"))
        {
            const auto offset = (juce::int64) (juce::int32) chunks.size();
            if (offset < 0 || offset > (juce::int64) size - 8 || body + 8 + offset > fileSize)
                damaged (file, "its sound data starts at offset " + std::to_string (offset) + ", outside its 'SSND' chunk");
            data = SampleDataChunk { true, body + 8 + offset, false, false, {}, {} };
            const auto end = body + (juce::int64) size;
            if (end > fileSize)
                break;
            position = end + (end & 1);
        }
        else
        {
            checkChunk (file, id, position, size, fileSize);
            // JUCE's reader sets itself up from every format chunk in turn
            // (for hundreds of channels beyond the speaker mask, it makes
            // channel types that do not exist): the largest count is checked.
            const bool format = wav ? is (id, "fmt ") : is (id, "COMM") || is (id, "FVER");
            if (wav && is (id, "fmt ") && size >= 4)
            {
                buffered.readShort(); // format tag
                channels = std::max (channels, (int) (juce::uint16) buffered.readShort());
            }
            if (aiff && is (id, "COMM") && size >= 2)
                channels = std::max (channels, (int) (juce::uint16) buffered.readShortBigEndian());
            const bool tags = wav && holdsTags (id, size, buffered);
            if (tags && (juce::int64) size > largestTagChunk)
                damaged (file, "its " + named (id) + " of tags holds " + std::to_string (size)
                                   + " bytes, more than any real one (" + std::to_string (largestTagChunk) + " at most)");
            // A chunk of no bytes stays: JUCE's reader stops at an unknown one.
            if (! format && ! tags && size > 0)
                hiddenChunks.push_back (position);
            const auto end = body + (juce::int64) size;
            position = wav ? end + (size & 1) : end + (end & 1);
        }
    }

    if (! data)
        damaged (file, std::string ("it has no ") + (wav ? "'data'" : "'SSND'") + " chunk of samples");
    data->hiddenChunks = std::move (hiddenChunks);
    data->channels = channels;
    return data;
}

} // namespace korvane::cli
