// korvane render --target-lufs / --ceiling: masters measured by an independent
// meter (ffmpeg's ebur128 filter with true peak), on the demo piece and on a
// real recorded track from a Debian package.

#include "app/CliRun.h"

namespace
{
    // A real track: from the asc-music package (scripts/packages.txt).
    const juce::File realTrack ("/usr/share/games/asc/music/frontiers.mp3");

    // Filled from ffmpeg's printout; both stay NaN when ffmpeg cannot be started, so the
    // EXPECT_NEAR and EXPECT_LE checks on them fail rather than pass.
    struct IndependentMeasure
    {
        double integratedLufs = NAN;
        double truePeakDbtp = NAN;
    };

    /** The last value of a `lavfi.r128.` metadata key that ffmpeg printed. */
    double lastValue (const juce::StringArray& lines, const juce::String& key)
    {
        // ffmpeg prints the keys once per measured frame, so each later match overwrites the
        // earlier one and the value after the last frame is what comes back; NaN when no line
        // holds the key.
        double value = NAN;
        for (const auto& line : lines)
            if (line.contains (key + "="))
                value = line.fromFirstOccurrenceOf (key + "=", false, false).trim().getDoubleValue();
        return value;
    }

    /** Integrated loudness and true peak as ffmpeg's ebur128 filter measures a
        stereo file: its values after the last frame, the loudness to 0.001 LU,
        the true peak as a factor to 0.001 (about 0.01 dB at the ceilings). */
    IndependentMeasure measureWithFfmpeg (const juce::File& file)
    {
        juce::ChildProcess ffmpeg;
        // The null muxer discards the audio, and ametadata prints each frame's ebur128 metadata to
        // standard output, the only stream read here.
        const juce::StringArray command { "ffmpeg", "-hide_banner", "-nostats", "-i", file.getFullPathName(), "-af",
                                          "ebur128=peak=true:metadata=1,ametadata=mode=print:file=-", "-f", "null", "-" };
        IndependentMeasure measure;
        if (! ffmpeg.start (command, juce::ChildProcess::wantStdOut))
            return measure;
        const auto lines = juce::StringArray::fromLines (ffmpeg.readAllProcessOutput());
        measure.integratedLufs = lastValue (lines, "lavfi.r128.I");
        // The louder channel decides; its true peak comes as a linear factor that 20·log10 turns
        // into dBTP, for instance a factor of 0.891 into about -1.0 dBTP.
        const double truePeak = std::max (lastValue (lines, "lavfi.r128.true_peaks_ch0"), lastValue (lines, "lavfi.r128.true_peaks_ch1"));
        measure.truePeakDbtp = 20.0 * std::log10 (truePeak);
        return measure;
    }

    /** Decodes an excerpt of a compressed file into a WAV with ffmpeg. */
    void decodeExcerpt (const juce::File& from, const juce::File& to, double startSeconds, double seconds, int sampleRate)
    {
        juce::ChildProcess ffmpeg;
        // With -ss before -i the input is seeked, so the WAV holds the given number of seconds
        // from the start time, resampled to the given rate and stored as 24-bit little-endian PCM.
        const juce::StringArray command { "ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-ss", juce::String (startSeconds),
                                          "-t", juce::String (seconds), "-i", from.getFullPathName(), "-ar", juce::String (sampleRate),
                                          "-c:a", "pcm_s24le", to.getFullPathName() };
        // ASSERT in a void helper returns from this helper only; the calling test goes on and
        // meets the missing excerpt in its own checks.
        ASSERT_TRUE (ffmpeg.start (command, 0));
        ASSERT_TRUE (ffmpeg.waitForProcessToFinish (60000));
        ASSERT_TRUE (to.existsAsFile());
    }

    /** The summary line of the target. */
    juce::String targetLine (const juce::String& summary)
    {
        // Returns the first line whose trimmed text starts with 'target:', itself trimmed; an
        // empty string when the summary has none, which makes the callers' field and 'no gain'
        // checks fail.
        for (const auto& line : juce::StringArray::fromLines (summary))
            if (line.trim().startsWith ("target:"))
                return line.trim();
        return {};
    }

    void expectMaster (const juce::File& output, double targetLufs, double ceilingDbtp)
    {
        const auto measured = measureWithFfmpeg (output);
        // Loudness must land within 0.1 LU of the target, while the true peak gets no margin: any
        // reading above the ceiling fails.
        EXPECT_NEAR (measured.integratedLufs, targetLufs, 0.1) << output.getFileName();
        EXPECT_LE (measured.truePeakDbtp, ceilingDbtp) << output.getFileName();
    }

    juce::File makeDemo (const TestFolder& folder)
    {
        // The demo command writes its files into the test folder, and only demo-in.wav is taken
        // from them.
        const auto run = runCli ({ "demo", "--out-dir", folder.dir.getFullPathName(), "--quiet" });
        EXPECT_EQ (run.exitCode, 0) << run.stdErr;
        return folder["demo-in.wav"];
    }
}

// One render: the target loudness, an optional ceiling and the name of the output file.
struct TargetCase
{
    double lufs;
    std::optional<double> ceiling;  // none: the default
    const char* output;
};

class LoudnessTargetDemo : public ::testing::TestWithParam<TargetCase> {};

