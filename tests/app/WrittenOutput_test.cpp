// What render writes and what its summary says about it: figures measured on
// the samples as written, dither, clipping and its advice, tags, short files.

#include "app/CliRun.h"

#include <complex>

namespace
{
    juce::AudioBuffer<float> sine (int channels, int frames, double amplitude, double hz = 1000.0, double rate = 48000.0)
    {
        juce::AudioBuffer<float> buffer (channels, frames);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < frames; ++i)
                buffer.setSample (ch, i, (float) (amplitude * std::sin (juce::MathConstants<double>::twoPi * hz * i / rate)));
        return buffer;
    }

    const juce::StringArray neutral { "--set", "masterIntensity=0", "--set", "compMix=0" };

    CliRun renderWith (const juce::File& in, const juce::File& out, const juce::StringArray& extra)
    {
        juce::StringArray args { "render", in.getFullPathName(), "-o", out.getFullPathName() };
        args.addArray (neutral);
        args.addArray (extra);
        return runCli (args);
    }

    juce::int64 samplesAtFullScale (const juce::AudioBuffer<float>& b, int bits)
    {
        const float top = (float) (1.0 - std::ldexp (1.0, 1 - bits));
        juce::int64 count = 0;
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            for (int i = 0; i < b.getNumSamples(); ++i)
                count += (b.getSample (ch, i) >= top || b.getSample (ch, i) <= -1.0f) ? 1 : 0;
        return count;
    }

    /** The number after "clipped: " in a summary, or -1. */
    juce::int64 clippedCount (const juce::String& summary)
    {
        if (! summary.contains ("clipped: "))
            return -1;
        return summary.fromFirstOccurrenceOf ("clipped: ", false, false).getLargeIntValue();
    }

    /** Level of the component at `hz` in channel 0 (whole periods assumed), in dB. */
    double componentDb (const juce::AudioBuffer<float>& b, double hz, double rate)
    {
        std::complex<double> sum = 0.0;
        for (int i = 0; i < b.getNumSamples(); ++i)
            sum += (double) b.getSample (0, i) * std::polar (1.0, -juce::MathConstants<double>::twoPi * hz * i / rate);
        return 20.0 * std::log10 (2.0 * std::abs (sum) / b.getNumSamples());
    }

    /** The strongest odd harmonic 3..11 of a tone at `hz`, relative to the tone, in dB. */
    double harmonicsDb (const juce::AudioBuffer<float>& b, double hz, double rate)
    {
        double strongest = -400.0;
        for (int h = 3; h <= 11; h += 2)
            strongest = std::max (strongest, componentDb (b, h * hz, rate));
        return strongest - componentDb (b, hz, rate);
    }
}

// A sine at +6 dBFS written to 16 bits: the file holds full scale, not +6 dBFS,
// and the summary says so and counts the clipped samples.
TEST (WrittenOutput, FiguresAreThoseOfTheSamplesInTheFile)
{
    TestFolder folder;
    writeAudio (folder["loud.wav"], sine (2, 48000, 2.0), 48000.0);
    const auto run = renderWith (folder["loud.wav"], folder["o16.wav"], { "--bits", "16" });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;

    const auto written = readAudio (folder["o16.wav"]);
    ASSERT_EQ (written.bitsPerSample, 16u);
    const auto output = summaryRow (run.stdOut, "output");
    ASSERT_GE (output.size(), 9) << run.stdOut;
    EXPECT_EQ (output[1], "0.0") << run.stdOut;            // sample peak of the file: -0.0003 dBFS
    EXPECT_LT (output[3].getDoubleValue(), 3.0) << run.stdOut;  // true peak of a clipped sine, not +6
    const auto atFullScale = samplesAtFullScale (written.samples, 16);
    EXPECT_GT (atFullScale, 1000);
    EXPECT_NEAR ((double) clippedCount (run.stdOut), (double) atFullScale, 0.01 * (double) atFullScale) << run.stdOut;
}

// A -84 dBFS sine written to 16 bits is two steps tall: with the default
// dither it stays a sine in noise; --no-dither gives a few levels and harmonics.
TEST (WrittenOutput, ShorterWordLengthsAreDitheredUnlessAskedNot)
{
    TestFolder folder;
    const double rate = 48000.0;
    writeAudio (folder["quiet.wav"], sine (2, 96000, std::pow (10.0, -84.0 / 20.0), 1000.0, rate), rate);

    const auto dithered = renderWith (folder["quiet.wav"], folder["d.wav"], { "--bits", "16" });
    const auto plain = renderWith (folder["quiet.wav"], folder["p.wav"], { "--bits", "16", "--no-dither" });
    ASSERT_EQ (dithered.exitCode, 0) << dithered.stdErr;
    ASSERT_EQ (plain.exitCode, 0) << plain.stdErr;
    EXPECT_TRUE (dithered.stdOut.contains ("16-bit integer, TPDF dither")) << dithered.stdOut;
    EXPECT_TRUE (plain.stdOut.contains ("16-bit integer, no dither")) << plain.stdOut;

    const auto levels = [] (const juce::AudioBuffer<float>& b)
    {
        std::set<float> distinct (b.getReadPointer (0), b.getReadPointer (0) + b.getNumSamples());
        return distinct.size();
    };
    const auto d = readAudio (folder["d.wav"]).samples, p = readAudio (folder["p.wav"]).samples;
    EXPECT_LE (levels (p), 8u);
    EXPECT_GT (harmonicsDb (p, 1000.0, rate), -40.0);
    EXPECT_GT (levels (d), levels (p));
    EXPECT_LT (harmonicsDb (d, 1000.0, rate), -45.0);

    // float and 24-bit outputs: nothing to dither at 32f, dither at 24
    const auto wide = renderWith (folder["quiet.wav"], folder["f.wav"], { "--bits", "32f" });
    EXPECT_TRUE (wide.stdOut.contains ("written as 32-bit float")) << wide.stdOut;
    EXPECT_TRUE (renderWith (folder["quiet.wav"], folder["24.wav"], { "--bits", "24" }).stdOut.contains ("24-bit integer, TPDF dither"));
}

