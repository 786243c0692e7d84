#pragma once

#include <cstdint>

namespace korvane::cli
{

/** The file formats whose headers limit how much audio they hold. */
enum class Container { wav, aiff, unlimited };

/** Why `dataBytes` of samples cannot be written safely in the container, or
    nullptr when they can.

    JUCE's WAV writer keeps 32-bit RIFF sizes below 4 GiB of samples and turns
    the header into RF64 (64-bit sizes) from 4 GiB on; just below 4 GiB the RIFF
    size of the whole file would wrap while the samples still fit, so that
    narrow band (the header and tags are far smaller than 64 KiB) is refused.
    Its AIFF writer stops writing 1 MiB short of 4 GiB: an AIFF that large is
    refused before rendering instead of failing at the end. */
inline const char* sizeProblem (Container container, uint64_t dataBytes)
{
    constexpr uint64_t fourGiB = uint64_t (1) << 32;
    constexpr uint64_t headerRoom = 64 * 1024;
    constexpr uint64_t aiffLimit = 0xfff00000;

    switch (container)
    {
        case Container::wav:
            return dataBytes < fourGiB && dataBytes + headerRoom >= fourGiB
                       ? "lies just under 4 GiB, where a WAV header cannot hold the file's size"
                       : nullptr;
        case Container::aiff:
            return dataBytes >= aiffLimit ? "needs 4 GiB or more, more than an AIFF file holds" : nullptr;
        case Container::unlimited:
            return nullptr;
    }
    return nullptr;
}

} // namespace korvane::cli
