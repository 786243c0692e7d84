// How much audio each output container takes, and what JUCE's WAV writer
// does past 4 GiB (RF64), checked on a stream that keeps only the header.

#include "app/OutputLimits.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <array>

using korvane::cli::Container;
using korvane::cli::sizeProblem;

namespace
{
    constexpr uint64_t fourGiB = uint64_t (1) << 32;

    /** Takes any amount of data, keeps only its first bytes (the header, which a
        writer rewrites in place when it finishes). */
    class HeaderOnlyStream : public juce::OutputStream
    {
    public:
        void flush() override {}
        bool setPosition (juce::int64 newPosition) override { position = newPosition; return true; }
        juce::int64 getPosition() override { return position; }
        bool write (const void* data, size_t numBytes) override
        {
            const auto* bytes = static_cast<const uint8_t*> (data);
            for (size_t i = 0; i < numBytes && position + (juce::int64) i < (juce::int64) header.size(); ++i)
                header[(size_t) position + i] = bytes[i];
            position += (juce::int64) numBytes;
            return true;
        }

        std::array<uint8_t, 256> header {};
        juce::int64 position = 0;
    };

    uint32_t le32 (const uint8_t* p) { return (uint32_t) p[0] | (uint32_t) p[1] << 8 | (uint32_t) p[2] << 16 | (uint32_t) p[3] << 24; }
    uint64_t le64 (const uint8_t* p) { return le32 (p) | (uint64_t) le32 (p + 4) << 32; }
}

TEST (OutputLimits, RefusesOnlyWhatAHeaderCannotHold)
{
    struct Case { Container container; uint64_t bytes; bool refused; };
    const Case cases[] = {
        { Container::wav, 1000, false },
        { Container::wav, fourGiB - 65536 - 1, false },
        { Container::wav, fourGiB - 65536, true },
        { Container::wav, fourGiB - 1, true },
        { Container::wav, fourGiB, false },           // RF64
        { Container::wav, 10 * fourGiB, false },
        { Container::aiff, 0xfff00000 - 1, false },
        { Container::aiff, 0xfff00000, true },
        { Container::aiff, 2 * fourGiB, true },
        { Container::unlimited, 10 * fourGiB, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sizeProblem (c.container, c.bytes) != nullptr, c.refused) << (int) c.container << " " << c.bytes;
}

// 4 GiB and a little more of 16-bit stereo samples: the header JUCE's writer
// leaves is RF64 with the true 64-bit sizes in its ds64 chunk.
TEST (OutputLimits, WavWriterTurnsToRf64From4GiB)
{
    auto* stream = new HeaderOnlyStream();  // the writer owns it
    constexpr int blockFrames = 1 << 16;
    constexpr uint64_t frames = fourGiB / 4 + blockFrames;  // 4 bytes a frame
    {
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (stream, 48000.0, 2, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        std::vector<int> zeros (blockFrames, 0);
        const int* channels[] = { zeros.data(), zeros.data(), nullptr };
        for (uint64_t done = 0; done < frames; done += blockFrames)
            ASSERT_TRUE (writer->write (channels, blockFrames));
        writer->flush();
        const auto* h = stream->header.data();
        EXPECT_EQ (juce::String ((const char*) h, 4), "RF64");
        EXPECT_EQ (le32 (h + 4), 0xffffffffu);
        EXPECT_EQ (juce::String ((const char*) h + 12, 4), "ds64");
        EXPECT_EQ (le64 (h + 28), frames * 4);  // data size
        EXPECT_GT (le64 (h + 20), frames * 4);  // RIFF size
    }
}
