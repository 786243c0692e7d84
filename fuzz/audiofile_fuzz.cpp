// Fuzz target: an input file given to the command line (korvane render). Whatever
// the bytes, opening it either refuses the file with a message naming it or gives
// a reader, and reading every frame the reader reports ends.

#include "FuzzCheck.h"

#include "app/AudioFiles.h"
#include "app/Errors.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = korvane::fuzz::scratchFile (".audio");
    FUZZ_CHECK (file.replaceWithData (data, size));

    try
    {
        const auto reader = korvane::cli::openInput (file);
        FUZZ_CHECK (reader->numChannels == 1 || reader->numChannels == 2);
        FUZZ_CHECK (reader->sampleRate > 0.0);

        constexpr int blockSize = 4096;
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (juce::int64 start = 0; start < reader->lengthInSamples; start += blockSize)
        {
            const int count = (int) juce::jmin<juce::int64> (blockSize, reader->lengthInSamples - start);
            if (! reader->read (buffer.getArrayOfWritePointers(), (int) reader->numChannels, start, count))
                break;
        }
    }
    catch (const korvane::cli::Failure& failure)
    {
        FUZZ_CHECK (juce::String (failure.what()).contains (file.getFullPathName()));
    }
    return 0;
}
