#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

namespace korvane::cli
{

/** How output samples are stored: "16", "24" or "32f" on the command line. */
struct SampleFormat
{
    int bits = 24;
    bool isFloat = false;
};

/** Reads --bits; throws UsageError for anything but 16, 24, 32 and 32f. */
SampleFormat parseSampleFormat (const juce::String& text);

/** The formats of the basic set (WAV, AIFF, FLAC, Ogg Vorbis), shared by all threads. */
juce::AudioFormatManager& audioFormats();

/** The format that writes files with this one's extension, or nullptr. */
juce::AudioFormat* formatForWriting (const juce::File& file);

/** True when the output's format is lossy (Ogg Vorbis). */
bool isLossy (const juce::File& output);

/** True when the output's format can store 32-bit float samples (WAV). */
bool storesFloat (const juce::File& output);

/** Throws UsageError when the output's extension has no writer, or when an
    explicitly requested sample format cannot be stored in it. */
void checkOutputFormat (const juce::File& output, const std::optional<SampleFormat>& requested);

/** The sample format an output gets: the requested one or, without one, the
    nearest the output's format stores to the input's. Lossy formats report
    their own depth as integer. */
SampleFormat outputSampleFormat (const juce::File& output, const juce::AudioFormatReader& input,
                                 const std::optional<SampleFormat>& requested);

/** Ogg Vorbis quality 0..10 (the encoder's VBR scale), as --ogg-quality takes it. */
constexpr int highestOggQuality = 10;
constexpr int defaultOggQuality = 9;

/** Makes the writer of an output stream: the requested sample format or, without
    one, the nearest the format stores to the input's; the input's tags where the
    format stores them; for Ogg Vorbis the given quality. Takes the stream. */
std::unique_ptr<juce::AudioFormatWriter> createOutputWriter (const juce::File& output,
                                                             std::unique_ptr<juce::OutputStream> stream,
                                                             const juce::AudioFormatReader& input,
                                                             int numChannels,
                                                             const std::optional<SampleFormat>& requested,
                                                             int oggQuality = defaultOggQuality);

/** The output file for an input written into a folder: the input's name, with
    the extension of `format` ("wav", "flac", "aiff", "ogg") when one is given. */
juce::File outputInFolder (const juce::File& folder, const juce::File& input, const juce::String& format);

/** Reads --format; throws UsageError for anything but wav, flac, aiff and ogg. */
juce::String parseFormatName (const juce::String& text);

/** Reads a whole file into memory (as openInput checks it); throws Failure
    naming a file too long to hold. */
juce::AudioBuffer<float> readAudioFile (const juce::File& file, double& sampleRate);

/** Writes a buffer to a file in the format its extension names, through a
    temporary file renamed into place. Throws Failure. */
void writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, SampleFormat sampleFormat);

} // namespace korvane::cli
