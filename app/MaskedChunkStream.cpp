/*
 * Shows an underlying stream with 4-byte patches laid over fixed file offsets. read() passes the
 * read through and then overwrites any patched byte whose absolute offset falls inside the range
 * just read, so patches hold for partial and unaligned reads after any seek. Length, position and
 * seeking are the source's own.
 */
#include "app/MaskedChunkStream.h"

namespace korvane::cli
{

MaskedChunkStream::MaskedChunkStream (std::unique_ptr<juce::InputStream> file, const SampleDataChunk& layout)
    : source (std::move (file))
{
    // The RIFF size field follows the 4-byte "RIFF" tag.
    constexpr juce::int64 riffSizeOffset = 4;
    if (layout.riffSizeZero)
        patches.push_back ({ riffSizeOffset, { '\xff', '\xff', '\xff', '\xff' } });
    if (layout.openedDataSize)
        patches.push_back ({ *layout.openedDataSize, { '\xff', '\xff', '\xff', '\xff' } });
    for (const auto offset : layout.hiddenChunks)
        patches.push_back ({ offset, { 'J', 'U', 'N', 'K' } });
}

bool MaskedChunkStream::isNeeded (const SampleDataChunk& layout)
{
    return layout.riffSizeZero || layout.openedDataSize || ! layout.hiddenChunks.empty();
}

int MaskedChunkStream::read (void* destination, int maxBytes)
{
    // The position is taken before reading, to map absolute offsets into the destination.
    const auto start = source->getPosition();
    const int got = source->read (destination, maxBytes);
    for (const auto& patch : patches)
        for (size_t i = 0; i < patch.bytes.size(); ++i)
            if (const auto at = patch.offset + (juce::int64) i; at >= start && at < start + got)
                static_cast<char*> (destination)[at - start] = patch.bytes[i];
    return got;
}

} // namespace korvane::cli
