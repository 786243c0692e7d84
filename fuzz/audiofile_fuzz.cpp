// Fuzz target: an input file given to the command line (korvane render). Whatever
// the bytes, opening it either refuses the file with a message naming it or gives
// a reader, and reading every frame the reader reports ends.

#include "FuzzCheck.h"

#include "app/AudioInput.h"
#include "app/Errors.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = korvane::fuzz::scratchFile (".audio");
    FUZZ_CHECK (file.replaceWithData (data, size));

    try
    {
        auto input = korvane::cli::openInput (file);
        FUZZ_CHECK (input.reader->numChannels == 1 || input.reader->numChannels == 2);
        FUZZ_CHECK (input.reader->sampleRate > 0.0);
        FUZZ_CHECK (input.frames() >= 0);

        constexpr int blockSize = 4096;
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (juce::int64 start = 0; start < input.frames(); start += blockSize)
        {
            const int count = (int) juce::jmin<juce::int64> (blockSize, input.frames() - start);
            if (korvane::cli::readFrames (input, buffer, start, count) < count)
                break;
        }
    }
    catch (const korvane::cli::Failure& failure)
    {
        FUZZ_CHECK (juce::String (failure.what()).contains (file.getFullPathName()));
    }
    return 0;
}
