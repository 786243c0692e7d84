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

/** Reads --bits; throws UsageError for anything but 16, 24 and 32f. */
SampleFormat parseSampleFormat (const juce::String& text);

/** The formats of the basic set (WAV, AIFF, FLAC, Ogg Vorbis), shared by all threads. */
juce::AudioFormatManager& audioFormats();

/** The format that writes files with this one's extension, or nullptr. */
juce::AudioFormat* formatForWriting (const juce::File& file);

/** Throws UsageError when the output's extension has no writer, or when an
    explicitly requested sample format cannot be stored in it. */
void checkOutputFormat (const juce::File& output, const std::optional<SampleFormat>& requested);

/** Makes the writer of an output stream: the requested sample format or, without
    one, the nearest the format stores to the input's. Takes the stream. */
std::unique_ptr<juce::AudioFormatWriter> createOutputWriter (const juce::File& output,
                                                             std::unique_ptr<juce::OutputStream> stream,
                                                             const juce::AudioFormatReader& input,
                                                             int numChannels,
                                                             const std::optional<SampleFormat>& requested);

/** Reads a whole file into memory (as openInput checks it); throws Failure
    naming a file too long to hold. */
juce::AudioBuffer<float> readAudioFile (const juce::File& file, double& sampleRate);

/** Writes a buffer to a file in the format its extension names, through a
    temporary file renamed into place. Throws Failure. */
void writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, SampleFormat sampleFormat);

} // namespace korvane::cli
