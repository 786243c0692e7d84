// Inputs whose headers do not match their data: korvane renders exactly the
// frames that are there, or says why it will not.

#include "app/CliRun.h"
#include "app/HandMadeFiles.h"

namespace
{
    constexpr int framesThere = 300;

    void write (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        file.replaceWithData (bytes.getData(), bytes.getSize());
    }

    /** A RF64 file's 'ds64' chunk: its RIFF size, data size and frame count. */
    Chunk sizes64 (juce::int64 riffSize, juce::int64 dataSize)
    {
        juce::MemoryOutputStream out;
        out.writeInt64 (riffSize);
        out.writeInt64 (dataSize);
        out.writeInt64 (dataSize / 4);
        out.writeInt (0); // no table
        return { "ds64", out.getMemoryBlock() };
    }

    /** Samples of a stream whose first bytes happen to read as a format chunk
        of mono 8-bit audio: a reader that takes the data size of 0 for the
        chunk's length walks on into them. */
    juce::MemoryBlock samplesThatReadAsAChunk()
    {
        auto samples = pcm16 (framesThere, 2);
        const auto format = wavFormat (1, 44100, 8);
        juce::MemoryOutputStream chunk;
        chunk.write (format.id, 4);
        chunk.writeInt ((int) format.body.getSize());
        chunk << format.body;
        samples.copyFrom (chunk.getData(), 0, chunk.getDataSize());
        return samples;
    }

    /** A WAV sampler chunk of 4 MB that counts 2^31 - 1 loops. */
    Chunk hugeSampler()
    {
        juce::MemoryBlock sampler (4 << 20, true);
        static_cast<juce::uint32*> (sampler.getData())[7] = 0x7fffffff;
        return { "smpl", sampler };
    }

    /** An AIFF comment chunk that counts 65,535 comments in 26 bytes. */
    Chunk commentsCountedPastTheirChunk()
    {
        juce::MemoryBlock comments (26, true);
        comments[0] = comments[1] = (char) 0xff;
        return { "COMT", comments };
    }

    /** An AIFF comment chunk of one comment: time stamp, marker, the text's length and the text. */
    Chunk oneComment()
    {
        juce::MemoryOutputStream out;
        out.writeShortBigEndian (1);
        out.writeIntBigEndian (0);
        out.writeShortBigEndian (0);
        out.writeShortBigEndian (4);
        out.write ("mix2", 4);
        return { "COMT", out.getMemoryBlock() };
    }

    juce::MemoryBlock listInfo()
    {
        juce::MemoryOutputStream out;
        out.write ("INFOINAM", 8);
        out.writeInt (6);
        out.write ("title", 6);
        return out.getMemoryBlock();
    }
}

struct LayoutCase
{
    const char* name;
    juce::MemoryBlock bytes;
    int frames = framesThere;
};

class ReadsTheFramesThere : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (ReadsTheFramesThere, AndNoMore)
{
    TestFolder folder;
    write (folder["in.wav"], GetParam().bytes);
    const auto run = runCli ({ "render", folder["in.wav"].getFullPathName(), "-o", folder["out.wav"].getFullPathName(), "-q" }, 60);
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    EXPECT_EQ (readAudio (folder["out.wav"]).samples.getNumSamples(), GetParam().frames);
}