struct AdviceCase
{
    const char* output;
    juce::StringArray extra;
    const char* advised;     // must be in the advice
    const char* notAdvised;  // must not be
};

class ClippingAdvice : public ::testing::TestWithParam<AdviceCase> {};

TEST_P (ClippingAdvice, IsTrueForTheSettingsAndFormat)
{
    const auto& c = GetParam();
    TestFolder folder;
    writeAudio (folder["loud.wav"], sine (2, 48000, 2.0), 48000.0);
    const auto run = renderWith (folder["loud.wav"], folder[c.output], c.extra);
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    const auto advice = run.stdOut.fromFirstOccurrenceOf ("clipped: ", false, false).upToFirstOccurrenceOf ("\n", false, false);
    ASSERT_TRUE (advice.isNotEmpty()) << run.stdOut;
    EXPECT_TRUE (advice.contains (c.advised)) << advice;
    EXPECT_FALSE (advice.contains (c.notAdvised)) << advice;
}

INSTANTIATE_TEST_SUITE_P (Cases, ClippingAdvice, ::testing::Values (
    AdviceCase { "o.wav", { "--bits", "16" }, "switch on the output limiter", "nothing" },
    AdviceCase { "o.wav", { "--bits", "24" }, "--bits 32f", "nothing" },
    AdviceCase { "o.wav", { "--bits", "16", "--set", "outputLimiterOn=1", "--set", "outputGain=1" }, "lower the output gain", "output limiter" },
    AdviceCase { "o.flac", { "--bits", "16" }, "output limiter", "32f" },
    AdviceCase { "o.ogg", {}, "lower the output gain", "32f" }));

TEST (WrittenOutput, FailOnClipMakesClippingAnExitStatus)
{
    TestFolder folder;
    writeAudio (folder["loud.wav"], sine (2, 48000, 2.0), 48000.0);
    writeAudio (folder["soft.wav"], sine (2, 48000, 0.1), 48000.0);

    const auto clipped = renderWith (folder["loud.wav"], folder["a.wav"], { "--bits", "16", "--fail-on-clip" });
    EXPECT_EQ (clipped.exitCode, 3) << clipped.stdErr;
    EXPECT_TRUE (clipped.stdErr.contains ("clipped")) << clipped.stdErr;
    EXPECT_TRUE (folder["a.wav"].existsAsFile());  // still written: the user decides
    EXPECT_EQ (renderWith (folder["soft.wav"], folder["b.wav"], { "--bits", "16", "--fail-on-clip" }).exitCode, 0);
    EXPECT_EQ (renderWith (folder["loud.wav"], folder["c.wav"], { "--bits", "16" }).exitCode, 0);
}

// Figures a file is too short for read "n/a", never "-inf LUFS"; a tiny file's
// speed is never "0x".
TEST (WrittenOutput, TooShortForLoudnessReadsNotAvailable)
{
    TestFolder folder;
    writeAudio (folder["blip.wav"], sine (2, 4800, 0.5), 48000.0);  // 0.1 s
    const auto run = renderWith (folder["blip.wav"], folder["o.wav"], {});
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    const auto input = summaryRow (run.stdOut, "input");
    ASSERT_GE (input.size(), 9) << run.stdOut;
    EXPECT_EQ (input[5], "n/a") << run.stdOut;
    EXPECT_EQ (input[7], "n/a") << run.stdOut;
    EXPECT_FALSE (run.stdOut.contains ("-inf")) << run.stdOut;
    EXPECT_FALSE (run.stdOut.contains ("(0x real time)")) << run.stdOut;
}

// Title and artist survive where the output's writer stores them (WAV, Ogg Vorbis).
TEST (WrittenOutput, TagsAreCarriedOver)
{
    TestFolder folder;
    {
        juce::StringPairArray tags;
        tags.set (juce::WavAudioFormat::riffInfoTitle, "Heroes Rite");
        tags.set (juce::WavAudioFormat::riffInfoArtist, "The Band");
        auto stream = folder["tagged.wav"].createOutputStream();
        ASSERT_NE (stream, nullptr);
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (stream.get(), 48000.0, 2, 24, tags, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();
        writer->writeFromAudioSampleBuffer (sine (2, 24000, 0.1), 0, 24000);
    }

    for (const char* name : { "o.wav", "o.ogg" })
    {
        ASSERT_EQ (renderWith (folder["tagged.wav"], folder[name], { "--quiet" }).exitCode, 0);
        std::unique_ptr<juce::AudioFormatReader> reader (testFormats().createReaderFor (folder[name]));
        ASSERT_NE (reader, nullptr);
        const auto values = reader->metadataValues.getAllValues();
        EXPECT_TRUE (values.contains ("Heroes Rite")) << name << ": " << reader->metadataValues.getDescription();
        EXPECT_TRUE (values.contains ("The Band")) << name;
    }
}
