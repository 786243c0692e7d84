/*
 * Opens the file through openInput, which checks it and settles its frame count, and copies the
 * reader's rate, channels, length and sample format into an Analysis. It then streams every frame
 * through one LoudnessMeter in blocks of 65536 frames and keeps the figures the meter gives at the
 * end. Interruption is checked before each block, and a block that comes back short throws
 * Failure.
 */
#include "app/Analysis.h"

#include "app/AudioInput.h"
#include "app/Errors.h"
#include "app/Interrupts.h"

namespace korvane::cli
{

Analysis analyseFile (const juce::File& file, bool acceptTruncated)
{
    auto input = openInput (file, { acceptTruncated });
    const auto& reader = input.reader;

    Analysis a;
    a.file = file;
    a.sampleRate = reader->sampleRate;
    a.channels = (int) reader->numChannels;
    a.frames = reader->lengthInSamples;
    a.bits = (int) reader->bitsPerSample;
    a.isFloat = reader->usesFloatingPointData;

    constexpr int blockSize = 65536;
    LoudnessMeter meter (a.channels, a.sampleRate);
    juce::AudioBuffer<float> buffer (a.channels, blockSize);
    for (juce::int64 done = 0; done < a.frames; done += blockSize)
    {
        stopIfInterrupted();
        // Only the last block is shorter: 100000 frames are read as 65536 and then 34464.
        const int count = (int) std::min<juce::int64> (blockSize, a.frames - done);
        const int got = readFrames (input, buffer, done, count);
        if (got < count)
            throw Failure ("input " + quoted (file) + " ended at frame " + std::to_string (done + got)
                           + " while it was read; it held " + std::to_string (a.frames) + " when it was opened");
        meter.add (buffer, 0, count);
    }
    a.figures = meter.figures();
    return a;
}

} // namespace korvane::cli
