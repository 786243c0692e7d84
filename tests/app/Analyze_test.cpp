// korvane analyze and the JSON results of analyze and render, end to end.

#include "app/CliRun.h"

namespace
{
    // Builds a 997 Hz sine as if sampled at 48 kHz, whatever rate the file is later given, with
    // every channel holding the same samples. An amplitude of 0.1 peaks at 20·log10(0.1) = -20
    // dBFS.
    juce::AudioBuffer<float> sine (int channels, int frames, float amplitude)
    {
        juce::AudioBuffer<float> buffer (channels, frames);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < frames; ++i)
                buffer.setSample (ch, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * 997.0 * i / 48000.0));
        return buffer;
    }
}

// A 997 Hz sine at -20 dBFS reads -20 LUFS in stereo and -23 LUFS in mono.
TEST (Analyze, PrintsTheFiguresOfEachFileWithoutRendering)
{
    TestFolder folder;
    // 5 × 48000 = 240000 frames, which the summary must show as 0:05.0, with 24 bits reported as
    // "24-bit integer".
    writeAudio (folder["stereo.wav"], sine (2, 5 * 48000, 0.1f), 48000.0, 24);
    writeAudio (folder["mono.flac"], sine (1, 5 * 48000, 0.1f), 48000.0, 16);
    // The folder's names before the run; comparing them afterwards shows that analyze leaves no
    // file behind, not even a temporary one.
    const auto before = folder.contents();

    const auto run = runCli ({ "analyze", folder["stereo.wav"].getFullPathName(), folder["mono.flac"].getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    EXPECT_EQ (folder.contents(), before);  // nothing written

    // Splits stdout at the first mention of mono.flac, so this only works if the stereo file's
    // block is printed first, as its argument comes first; the marker itself belongs to neither
    // part.
    const auto stereoPart = run.stdOut.upToFirstOccurrenceOf ("mono.flac", false, false);
    const auto monoPart = run.stdOut.fromFirstOccurrenceOf ("mono.flac", false, false);
    EXPECT_TRUE (stereoPart.contains ("48000 Hz, stereo, 0:05.0, 24-bit integer")) << run.stdOut;
    EXPECT_TRUE (monoPart.contains ("48000 Hz, mono, 0:05.0, 16-bit integer")) << run.stdOut;
    // summaryRow takes the first line of each part whose trimmed text starts with "file" and
    // splits it on spaces.
    const auto stereo = summaryRow (stereoPart, "file"), mono = summaryRow (monoPart, "file");
    // At least nine words, so reading words 1 and 5 below cannot run past the row.
    ASSERT_GE (stereo.size(), 9) << run.stdOut;
    ASSERT_GE (mono.size(), 9) << run.stdOut;
    // Word 1 must sit at -20 within 0.05 and word 5 at -20 within 0.1, the same tolerances the
    // JSON test applies to the sample peak and the integrated loudness.
    EXPECT_NEAR (stereo[1].getDoubleValue(), -20.0, 0.05);
    EXPECT_NEAR (stereo[5].getDoubleValue(), -20.0, 0.1);
    // The mono file reads about 3 dB lower (10·log10(2) ≈ 3.01) than two identical stereo
    // channels, hence -23 and not -20, with a wider tolerance.
    EXPECT_NEAR (mono[5].getDoubleValue(), -23.0, 0.15);
}

TEST (Analyze, JsonCoversTheWholeBatchFailuresIncluded)
{
    TestFolder folder;
    writeAudio (folder["a.wav"], sine (2, 48000, 0.1f), 48000.0);
    // 480 frames at 48 kHz is 10 ms.
    writeAudio (folder["blip.wav"], sine (2, 480, 0.1f), 48000.0);
    // Text under a .wav name, so only reading the file can reveal the fault.
    folder["bad.wav"].replaceWithText ("not audio");

    // The bad file sits between the good ones, so the array below must keep command-line order
    // with the failure at its own place.
    const auto run = runCli ({ "analyze", "--json", folder["a.wav"].getFullPathName(), folder["bad.wav"].getFullPathName(),
                               folder["blip.wav"].getFullPathName() });
    // One failed file makes the exit code 1, yet stdout must still hold JSON for the whole batch.
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.stdErr.contains ("bad.wav")) << run.stdErr;

    const auto json = juce::JSON::parse (run.stdOut);
    ASSERT_TRUE (json.isObject()) << run.stdOut;
    EXPECT_EQ (json["command"].toString(), "analyze");
    EXPECT_EQ ((int) json["failed"], 1);
    const auto* files = json["files"].getArray();
    ASSERT_NE (files, nullptr);
    // One entry per input, the failed one included.
    ASSERT_EQ (files->size(), 3);
    EXPECT_NEAR ((double) (*files)[0]["figures"]["integratedLufs"], -20.0, 0.1);
    EXPECT_NEAR ((double) (*files)[0]["figures"]["samplePeakDbfs"], -20.0, 0.05);
    EXPECT_TRUE ((*files)[1]["error"].toString().contains ("bad.wav"));
    // Juce's var yields a void value for a missing property, so figures that cannot be measured
    // must be left out rather than written as numbers.
    EXPECT_TRUE ((*files)[2]["figures"]["integratedLufs"].isVoid());  // 10 ms: too short
    EXPECT_TRUE ((*files)[2]["figures"]["loudnessRangeLu"].isVoid());
}

TEST (Render, JsonReportsEveryFileOfTheBatch)
{
    TestFolder folder;
    // An amplitude of 2.0 peaks at 20·log10(2) ≈ +6 dBFS, past full scale.
    writeAudio (folder["a.wav"], sine (2, 48000, 2.0f), 48000.0);
    writeAudio (folder["b.wav"], sine (1, 48000, 0.1f), 48000.0);

    const auto run = runCli ({ "render", "--json", folder["a.wav"].getFullPathName(), folder["b.wav"].getFullPathName(),
                               "--out-dir", folder["out"].getFullPathName(), "--bits", "16" });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    const auto json = juce::JSON::parse (run.stdOut);
    ASSERT_TRUE (json.isObject()) << run.stdOut;
    EXPECT_EQ (json["command"].toString(), "render");
    EXPECT_FALSE ((bool) json["interrupted"]);
    const auto* files = json["files"].getArray();
    ASSERT_NE (files, nullptr);
    ASSERT_EQ (files->size(), 2);
    const auto& a = (*files)[0];
    EXPECT_TRUE (a["input"].toString().endsWith ("a.wav"));
    // With --out-dir, each output keeps its input's file name inside the given folder.
    EXPECT_TRUE (a["output"].toString().endsWith ("out/a.wav"));
    EXPECT_EQ (a["outputSamples"].toString(), "integer");
    EXPECT_EQ ((int) a["outputBits"], 16);
    // No dither option is given, so tpdf is what a 16-bit integer render reports by default.
    EXPECT_EQ (a["dither"].toString(), "tpdf");
    EXPECT_GT ((juce::int64) a["clippedSamples"], 0);
    EXPECT_NEAR ((double) a["outputFigures"]["samplePeakDbfs"], 0.0, 0.001);  // as written: full scale, not +6
    EXPECT_EQ ((int) (*files)[1]["channels"], 1);  // of the input
    // The mono input peaks at -20 dBFS and must report no clipped samples.
    EXPECT_EQ ((juce::int64) (*files)[1]["clippedSamples"], 0);
}
