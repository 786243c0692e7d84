#include "app/WavIntegerLabel.h"

#include "app/Errors.h"

namespace korvane::cli
{

namespace
{
    constexpr juce::int64 formatOffset = 80;   // WAVE_FORMAT tag, or the sub-format GUID's first field
    constexpr uint16_t integerPcm = 1, ieeeFloat = 3;

    /** Where JUCE's writer puts the "fmt " chunk: after a 52-byte JUNK chunk in a
        RIFF file, after the 28-byte ds64 chunk in an RF64 file. */
    juce::int64 expectedFmtChunk (const juce::String& riff)
    {
        return riff == "RIFF" ? 72 : riff == "RF64" ? 48 : -1;
    }
}

void labelWavAsInteger (const juce::File& file)
{
    const auto fail = [&] { return Failure ("output " + quoted (file) + ": unexpected WAV header layout for 32-bit integer samples"); };

    juce::MemoryBlock header;
    {
        juce::FileInputStream in (file);
        if (! in.openedOk() || in.readIntoMemoryBlock (header, formatOffset + 2) != (size_t) formatOffset + 2)
            throw fail();
    }
    const auto* bytes = static_cast<const char*> (header.getData());
    const auto fmtAt = expectedFmtChunk (juce::String (bytes, 4));
    if (fmtAt < 0 || juce::String (bytes + fmtAt, 4) != "fmt "
        || juce::ByteOrder::littleEndianShort (bytes + formatOffset) != ieeeFloat)
        throw fail();

    juce::FileOutputStream out (file);
    if (! out.openedOk() || ! out.setPosition (formatOffset) || ! out.writeShort ((short) integerPcm))
        throw fail();
    out.flush();
    if (out.getStatus().failed())
        throw fail();
}

} // namespace korvane::cli