// Streams (an encoder writing to a pipe cannot go back to fill in the sizes),
// and layouts a strict reading of the chunk list must still take.
INSTANTIATE_TEST_SUITE_P (Layouts, ReadsTheFramesThere, ::testing::Values (
    LayoutCase { "streamedWithSizesOfAllOnes",
                 containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "data", pcm16 (framesThere, 2), 0xffffffffu } }, 0xffffffffu) },
    LayoutCase { "streamedWithDataSizeOfAllOnes",
                 containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "data", pcm16 (framesThere, 2), 0xffffffffu } }) },
    LayoutCase { "streamedWithSizesZero",
                 containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "data", pcm16 (framesThere, 2), 0u } }, 0u) },
    LayoutCase { "streamedWithDataSizeZero",
                 containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "data", pcm16 (framesThere, 2), 0u } }, 0xffffffffu) },
    LayoutCase { "streamedWithSamplesThatReadAsAChunk",
                 containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "data", samplesThatReadAsAChunk(), 0u } }, 0u) },
    LayoutCase { "rf64",
                 containerFile ("RF64", "WAVE", { sizes64 (1272, 4 * framesThere), wavFormat (2, 44100, 16),
                                                  { "data", pcm16 (framesThere, 2), 0xffffffffu } }, 0xffffffffu) },
    LayoutCase { "tagsAfterTheData",
                 containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "data", pcm16 (framesThere, 2) }, { "LIST", listInfo() } }) },
    LayoutCase { "xmlChunksThatAreNotText",
                 containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "iXML", juce::MemoryBlock ("<T>\xff\xfe\xc3", 6) },
                                                  { "axml", juce::MemoryBlock ("<a\xf4\x90", 4) }, { "data", pcm16 (framesThere, 2) } }) },
    LayoutCase { "aiffWithAComment",
                 containerFile ("FORM", "AIFF", { aiffCommon (2, framesThere, 16, 44100), oneComment(),
                                                  aiffSound (pcm16 (framesThere, 2, true)) }) },
    // Chunks korvane does not use are not parsed, whatever their counts say.
    LayoutCase { "samplerChunkOfHugeLoopCount",
                 containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), hugeSampler(), { "data", pcm16 (framesThere, 2) } }) },
    LayoutCase { "aiffCommentsCountedPastTheirChunk",
                 containerFile ("FORM", "AIFF", { aiffCommon (2, framesThere, 16, 44100), commentsCountedPastTheirChunk(),
                                                  aiffSound (pcm16 (framesThere, 2, true)) }) },
    LayoutCase { "oddSizedDataWithItsPadByte",
                 containerFile ("RIFF", "WAVE", { wavFormat (1, 44100, 8), { "data", juce::MemoryBlock (301, true) }, { "LIST", listInfo() } }),
                 301 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (DamagedInput, AcceptTruncatedRendersWhatIsThereAndSaysSo)
{
    TestFolder folder;
    write (folder["short.wav"], containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "data", pcm16 (400, 2), 4000u } }));
    const auto run = runCli ({ "render", folder["short.wav"].getFullPathName(), "-o", folder["out.wav"].getFullPathName(),
                               "--accept-truncated" }, 60);
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    EXPECT_EQ (readAudio (folder["out.wav"]).samples.getNumSamples(), 400);
    EXPECT_TRUE (run.stdOut.contains ("truncated: the input's header says 1000 frames; rendered the 400 the file holds")) << run.stdOut;
}

TEST (DamagedInput, OversizedTagChunkIsRefused)
{
    // Inside the file, but far larger than a real one: JUCE's reader would
    // expand it into hundreds of thousands of metadata entries.
    TestFolder folder;
    juce::MemoryOutputStream tags;
    tags.write ("INFO", 4);
    for (int i = 0; i < (1 << 18); ++i)
    {
        tags.write ("INAM", 4);
        tags.writeInt (4);
        tags.write ("abc", 4);
    }
    write (folder["tags.wav"], containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "LIST", tags.getMemoryBlock() },
                                                                { "data", pcm16 (300, 2) } }));
    const auto run = runCli ({ "render", folder["tags.wav"].getFullPathName(), "-o", folder["out.wav"].getFullPathName() }, 60);
    EXPECT_EQ (run.exitCode, 1) << run.stdErr;
    EXPECT_TRUE (run.stdErr.contains ("tags.wav' is damaged: its 'LIST' chunk of tags holds 3145732 bytes")) << run.stdErr;
    EXPECT_FALSE (folder["out.wav"].exists());
}
