/*
 * Maps output extensions to JUCE's basic formats through one shared AudioFormatManager and decides
 * which sample depths each format can store. storedBits is the single test used by
 * checkOutputFormat, storesFloat, outputSampleFormat and both writers. Whole files are read
 * through openInput and readFrames. writeAudioFile writes a buffer through OutputFile and commits
 * it only after the writer is closed. createOutputWriter instead checks container size limits and
 * attaches the input's tags, then returns the writer to a caller that owns the stream's progress.
 */
#include "app/AudioFiles.h"

#include "app/AudioInput.h"
#include "app/Errors.h"
#include "app/OutputFile.h"
#include "app/OutputLimits.h"
#include "app/Tags.h"

#include <limits>

namespace korvane::cli
{

namespace
{
    /** JUCE's WAV writer stores 32-bit samples as float or integers (it labels
        both float; see labelWavAsInteger), its AIFF and FLAC writers have no
        float, and lossy formats take any depth as their own. */
    std::optional<int> storedBits (juce::AudioFormat& format, SampleFormat wanted)
    {
        const auto depths = format.getPossibleBitDepths();
        // A format with one depth is given that depth whatever was asked for; outputSampleFormat
        // then marks it float only if it is 32.
        if (depths.size() == 1)
            return depths[0];
        // Float is only storable through WAV: a wanted 32f for AIFF or FLAC fails because
        // storesFloat is false there. For integer requests both sides are false, so only
        // membership in the depth list matters, e.g. 24 for FLAC gives 24.
        const bool storesFloat = wanted.isFloat && dynamic_cast<juce::WavAudioFormat*> (&format) != nullptr;
        if (depths.contains (wanted.bits) && wanted.isFloat == storesFloat)
            return wanted.bits;
        return std::nullopt;
    }

    SampleFormat inputSampleFormat (const juce::AudioFormatReader& input)
    {
        if (input.usesFloatingPointData)
            return { 32, true };
        // Float inputs map to 32f; integer inputs keep their depth, capped at 32.
        return { std::min (32, (int) input.bitsPerSample), false };
    }

    /** The format's own quality default for FLAC; for Ogg Vorbis the index is
        the VBR quality (JUCE's writer encodes at index / 10). */
    int qualityIndex (juce::AudioFormat& format, int oggQuality = defaultOggQuality)
    {
        // For Ogg the quality passes straight through. Other formats take the option whose label
        // contains "(Default)", or index 0 when none does.
        if (dynamic_cast<juce::OggVorbisAudioFormat*> (&format) != nullptr)
            return oggQuality;
        const auto options = format.getQualityOptions();
        for (int i = 0; i < options.size(); ++i)
            if (options[i].contains ("(Default)"))
                return i;
        return 0;
    }
}

SampleFormat parseSampleFormat (const juce::String& text)
{
    if (text == "16") return { 16, false };
    if (text == "24") return { 24, false };
    if (text == "32") return { 32, false };
    if (text == "32f") return { 32, true };
    throw UsageError ("--bits " + text.toStdString() + ": expected 16, 24, 32 or 32f");
}

juce::AudioFormatManager& audioFormats()
{
    struct BasicFormats : juce::AudioFormatManager
    {
        // The function-local static is built once, on first use, and C++ guarantees that
        // initialisation happens only once even across threads.
        BasicFormats() { registerBasicFormats(); }
    };
    static BasicFormats manager;
    return manager;
}

juce::AudioFormat* formatForWriting (const juce::File& file)
{
    // The lookup uses the extension alone; an unknown extension gives nullptr.
    return audioFormats().findFormatForFileExtension (file.getFileExtension());
}

bool isLossy (const juce::File& output)
{
    return dynamic_cast<juce::OggVorbisAudioFormat*> (formatForWriting (output)) != nullptr;
}

bool storesFloat (const juce::File& output)
{
    auto* format = formatForWriting (output);
    // Ogg is excluded explicitly, because its single depth would pass storedBits on its own.
    return format != nullptr && ! isLossy (output) && storedBits (*format, { 32, true }).has_value();
}

void checkOutputFormat (const juce::File& output, const std::optional<SampleFormat>& requested)
{
    auto* format = formatForWriting (output);
    if (format == nullptr)
        throw UsageError ("output " + quoted (output) + ": no audio format for extension '" + output.getFileExtension().toStdString()
                          + "' (use .wav, .aiff, .flac or .ogg)");

    // Only an explicit request is checked here; without one, outputSampleFormat falls back to a
    // depth the format stores.
    if (requested && ! storedBits (*format, *requested))
        throw UsageError ("output " + quoted (output) + ": " + format->getFormatName().toStdString() + " cannot store "
                          + (requested->isFloat ? "32-bit float" : std::to_string (requested->bits) + "-bit") + " samples");
}

juce::File outputInFolder (const juce::File& folder, const juce::File& input, const juce::String& format)
{
    // With no format the input's own name is kept; with "ogg", "a.wav" becomes "a.ogg".
    return folder.getChildFile (format.isEmpty() ? input.getFileName() : input.getFileNameWithoutExtension() + "." + format);
}

juce::String parseFormatName (const juce::String& text)
{
    const auto name = text.trim().toLowerCase();
    if (juce::StringArray { "wav", "flac", "aiff", "ogg" }.contains (name))
        return name;
    throw UsageError ("--format " + text.toStdString() + ": expected wav, flac, aiff or ogg");
}

juce::AudioBuffer<float> readAudioFile (const juce::File& file, double& sampleRate)
{
    auto input = openInput (file);
    // AudioBuffer sizes are int, so a longer file cannot be held in one buffer.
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
    // These are the same checks as checkOutputFormat, reported as Failure rather than UsageError.
    if (format == nullptr || ! storedBits (*format, sampleFormat))
        throw Failure ("output " + quoted (file) + ": no writer for this extension and sample format");

    OutputFile output (file);
    auto stream = output.openStream();
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(),
                                                                              *storedBits (*format, sampleFormat), {}, qualityIndex (*format)));
    if (writer == nullptr)
        throw Failure ("output " + quoted (file) + " cannot be written");
    // The stream is released only once a writer exists. If createWriterFor fails, the unique_ptr
    // still owns the stream and frees it; on success the writer owns it.
    stream.release();

    if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
        throw Failure ("output " + quoted (file) + " cannot be written (disk full?)");
    // The writer is destroyed first so it finishes its header and lets go of the stream before the
    // output is committed.
    writer.reset();
    output.commit();
}

