#include "app/AudioInput.h"

#include "app/AudioFiles.h"
#include "app/DecodedLength.h"
#include "app/Errors.h"
#include "app/MaskedChunkStream.h"

#include <algorithm>
#include <cmath>

namespace korvane::cli
{

namespace
{
    /** The rates the processor's filters and delays and the loudness meters are made for. */
    constexpr double lowestRate = 8000.0;
    constexpr double highestRate = 768000.0;

    std::string hertz (double rate)
    {
        return std::abs (rate) < 1.0e15 ? std::to_string (std::llround (rate)) : juce::String (rate).toStdString();
    }

    std::string frameCount (juce::int64 frames)
    {
        return std::to_string (frames) + (frames == 1 ? " frame" : " frames");
    }

    void checkChannels (const juce::File& file, int channels)
    {
        if (channels < 1 || channels > 2)
            throw Failure ("input " + quoted (file) + " has " + std::to_string (channels)
                           + " channels; only mono and stereo files are processed");
    }

    /** JUCE's WAV and AIFF readers copy 8, 16, 24 and 32-bit integers and
        32-bit floats. Any other size leaves the samples unwritten, and at
        sizes of 0 or thousands of bits the reader divides by zero or makes no
        progress. */
    void checkSampleSize (const juce::File& file, const juce::AudioFormatReader& reader)
    {
        const auto bits = reader.bitsPerSample;
        const bool readable = reader.usesFloatingPointData ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        if (! readable)
            throw Failure ("input " + quoted (file) + " has " + std::to_string (bits) + "-bit"
                           + (reader.usesFloatingPointData ? " floating-point" : "")
                           + " samples; WAV and AIFF files are read with 8, 16, 24 or 32-bit integer or 32-bit float samples");
    }

    /** A WAV or AIFF file is opened by its own format's reader alone: when
        that reader refuses it (an encoding it does not read), another
        format's reader may still take the bytes for its own and report a
        layout that has nothing to do with them. */
    juce::AudioFormatReader* readerFor (const juce::File& file, std::optional<SampleDataChunk>& sampleData,
                                        std::unique_ptr<juce::InputStream> stream)
    {
        const bool aiff = sampleData->aiff;
        auto& format = *audioFormats().findFormatForFileExtension (aiff ? ".aiff" : ".wav");
        auto* reader = format.createReaderFor (stream.release(), true);
        if (reader == nullptr)
            throw Failure ("input " + quoted (file) + " is " + (aiff ? "an AIFF" : "a WAV")
                           + " file with samples korvane cannot read (it reads integer PCM and 32-bit float samples)");
        // A WAV file may hold Ogg Vorbis, which JUCE's WAV format hands to its
        // Ogg reader: compressed data has no frames at fixed byte offsets.
        if (reader->getFormatName() != format.getFormatName())
            sampleData.reset();
        return reader;
    }

    /** Frames that are really in the file, as far as it can be told without the reader. */
    juce::int64 framesInFile (const AudioInput& input, const InputOptions& options)
    {
        const auto& reader = *input.reader;
        if (input.sampleData)
        {
            const auto bytesPerFrame = (juce::int64) (reader.numChannels * reader.bitsPerSample / 8);
            return std::max<juce::int64> (0, input.file.getSize() - input.sampleData->start) / bytesPerFrame;
        }
        if (! options.decodeToFindLength)
            return reader.lengthInSamples;

        const auto format = reader.getFormatName();
        const auto decoded = format.containsIgnoreCase ("flac")     ? decodedFlacFrames (input.file)
                             : format.containsIgnoreCase ("vorbis") ? decodedOggVorbisFrames (input.file)
                                                                    : reader.lengthInSamples;
        if (decoded < 0)
            throw Failure ("input " + quoted (input.file) + " cannot be decoded");
        return decoded;
    }
}

AudioInput openInput (const juce::File& file, const InputOptions& options)
{
    if (file.isDirectory())
        throw Failure ("input " + quoted (file) + " is a folder");
    if (! file.existsAsFile())
        throw Failure ("input " + quoted (file) + " does not exist");

    AudioInput input;
    input.file = file;
    input.sampleData = locateSampleData (file);
    if (input.sampleData && input.sampleData->channels != 0)
        checkChannels (file, input.sampleData->channels);

    std::unique_ptr<juce::InputStream> stream = file.createInputStream();
    if (stream == nullptr)
        throw Failure ("input " + quoted (file) + " cannot be read");
    if (input.sampleData && MaskedChunkStream::isNeeded (*input.sampleData))
        stream = std::make_unique<MaskedChunkStream> (std::move (stream), *input.sampleData);

    input.reader.reset (input.sampleData ? readerFor (file, input.sampleData, std::move (stream))
                                         : audioFormats().createReaderFor (std::move (stream)));
    auto* reader = input.reader.get();
    if (reader == nullptr)
        throw Failure ("input " + quoted (file) + " is not a supported audio file (WAV, AIFF, FLAC or Ogg Vorbis)");

    checkChannels (file, (int) reader->numChannels);
    if (! (reader->sampleRate >= lowestRate && reader->sampleRate <= highestRate))
        throw Failure ("input " + quoted (file) + " has a sample rate of " + hertz (reader->sampleRate)
                       + " Hz; files from " + std::to_string ((int) lowestRate) + " to " + std::to_string ((int) highestRate)
                       + " Hz are processed");
    if (input.sampleData)
        checkSampleSize (file, *reader);

    const auto available = framesInFile (input, options);
    if (input.sampleData && input.sampleData->lengthUnknown)
    {
        input.declaredFrames = available; // a stream's header gives no length: its data runs to the end
        reader->lengthInSamples = available;
        return input;
    }

    input.declaredFrames = std::max<juce::int64> (0, reader->lengthInSamples);
    if (available < input.declaredFrames)
    {
        if (! options.acceptTruncated)
            throw Failure ("input " + quoted (file) + " is damaged: its header says " + frameCount (input.declaredFrames)
                           + ", but the file holds " + frameCount (available) + " (give --accept-truncated to render what is there)");
        input.truncated = true;
    }
    // Compressed data decoded to more frames than the header counts has them all the same.
    reader->lengthInSamples = input.sampleData ? std::min (available, input.declaredFrames) : available;
    return input;
}

int readFrames (AudioInput& input, juce::AudioBuffer<float>& buffer, juce::int64 start, int count)
{
    auto& reader = *input.reader;
    if (! reader.read (buffer.getArrayOfWritePointers(), (int) reader.numChannels, start, count))
        throw Failure ("input " + quoted (input.file) + " cannot be read past frame " + std::to_string (start));
    if (! input.sampleData)
        return count;

    // The reader fills with silence what the file no longer holds; its stream tells how far the data went.
    const auto bytesPerFrame = (juce::int64) (reader.numChannels * reader.bitsPerSample / 8);
    const auto reached = (reader.input->getPosition() - input.sampleData->start) / bytesPerFrame;
    return (int) juce::jlimit<juce::int64> (0, count, reached - start);
}

} // namespace korvane::cli
