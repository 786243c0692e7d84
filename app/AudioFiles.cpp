#include "app/AudioFiles.h"

#include "app/AudioInput.h"
#include "app/Errors.h"
#include "app/OutputFile.h"

#include <limits>

namespace korvane::cli
{

namespace
{
    /** JUCE's WAV writer stores 32-bit samples as IEEE float, its AIFF and FLAC
        writers have no float, and lossy formats take any depth as their own. */
    std::optional<int> storedBits (juce::AudioFormat& format, SampleFormat wanted)
    {
        const auto depths = format.getPossibleBitDepths();
        if (depths.size() == 1)
            return depths[0];
        const bool storesFloat = wanted.isFloat && dynamic_cast<juce::WavAudioFormat*> (&format) != nullptr;
        if (depths.contains (wanted.bits) && wanted.isFloat == storesFloat)
            return wanted.bits;
        return std::nullopt;
    }

    SampleFormat inputSampleFormat (const juce::AudioFormatReader& input)
    {
        if (input.usesFloatingPointData || input.bitsPerSample > 24)
            return { 32, true };
        return { (int) input.bitsPerSample, false };
    }

    /** The format's own quality default for FLAC; a high bit rate for Ogg Vorbis. */
    int qualityIndex (juce::AudioFormat& format)
    {
        const auto options = format.getQualityOptions();
        for (const char* preferred : { "(Default)", "320 kbps" })
            for (int i = 0; i < options.size(); ++i)
                if (options[i].contains (preferred))
                    return i;
        return 0;
    }
}

SampleFormat parseSampleFormat (const juce::String& text)
{
    if (text == "16") return { 16, false };
    if (text == "24") return { 24, false };
    if (text == "32f") return { 32, true };
    throw UsageError ("--bits " + text.toStdString() + ": expected 16, 24 or 32f");
}

juce::AudioFormatManager& audioFormats()
{
    struct BasicFormats : juce::AudioFormatManager
    {
        BasicFormats() { registerBasicFormats(); }
    };
    static BasicFormats manager;
    return manager;
}

juce::AudioFormat* formatForWriting (const juce::File& file)
{
    return audioFormats().findFormatForFileExtension (file.getFileExtension());
}

void checkOutputFormat (const juce::File& output, const std::optional<SampleFormat>& requested)
{
    auto* format = formatForWriting (output);
    if (format == nullptr)
        throw UsageError ("output " + quoted (output) + ": no audio format for extension '" + output.getFileExtension().toStdString()
                          + "' (use .wav, .aiff, .flac or .ogg)");

    if (requested && ! storedBits (*format, *requested))
        throw UsageError ("output " + quoted (output) + ": " + format->getFormatName().toStdString() + " cannot store "
                          + (requested->isFloat ? "32-bit float" : std::to_string (requested->bits) + "-bit") + " samples");
}

juce::AudioBuffer<float> readAudioFile (const juce::File& file, double& sampleRate)
{
    auto input = openInput (file);
    if (input.frames() > std::numeric_limits<int>::max())
        throw Failure ("input " + quoted (file) + " is too long to read into memory");

    juce::AudioBuffer<float> buffer ((int) input.reader->numChannels, (int) input.frames());
    if (readFrames (input, buffer, 0, buffer.getNumSamples()) < buffer.getNumSamples())
        throw Failure ("input " + quoted (file) + " ended while it was read");
    sampleRate = input.reader->sampleRate;
    return buffer;
}

void writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, SampleFormat sampleFormat)
{
    auto* format = formatForWriting (file);
    if (format == nullptr || ! storedBits (*format, sampleFormat))
        throw Failure ("output " + quoted (file) + ": no writer for this extension and sample format");

    OutputFile output (file);
    auto stream = output.openStream();
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(),
                                                                              *storedBits (*format, sampleFormat), {}, qualityIndex (*format)));
    if (writer == nullptr)
        throw Failure ("output " + quoted (file) + " cannot be written");
    stream.release();

    if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
        throw Failure ("output " + quoted (file) + " cannot be written (disk full?)");
    writer.reset();
    output.commit();
}

std::unique_ptr<juce::AudioFormatWriter> createOutputWriter (const juce::File& output,
                                                             std::unique_ptr<juce::OutputStream> stream,
                                                             const juce::AudioFormatReader& input,
                                                             int numChannels,
                                                             const std::optional<SampleFormat>& requested)
{
    auto* format = formatForWriting (output);
    jassert (format != nullptr); // checked with the command line

    const auto wanted = requested.value_or (inputSampleFormat (input));
    const auto depths = format->getPossibleBitDepths();
    const int bits = storedBits (*format, wanted).value_or (depths[depths.size() - 1]);

    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), input.sampleRate, (unsigned int) numChannels,
                                                                              bits, {}, qualityIndex (*format)));
    if (writer == nullptr)
        throw Failure ("output " + quoted (output) + ": " + format->getFormatName().toStdString() + " cannot store "
                       + std::to_string (numChannels) + " channels of " + std::to_string (bits) + "-bit samples at "
                       + juce::String (input.sampleRate).toStdString() + " Hz");

    stream.release(); // the writer owns it now
    return writer;
}

} // namespace korvane::cli
