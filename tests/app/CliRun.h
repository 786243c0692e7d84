#pragma once

// Runs the built korvane executable and makes and reads the audio files it works on.

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

/** What one run of the command printed and returned. */
struct CliRun
{
    int exitCode = -1;
    juce::String stdOut;
    juce::String stdErr;
};

/** Runs `korvane ARGS...` to the end, with stdout and stderr kept apart
    (a shell sends stderr to a file). A run that hangs is killed after the
    time limit (exit code 137). */
inline CliRun runCli (const juce::StringArray& args, int timeLimitSeconds = 300)
{
    const juce::TemporaryFile errors;
    juce::StringArray command { "/bin/sh", "-c", "exec 2>\"$1\"; shift; exec \"$@\"", "sh",
                                errors.getFile().getFullPathName(), "timeout", "-s", "KILL", juce::String (timeLimitSeconds), KORVANE_CLI };
    command.addArray (args);

    CliRun run;
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return run;
    run.stdOut = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    run.stdErr = errors.getFile().loadFileAsString();
    return run;
}

/** A folder of its own for each test, removed afterwards. */
struct TestFolder
{
    TestFolder()
    {
        dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("korvane-cli-test-" + juce::Uuid().toString());
        dir.createDirectory();
    }
    ~TestFolder() { dir.deleteRecursively(); }

    juce::File operator[] (const juce::String& name) const { return dir.getChildFile (name); }

    /** Names of everything in the folder, hidden files included. */
    std::set<juce::String> contents() const
    {
        std::set<juce::String> names;
        for (const auto& entry : juce::RangedDirectoryIterator (dir, false, "*", juce::File::findFilesAndDirectories))
            names.insert (entry.getFile().getFileName());
        return names;
    }

    juce::File dir;
};

struct Audio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
    unsigned int bitsPerSample = 0;
    bool isFloat = false;
};

inline juce::AudioFormatManager& testFormats()
{
    static juce::AudioFormatManager manager;
    if (manager.getNumKnownFormats() == 0)
        manager.registerBasicFormats();
    return manager;
}

inline void writeAudio (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bits = 32)
{
    auto* format = testFormats().findFormatForFileExtension (file.getFileExtension());
    ASSERT_NE (format, nullptr) << file.getFullPathName();
    file.deleteFile();
    file.getParentDirectory().createDirectory();
    auto stream = file.createOutputStream();
    ASSERT_NE (stream, nullptr);
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(),
                                                                              bits, {}, 0));
    ASSERT_NE (writer, nullptr);
    stream.release();
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()));
}

/** Reads a whole file; an unreadable file gives an empty Audio. */
inline Audio readAudio (const juce::File& file)
{
    Audio audio;
    std::unique_ptr<juce::AudioFormatReader> reader (testFormats().createReaderFor (file));
    if (reader == nullptr)
        return audio;
    audio.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio.samples, 0, audio.samples.getNumSamples(), 0, true, true);
    audio.sampleRate = reader->sampleRate;
    audio.bitsPerSample = reader->bitsPerSample;
    audio.isFloat = reader->usesFloatingPointData;
    return audio;
}

/** Noise at about -20 dBFS with a 220 Hz tone: music-like enough to drive every stage. */
inline juce::AudioBuffer<float> testSignal (int channels, int frames, double sampleRate, int seed = 3)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < frames; ++i)
            buffer.setSample (ch, i, 0.08f * (random.nextFloat() * 2.0f - 1.0f)
                                         + 0.1f * (float) std::sin (juce::MathConstants<double>::twoPi * 220.0 * i / sampleRate + ch));
    return buffer;
}

/** The words of a line of the command's output. */
inline juce::StringArray fieldsOf (const juce::String& line)
{
    auto fields = juce::StringArray::fromTokens (line, " ", "");
    fields.removeEmptyStrings();
    return fields;
}

/** The words of the first line of a render summary whose text starts with `label` ("input", "output"). */
inline juce::StringArray summaryRow (const juce::String& summary, const char* label)
{
    for (const auto& line : juce::StringArray::fromLines (summary))
        if (line.trimStart().startsWith (label))
            return fieldsOf (line);
    return {};
}

/** Largest difference between two buffers of the same shape. */
inline float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return largest;
}