SampleFormat outputSampleFormat (const juce::File& output, const juce::AudioFormatReader& input, const std::optional<SampleFormat>& requested)
{
    auto* format = formatForWriting (output);
    jassert (format != nullptr); // checked with the command line

    const auto wanted = requested.value_or (inputSampleFormat (input));
    if (const auto bits = storedBits (*format, wanted))
        return { *bits, wanted.isFloat && *bits == 32 };
    const auto depths = format->getPossibleBitDepths();
    // Otherwise the last depth the format lists is used as integer, e.g. a 32-bit float input
    // written to AIFF without a request.
    return { depths[depths.size() - 1], false };
}

std::unique_ptr<juce::AudioFormatWriter> createOutputWriter (const juce::File& output,
                                                             std::unique_ptr<juce::OutputStream> stream,
                                                             const juce::AudioFormatReader& input,
                                                             int numChannels,
                                                             const std::optional<SampleFormat>& requested,
                                                             int oggQuality)
{
    auto* format = formatForWriting (output);
    jassert (format != nullptr); // checked with the command line

    const int bits = outputSampleFormat (output, input, requested).bits;

    // The container type selects the size limit that sizeProblem applies; FLAC and Ogg are treated
    // as unlimited.
    const auto container = dynamic_cast<juce::WavAudioFormat*> (format) != nullptr    ? Container::wav
                           : dynamic_cast<juce::AiffAudioFormat*> (format) != nullptr ? Container::aiff
                                                                                      : Container::unlimited;
    // For example, 10,000,000 frames × 2 channels × 3 bytes gives 60,000,000 bytes. A negative
    // length counts as 0, and widening to uint64_t keeps the product from overflowing.
    const auto dataBytes = (uint64_t) std::max<juce::int64> (0, input.lengthInSamples) * (uint64_t) numChannels * (uint64_t) (bits / 8);
    if (const char* problem = sizeProblem (container, dataBytes))
        throw Failure ("output " + quoted (output) + ": " + std::to_string (dataBytes) + " bytes of samples " + problem
                       + "; write FLAC, or WAV for more than 4 GiB (RF64)");

    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), input.sampleRate, (unsigned int) numChannels,
                                                                              bits, tagsFor (input, *format), qualityIndex (*format, oggQuality)));
    if (writer == nullptr)
        throw Failure ("output " + quoted (output) + ": " + format->getFormatName().toStdString() + " cannot store "
                       + std::to_string (numChannels) + " channels of " + std::to_string (bits) + "-bit samples at "
                       + juce::String (input.sampleRate).toStdString() + " Hz");

    stream.release(); // the writer owns it now
    return writer;
}

} // namespace korvane::cli