TEST_P (LoudnessTargetDemo, MasterMeasuresAsAskedInAnIndependentMeter)
{
    const auto& c = GetParam();
    TestFolder folder;
    const auto demo = makeDemo (folder);
    const auto output = folder[c.output];

    // The seed is fixed, so each case renders the same master on every run.
    juce::StringArray args { "render", demo.getFullPathName(), "-o", output.getFullPathName(), "--seed", "1",
                             "--target-lufs", juce::String (c.lufs) };
    // --ceiling is passed only when the case sets one; otherwise the CLI's default applies, which
    // the checks below take as -1 dBTP.
    if (c.ceiling)
        args.addArray ({ "--ceiling", juce::String (*c.ceiling) });
    const auto run = runCli (args);
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;

    // The same ceiling is checked against the independent meter and against the summary's text.
    const double ceiling = c.ceiling.value_or (-1.0);
    expectMaster (output, c.lufs, ceiling);

    // The summary names the target and what was reached.
    const auto fields = fieldsOf (targetLine (run.stdOut));
    // At least eight fields: the target as field 1, the ceiling as field 4 and the loudness
    // reached as field 7.
    ASSERT_GE (fields.size(), 8) << run.stdOut;
    // Compared as text with one decimal, so a target of -14 must print as '-14.0' and a ceiling of
    // -0.3 as '-0.3'.
    EXPECT_EQ (fields[1], juce::String (c.lufs, 1));
    EXPECT_EQ (fields[4], juce::String (ceiling, 1));
    // The CLI's own reading of the master must be within 0.05 LU of the target, half the tolerance
    // allowed to ffmpeg's meter.
    EXPECT_NEAR (fields[7].getDoubleValue(), c.lufs, 0.05) << run.stdOut;
}

INSTANTIATE_TEST_SUITE_P (Targets, LoudnessTargetDemo, ::testing::Values (
    TargetCase { -14.0, std::nullopt, "master.wav" },     // the streaming master, default ceiling
    TargetCase { -9.0, -0.3, "loud.flac" },                // far into the limiter, 24-bit FLAC
    TargetCase { -23.0, -2.0, "quiet.wav" }));             // gain down: the limiter idles

TEST (LoudnessTarget, RealTrackMastersToMinus14LufsAndMinus1Dbtp)
{
    // Without the installed track the test fails instead of being skipped.
    ASSERT_TRUE (realTrack.existsAsFile()) << "install scripts/packages.txt";
    TestFolder folder;
    const auto track = folder["track.wav"];
    // A 45 s excerpt taken from 60 s into the track, at 44.1 kHz, is what gets mastered.
    decodeExcerpt (realTrack, track, 60.0, 45.0, 44100);
    const auto output = folder["track-master.wav"];

    const auto run = runCli ({ "render", track.getFullPathName(), "-o", output.getFullPathName(), "--program", "1",
                               "--target-lufs", "-14", "--ceiling", "-1" });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    expectMaster (output, -14.0, -1.0);
    // Only the excerpt and the master remain: the render leaves no other file in the folder.
    EXPECT_EQ (folder.contents(), (std::set<juce::String> { track.getFileName(), output.getFileName() }));
}

TEST (LoudnessTarget, SilenceGetsNoGainAndNoError)
{
    TestFolder folder;
    // One second of digital silence, written at 24 bits.
    juce::AudioBuffer<float> silence (2, 44100);
    silence.clear();
    writeAudio (folder["silence.wav"], silence, 44100.0, 24);

    const auto run = runCli ({ "render", folder["silence.wav"].getFullPathName(), "-o", folder["out.wav"].getFullPathName(),
                               "--target-lufs", "-14" });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    EXPECT_TRUE (targetLine (run.stdOut).contains ("no gain")) << run.stdOut;
    // Every sample of the output must be exactly zero: no gain, and nothing added to the silence.
    EXPECT_EQ (readAudio (folder["out.wav"]).samples.getMagnitude (0, 44100), 0.0f);
}

TEST (LoudnessTarget, BadOptionsAreUsageErrors)
{
    TestFolder folder;
    writeAudio (folder["in.wav"], testSignal (2, 4410, 44100.0), 44100.0, 24);
    const auto in = folder["in.wav"].getFullPathName();
    const auto out = folder["out.wav"].getFullPathName();

    // Each set must be refused: --ceiling without --target-lufs, a target that is not a number, a
    // target of 3, a ceiling above 0 and a ceiling of NaN.
    for (const auto& extra : { juce::StringArray { "--ceiling", "-1" },
                               juce::StringArray { "--target-lufs", "loud" },
                               juce::StringArray { "--target-lufs", "3" },
                               juce::StringArray { "--target-lufs", "-14", "--ceiling", "0.5" },
                               juce::StringArray { "--target-lufs", "-14", "--ceiling", "nan" } })
    {
        juce::StringArray args { "render", in, "-o", out };
        args.addArray (extra);
        const auto run = runCli (args);
        EXPECT_EQ (run.exitCode, 2) << extra.joinIntoString (" ");
        // The second-to-last argument is the option at fault, so stderr must name it; for
        // --target-lufs -14 --ceiling 0.5 that is --ceiling.
        EXPECT_TRUE (run.stdErr.contains (extra[extra.size() - 2])) << run.stdErr;
        // Every attempt uses the same out.wav path, and a refused run must not create it.
        EXPECT_FALSE (folder["out.wav"].exists());
    }
}
