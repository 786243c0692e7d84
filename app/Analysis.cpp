#include "app/Analysis.h"

#include "app/AudioFiles.h"
#include "app/Errors.h"
#include "app/Interrupts.h"

namespace korvane::cli
{

Analysis analyseFile (const juce::File& file)
{
    auto reader = openInput (file);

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
        const int count = (int) std::min<juce::int64> (blockSize, a.frames - done);
        if (! reader->read (buffer.getArrayOfWritePointers(), a.channels, done, count))
            throw Failure ("input " + quoted (file) + " cannot be read past frame " + std::to_string (done));
        meter.add (buffer, 0, count);
    }
    a.figures = meter.figures();
    return a;
}

} // namespace korvane::cli
