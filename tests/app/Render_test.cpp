// korvane render, end to end: the built executable on files the tests make.

#include "app/CliRun.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    /** Renders `input` to `output` with extra arguments; expects success. */
    Audio render (const juce::File& input, const juce::File& output, const juce::StringArray& extra = {})
    {
        // --quiet always comes before the extra arguments; a failed run is only an EXPECT, so the
        // helper still reads whatever file sits at the output path.
        juce::StringArray args { "render", input.getFullPathName(), "-o", output.getFullPathName(), "--quiet" };
        args.addArray (extra);
        const auto run = runCli (args);
        EXPECT_EQ (run.exitCode, 0) << args.joinIntoString (" ") << "\n" << run.stdErr;
        return readAudio (output);
    }

    // std::max_element with a magnitude comparison gives the first sample of largest absolute
    // value, e.g. {0, -0.6, 0.6} gives index 1.
    int indexOfPeak (const juce::AudioBuffer<float>& buffer, int channel)
    {
        const float* x = buffer.getReadPointer (channel);
        return (int) (std::max_element (x, x + buffer.getNumSamples(), [] (float a, float b) { return std::abs (a) < std::abs (b); }) - x);
    }

    // Largest absolute sample over every channel and the whole length.
    float peak (const juce::AudioBuffer<float>& buffer)
    {
        return buffer.getMagnitude (0, buffer.getNumSamples());
    }

    // False at the first NaN or infinity in any channel.
    bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;
        return true;
    }

    // Band intensity 0 and compressor mix 0; used wherever a test needs the output to stay close
    // to the input.
    const juce::StringArray neutralSettings { "--set", "masterIntensity=0", "--set", "compMix=0" };

    // Switches on modulation, stereo synthesis, the output limiter and three band limiters and
    // clears the bypasses; the fixed seed keeps the random parts the same on every run.
    const juce::StringArray everythingOn { "--set", "modulationOn=1", "--set", "stereoSynthOn=1", "--set", "outputLimiterOn=1",
                                           "--set", "limiterBypass=0", "--set", "ditherBypass=0", "--set", "mbBypass=0",
                                           "--set", "bassBypass=0", "--set", "bandLimiterOn0=1", "--set", "bandLimiterOn5=1",
                                           "--set", "bandLimiterOn10=1", "--seed", "5" };
}

// One input shape: rate, channel count, length in frames and the extension used for both the input
// and the output name.
struct ShapeCase
{
    double sampleRate;
    int channels;
    int frames;
    const char* extension;
};

class RenderShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P (RenderShape, OutputHasTheInputsLengthAndRateInStereo)
{
    const auto& c = GetParam();
    TestFolder folder;
    const auto input = folder[juce::String ("in") + c.extension];
    const auto output = folder[juce::String ("out") + c.extension];
    writeAudio (input, testSignal (c.channels, c.frames, c.sampleRate), c.sampleRate, 24);

    // The input is written at 24 bits; the output must keep its rate and frame count, come out in
    // two channels, hold no NaN or infinity and not be silent.
    const auto out = render (input, output);
    EXPECT_EQ (out.sampleRate, c.sampleRate);
    EXPECT_EQ (out.samples.getNumSamples(), c.frames);
    ASSERT_EQ (out.samples.getNumChannels(), 2);
    EXPECT_TRUE (allFinite (out.samples));
    EXPECT_GT (peak (out.samples), 0.01f);
    // The folder holds just the input and the output: no temporary file is left behind.
    EXPECT_EQ (folder.contents(), (std::set<juce::String> { input.getFileName(), output.getFileName() }));

}

// The frame counts are set against the processing block and the latency, and the extensions cover
// WAV, FLAC and AIFF.
INSTANTIATE_TEST_SUITE_P (Files, RenderShape, ::testing::Values (
    ShapeCase { 44100.0, 2, 44100 + 123, ".wav" },   // not a whole number of blocks
    ShapeCase { 48000.0, 1, 30000, ".wav" },         // mono in, stereo out
    ShapeCase { 96000.0, 2, 300, ".wav" },           // shorter than one block and than the latency
    ShapeCase { 44100.0, 1, 20000, ".flac" },
    ShapeCase { 48000.0, 2, 20000, ".aiff" }));

TEST (Render, MonoInputComesOutLikeTheSameSignalOnBothSides)
{
    // The compressor is mixed out: the finishing blocks run on the left channel
    // of a mono stream only, and unity there keeps the comparison about the layout.
    TestFolder folder;
    // The same mono signal, once as a one-channel file and once copied into both channels of a
    // stereo file.
    const auto mono = testSignal (1, 20000, 48000.0);
    juce::AudioBuffer<float> both (2, mono.getNumSamples());
    both.copyFrom (0, 0, mono, 0, 0, mono.getNumSamples());
    both.copyFrom (1, 0, mono, 0, 0, mono.getNumSamples());
    writeAudio (folder["mono.wav"], mono, 48000.0);
    writeAudio (folder["both.wav"], both, 48000.0);

    // Both renders use the same settings and seed, so a difference beyond 1e-6 could only come
    // from the channel layout.
    const juce::StringArray settings { "--set", "compMix=0", "--seed", "4" };
    const auto fromMono = render (folder["mono.wav"], folder["mono-out.wav"], settings);
    const auto fromBoth = render (folder["both.wav"], folder["both-out.wav"], settings);
    ASSERT_EQ (fromMono.samples.getNumChannels(), 2);
    EXPECT_LT (maxDifference (fromMono.samples, fromBoth.samples), 1.0e-6f);
    EXPECT_GT (peak (fromMono.samples), 0.01f);
}

// Even through the lossy codec the decoded length must be exactly the 30,000 input frames.
TEST (Render, OggVorbisRoundTripsItsLength)
{
    TestFolder folder;
    writeAudio (folder["in.wav"], testSignal (2, 30000, 44100.0), 44100.0);
    const auto out = render (folder["in.wav"], folder["out.ogg"]);
    EXPECT_EQ (out.samples.getNumSamples(), 30000);
    EXPECT_EQ (out.samples.getNumChannels(), 2);
    EXPECT_GT (peak (out.samples), 0.01f);
}

TEST (Render, SampleFormatFollowsTheInputOrBits)
{
    TestFolder folder;
    writeAudio (folder["in16.wav"], testSignal (2, 5000, 44100.0), 44100.0, 16);
    writeAudio (folder["in32.wav"], testSignal (2, 5000, 44100.0), 44100.0, 32);

    // With no --bits the output follows the input: the 16-bit file stays 16-bit integer and the
    // 32-bit one is expected back as 32-bit float; 32f, 24 and 16 force float or integer as named.
    const struct { const char* input; const char* bits; unsigned int expectedBits; bool expectedFloat; } cases[] = {
        { "in16.wav", nullptr, 16, false }, { "in32.wav", nullptr, 32, true }, { "in16.wav", "32f", 32, true },
        { "in32.wav", "24", 24, false },    { "in32.wav", "16", 16, false },
    };
    for (const auto& c : cases)
    {
        // Every case writes the same out.wav, overwriting the one before.
        const auto out = render (folder[c.input], folder["out.wav"], c.bits != nullptr ? juce::StringArray { "--bits", c.bits } : juce::StringArray());
        EXPECT_EQ (out.bitsPerSample, c.expectedBits) << c.input << " " << (c.bits ? c.bits : "");
        EXPECT_EQ (out.isFloat, c.expectedFloat) << c.input << " " << (c.bits ? c.bits : "");
    }

    // 32-bit integers stay integers (JUCE's WAV writer would label them float),
    // hold the float render to 2^-31, and a 32-bit integer input is followed
    const auto asFloat = render (folder["in16.wav"], folder["f.wav"], { "--bits", "32f", "--seed", "1" });
    const auto asInteger = render (folder["in16.wav"], folder["i32.wav"], { "--bits", "32", "--seed", "1" });
    EXPECT_EQ (asInteger.bitsPerSample, 32u);
    EXPECT_FALSE (asInteger.isFloat);
    // The bound of 1e-9 is about two steps of 2^-31 (about 4.66e-10 each), so the integer file
    // must agree with the float render within a couple of 32-bit integer steps.
    EXPECT_LT (maxDifference (asInteger.samples, asFloat.samples), 1.0e-9f);
    // Rendering the 32-bit integer file with no --bits must give 32-bit integer again, not float.
    const auto following = render (folder["i32.wav"], folder["out.wav"]);
    EXPECT_EQ (following.bitsPerSample, 32u);
    EXPECT_FALSE (following.isFloat);
}

struct ImpulseCase
{
    const char* name;
    juce::StringArray settings;
    int allowedSpread; // samples after the click where the output's peak may fall
};

class RenderImpulse : public ::testing::TestWithParam<ImpulseCase> {};

TEST_P (RenderImpulse, AClickStaysAtItsSample)
{
    // The click sits at frame 7001 of 20,000 and is rendered at two rates.
    constexpr int frames = 20000, at = 7001;
    for (const double sampleRate : { 44100.0, 96000.0 })
    {
        TestFolder folder;
        juce::AudioBuffer<float> click (2, frames);
        click.clear();
        click.setSample (0, at, 0.5f);
        click.setSample (1, at, 0.5f);
        writeAudio (folder["click.wav"], click, sampleRate);

        const auto out = render (folder["click.wav"], folder["out.wav"], GetParam().settings);
        ASSERT_EQ (out.samples.getNumSamples(), frames);
        for (int ch = 0; ch < 2; ++ch)
        {
            // Every case allows a spread of 0, so the loudest output sample must fall exactly on
            // frame 7001 in each channel.
            const int found = indexOfPeak (out.samples, ch);
            EXPECT_GE (found, at) << sampleRate << " channel " << ch;
            // The check below measures frames 0 to 6999, at - 1 of them, against a thousandth of
            // the output's peak; frame 7000 is not included.
            EXPECT_LE (found, at + GetParam().allowedSpread) << sampleRate << " channel " << ch;
            // nothing may come out before the click: the trimmed latency is not too long
            EXPECT_LT (out.samples.getMagnitude (ch, 0, at - 1), 1.0e-3f * peak (out.samples)) << sampleRate << " channel " << ch;
        }
    }
}

// Four settings, from neutral to everything switched on; each must keep the click at its sample.
INSTANTIATE_TEST_SUITE_P (Settings, RenderImpulse, ::testing::Values (
    ImpulseCase { "neutral", neutralSettings, 0 },
    ImpulseCase { "program0", {}, 0 },
    ImpulseCase { "niceMaster", { "--program", "NiceMaster1", "--seed", "2" }, 0 },
    ImpulseCase { "everythingOn", everythingOn, 0 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (Render, SeedMakesRendersRepeatable)
{
    TestFolder folder;
    // 60,000 frames of a two-channel signal at 44.1 kHz.
    writeAudio (folder["in.wav"], testSignal (2, 60000, 44100.0), 44100.0);
    // program 3 runs the random band modulation
    const auto first = render (folder["in.wav"], folder["a.wav"], { "--program", "3", "--seed", "7" });
    const auto again = render (folder["in.wav"], folder["b.wav"], { "--program", "3", "--seed", "7" });
    const auto other = render (folder["in.wav"], folder["c.wav"], { "--program", "3", "--seed", "8" });

    // The same seed must give identical files byte for byte and identical samples, and seed 8 must
    // differ somewhere by more than 1e-5.
    EXPECT_EQ (folder["a.wav"].loadFileAsString(), folder["b.wav"].loadFileAsString());
    EXPECT_EQ (maxDifference (first.samples, again.samples), 0.0f);
    EXPECT_GT (maxDifference (first.samples, other.samples), 1.0e-5f);
}

TEST (Render, SetChangesTheOutputAsTheParameterDoes)
{
    TestFolder folder;
    const auto signal = testSignal (2, 30000, 44100.0);
    writeAudio (folder["in.wav"], signal, 44100.0);
    const auto plain = render (folder["in.wav"], folder["plain.wav"]);

    // outputGain is applied as 4 x value: 0.5 doubles the output of program 0 (0.25)
    const auto louder = render (folder["in.wav"], folder["louder.wav"], { "--set", "outputGain=0.5" });
    // The default render scaled by 2, compared with the louder one within 1e-4.
    juce::AudioBuffer<float> doubled (plain.samples);
    doubled.applyGain (2.0f);
    EXPECT_LT (maxDifference (louder.samples, doubled), 1.0e-4f);

    // with no band intensity the bands only split and sum again, and with the
    // compressor's mix at 0 its make-up gain is out: the input comes back
    const auto neutral = render (folder["in.wav"], folder["neutral.wav"], neutralSettings);
    EXPECT_LT (maxDifference (neutral.samples, signal), 1.0e-3f);
    // The default program changes the signal by more than 1e-2, so the neutral render's near match
    // is not one any render would meet.
    EXPECT_GT (maxDifference (plain.samples, signal), 1.0e-2f);
}

TEST (Render, OutputLimiterSwitchBoundsTheOutput)
{
    TestFolder folder;
    writeAudio (folder["in.wav"], testSignal (2, 30000, 44100.0), 44100.0);
    // inputGain 1 is 4 x: peaks well above full scale; the compressor after the
    // output limiter is mixed out so that its make-up gain does not lift them again
    const auto open = render (folder["in.wav"], folder["open.wav"], { "--set", "inputGain=1", "--set", "compMix=0", "--set", "outputLimiterOn=0" });
    const auto limited = render (folder["in.wav"], folder["limited.wav"], { "--set", "inputGain=1", "--set", "compMix=0", "--set", "outputLimiterOn=1" });
    EXPECT_GT (peak (open.samples), 1.0f);
    EXPECT_LE (peak (limited.samples), 1.0f);

    // written as 16-bit, the open output clips, and the summary says so
    for (const char* limiter : { "outputLimiterOn=0", "outputLimiterOn=1" })
    {
        // The same signal written at 16 bits: the clipping note must appear exactly when the
        // limiter is off, that is for the setting ending in 0.
        const auto run = runCli ({ "render", folder["in.wav"].getFullPathName(), "-o", folder["16.wav"].getFullPathName(), "--bits", "16",
                                   "--set", "inputGain=1", "--set", "compMix=0", "--set", limiter });
        EXPECT_EQ (run.exitCode, 0) << run.stdErr;
        EXPECT_EQ (run.stdOut.contains ("samples held at full scale in the 16-bit file"),
                   juce::String (limiter).endsWith ("0")) << run.stdOut;
    }
}

struct StateCase
{
    const char* name;
    // Writes the state file in one of its forms, for the render to load with --state.
    std::function<void (const TestFolder&, const juce::File& state)> make;
};

class RenderState : public ::testing::TestWithParam<StateCase> {};

TEST_P (RenderState, StateSoundsLikeTheSettingsItHolds)
{
    TestFolder folder;
    writeAudio (folder["in.wav"], testSignal (2, 30000, 44100.0), 44100.0);
    const auto state = folder[juce::String ("state-") + GetParam().name];
    GetParam().make (folder, state);

    // Seed 3 for all three renders: the state render must equal the --set render sample for sample
    // and differ from the plain one by more than 1e-3.
    const auto withSet = render (folder["in.wav"], folder["set.wav"], { "--set", "outputGain=0.5", "--seed", "3" });
    const auto withState = render (folder["in.wav"], folder["state.wav"], { "--state", state.getFullPathName(), "--seed", "3" });
    const auto plain = render (folder["in.wav"], folder["plain.wav"], { "--seed", "3" });
    EXPECT_EQ (maxDifference (withState.samples, withSet.samples), 0.0f);
    EXPECT_GT (maxDifference (withState.samples, plain.samples), 1.0e-3f);
}

namespace
{
    /** Program 0 as it ships, but with output gain 0.5 (parameter 34): attributes a state leaves out keep their values. */
    juce::XmlElement outputGainState()
    {
        // Only one attribute is set on the root element.
        juce::XmlElement xml ("MYPLUGINSETTINGS");
        xml.setAttribute ("pg_floats034", 0.5);
        return xml;
    }

    void saveWithCli (const juce::File& state)
    {
        // No input is given: the run only saves the state, in the form the file name asks for.
        const auto run = runCli ({ "render", "--set", "outputGain=0.5", "--save-state", state.getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << run.stdErr;
    }
}

// Two states are written by hand, as XML text and as JUCE's binary XML chunk, and two are saved by
// the CLI under .xml and .bin names; the test names drop everything from the first dot, as
// GoogleTest parameter names take only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Forms, RenderState, ::testing::Values (
    StateCase { "xmlText.xml", [] (const TestFolder&, const juce::File& f) { f.replaceWithText (outputGainState().toString()); } },
    StateCase { "binaryChunk.bin", [] (const TestFolder&, const juce::File& f)
                {
                    juce::MemoryBlock chunk;
                    // copyXmlToBinary wraps the XML in the binary form that getXmlFromBinary reads
                    // back.
                    juce::AudioProcessor::copyXmlToBinary (outputGainState(), chunk);
                    f.replaceWithData (chunk.getData(), chunk.getSize());
                } },
    StateCase { "savedXml.xml", [] (const TestFolder&, const juce::File& f) { saveWithCli (f); } },
    StateCase { "savedChunk.bin", [] (const TestFolder&, const juce::File& f) { saveWithCli (f); } }),
    [] (const auto& info) { return juce::String (info.param.name).upToFirstOccurrenceOf (".", false, false).toStdString(); });

TEST (Render, SavedStateHoldsTheSettingsInTheFormItsNameAsks)
{
    TestFolder folder;
    const auto xmlFile = folder["s.xml"], binaryFile = folder["s.state"];
    // The same program and setting saved twice: the .xml name must get XML text, the .state name
    // the binary chunk.
    for (const auto& file : { xmlFile, binaryFile })
        EXPECT_EQ (runCli ({ "render", "--program", "MidWide", "--set", "bassAmount=0.75", "--save-state", file.getFullPathName() }).exitCode, 0);

    const auto xml = juce::parseXML (xmlFile);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("MYPLUGINSETTINGS"));
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("pg_floats680"), 0.75); // program 6, parameter 80

    juce::MemoryBlock chunk;
    ASSERT_TRUE (binaryFile.loadFileAsData (chunk));
    const auto fromChunk = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (fromChunk, nullptr);
    // With false as its second argument, isEquivalentTo also needs the attributes in the same
    // order.
    EXPECT_TRUE (fromChunk->isEquivalentTo (xml.get(), false));
}

TEST (Render, SavedStateBringsBackItsProgram)
{
    TestFolder folder;
    writeAudio (folder["in.wav"], testSignal (2, 30000, 44100.0), 44100.0);
    const auto state = folder["st.xml"];
    // Saves the NiceMaster1 program, with no input to render.
    const auto save = runCli ({ "render", "--program", "NiceMaster1", "--save-state", state.getFullPathName() });
    ASSERT_EQ (save.exitCode, 0) << save.stdErr;

    const auto fromState = render (folder["in.wav"], folder["state.wav"], { "--state", state.getFullPathName(), "--seed", "3" });
    const auto program8 = render (folder["in.wav"], folder["p8.wav"], { "--program", "8", "--seed", "3" });
    const auto program0 = render (folder["in.wav"], folder["p0.wav"], { "--seed", "3" });
    // The state must render exactly as program 8 does and differ from program 0 by more than 1e-3:
    // the saved state brings back its program, not only its values.
    EXPECT_EQ (maxDifference (fromState.samples, program8.samples), 0.0f);
    EXPECT_GT (maxDifference (fromState.samples, program0.samples), 1.0e-3f);
}

TEST (Render, BatchRendersInParallelAndReportsEachFile)
{
    TestFolder folder;
    const auto outDir = folder["out"];
    // Four inputs of 20,000, 21,000, 22,000 and 23,000 frames, so each output's length shows which
    // input it came from.
    for (int i = 0; i < 4; ++i)
        writeAudio (folder["in" + juce::String (i) + ".wav"], testSignal (2, 20000 + 1000 * i, 44100.0, i), 44100.0);

    // Three jobs for four files.
    const auto run = runCli ({ "render", folder["in0.wav"].getFullPathName(), folder["in1.wav"].getFullPathName(),
                               folder["in2.wav"].getFullPathName(), folder["in3.wav"].getFullPathName(),
                               "--out-dir", outDir.getFullPathName(), "-j", "3", "--seed", "1" });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    EXPECT_TRUE (run.stdErr.isEmpty()) << run.stdErr; // not a terminal: no progress bar

    for (int i = 0; i < 4; ++i)
    {
        const auto name = "in" + juce::String (i) + ".wav";
        EXPECT_EQ (readAudio (outDir.getChildFile (name)).samples.getNumSamples(), 20000 + 1000 * i);
        const auto single = render (folder[name], folder["single.wav"], { "--seed", "1" });
        // Each batch output must equal, sample for sample, a single render of the same file with
        // the same seed; single.wav is overwritten each time round.
        EXPECT_EQ (maxDifference (readAudio (outDir.getChildFile (name)).samples, single.samples), 0.0f) << name;
        EXPECT_TRUE (run.stdOut.contains (name)) << run.stdOut;
    }
    // Order is checked for the first two and the last two summaries.
    EXPECT_LT (run.stdOut.indexOf ("in0.wav"), run.stdOut.indexOf ("in1.wav")); // summaries in file order
    EXPECT_LT (run.stdOut.indexOf ("in2.wav"), run.stdOut.indexOf ("in3.wav"));
}

TEST (Render, SummaryGivesPeaksAndLoudness)
{
    // A 997 Hz sine at -20 dBFS on both channels reads -20 LUFS (EBU R128), with
    // its sample and true peak at -20 dB and no loudness range. A mono one is
    // measured as one channel, 3 LU quieter, as BS.1770 weighs a mono file; its
    // stereo output reads -20 LUFS again.
    for (const int channels : { 2, 1 })
    {
        TestFolder folder;
        // Ten seconds at 48 kHz; an amplitude of 0.1 is 20·log10(0.1) = -20 dBFS.
        juce::AudioBuffer<float> sine (channels, 10 * 48000);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < sine.getNumSamples(); ++i)
                sine.setSample (ch, i, 0.1f * (float) std::sin (juce::MathConstants<double>::twoPi * 997.0 * i / 48000.0));
        writeAudio (folder["sine.wav"], sine, 48000.0);

        auto args = juce::StringArray { "render", folder["sine.wav"].getFullPathName(), "-o", folder["out.wav"].getFullPathName() };
        // Neutral settings keep the output at the input's level, so both rows expect the same
        // peaks.
        args.addArray (neutralSettings);
        const auto run = runCli (args);
        ASSERT_EQ (run.exitCode, 0) << run.stdErr;
        for (const char* row : { "input", "output" })
        {
            const auto fields = summaryRow (run.stdOut, row);
            // Only the input row of the mono run expects -23 LUFS; every other row, the mono run's
            // stereo output included, expects -20.
            const double loudness = channels == 1 && juce::String (row) == "input" ? -23.0 : -20.0;
            ASSERT_GE (fields.size(), 9) << run.stdOut;
            EXPECT_NEAR (fields[1].getDoubleValue(), -20.0, 0.05) << row << ": " << run.stdOut; // sample peak, dBFS
            EXPECT_NEAR (fields[3].getDoubleValue(), -20.0, 0.1) << row << ": " << run.stdOut;  // true peak, dBTP
            EXPECT_NEAR (fields[5].getDoubleValue(), loudness, 0.15) << row << ": " << run.stdOut; // integrated, LUFS
            EXPECT_NEAR (fields[7].getDoubleValue(), 0.0, 0.1) << row << ": " << run.stdOut;    // range, LU
        }
        // With neutral settings the band limiters report no reduction, and the channel note names
        // the layout of each run.
        EXPECT_TRUE (run.stdOut.contains ("band limiters: 0.0 dB")) << run.stdOut;
        EXPECT_TRUE (run.stdOut.contains (channels == 1 ? "mono in, stereo out" : "stereo")) << run.stdOut;
    }
}

TEST (Render, ProgressBarOnlyOnATerminalForLongFiles)
{
    TestFolder folder;
    // Eight seconds counts as long here, one second as short.
    writeAudio (folder["long.wav"], testSignal (2, 8 * 44100, 44100.0), 44100.0);
    writeAudio (folder["short.wav"], testSignal (2, 44100, 44100.0), 44100.0);

    // `script` runs the command on a pseudo-terminal and copies what it shows
    const auto onTerminal = [&] (const char* input, const char* extra)
    {
        // Paths are quoted, as the command runs through the shell that script starts.
        const auto command = juce::String (KORVANE_CLI).quoted() + " render " + folder[input].getFullPathName().quoted()
                             + " -o " + folder["out.wav"].getFullPathName().quoted() + " " + extra;
        juce::ChildProcess process;
        // script -q drops its own messages, -e returns the command's exit status, -c runs the
        // command and /dev/null takes the typescript file.
        EXPECT_TRUE (process.start (juce::StringArray { "script", "-qec", command, "/dev/null" }));
        const auto shown = process.readAllProcessOutput();
        EXPECT_EQ (process.getExitCode(), 0u) << shown;
        return shown;
    };

    // The long file must finish its bar at 100%; the short one shows no bar but still its summary,
    // and --quiet leaves nothing on the terminal.
    EXPECT_TRUE (onTerminal ("long.wav", "").contains ("] 100%"));
    EXPECT_FALSE (onTerminal ("short.wav", "").contains ("%"));
    EXPECT_TRUE (onTerminal ("short.wav", "").contains ("LUFS"));
    EXPECT_TRUE (onTerminal ("long.wav", "--quiet").trim().isEmpty());
}

// However long the file name, the bar fits the terminal's width and never wraps.
TEST (Render, ProgressBarFitsTheTerminal)
{
    TestFolder folder;
    // Four copies of a 24-character piece plus .wav make a 100-character name, longer than every
    // width tried.
    const auto name = juce::String::repeatedString ("a-rather-long-file-name-", 4) + ".wav";
    writeAudio (folder[name], testSignal (2, 8 * 44100, 44100.0), 44100.0);

    for (const int columns : { 50, 30, 12 })
    {
        // stty sets the pseudo-terminal's width before the render starts.
        const auto command = "stty cols " + juce::String (columns) + "; " + juce::String (KORVANE_CLI).quoted() + " render "
                             + folder[name].getFullPathName().quoted() + " -o " + folder["out.wav"].getFullPathName().quoted();
        juce::ChildProcess process;
        ASSERT_TRUE (process.start (juce::StringArray { "script", "-qec", command, "/dev/null" }));
        const auto shown = process.readAllProcessOutput();
        ASSERT_EQ (process.getExitCode(), 0u) << shown;

        // Removing the erase-to-end-of-line sequence and splitting on carriage returns and
        // newlines leaves one token per redraw of the bar.
        const auto redraws = juce::StringArray::fromTokens (shown.replace ("\033[K", ""), "\r\n", "");
        int drawn = 0;
        for (const auto& line : redraws)
            if (line.contains ("%"))
            {
                // Strictly shorter than the width, so at 12 columns a redraw holds at most 11
                // characters.
                EXPECT_LT (line.length(), columns) << "'" << line << "'";
                ++drawn;
            }
        // At least one redraw must appear at each width, so the check cannot pass with no bar
        // drawn.
        EXPECT_GT (drawn, 0) << shown;
    }
}


TEST (Render, FormatChoosesTheOutputFormatOfABatch)
{
    TestFolder folder;
    // A 24-bit stereo WAV and a 16-bit mono AIFF go through the same batch.
    writeAudio (folder["a.wav"], testSignal (2, 20000, 44100.0), 44100.0, 24);
    writeAudio (folder["b.aiff"], testSignal (1, 20000, 44100.0), 44100.0, 16);
    for (const char* format : { "flac", "aiff", "ogg", "wav", "FLAC" })
    {
        const auto out = folder[juce::String ("out-") + format];
        const auto run = runCli ({ "render", folder["a.wav"].getFullPathName(), folder["b.aiff"].getFullPathName(),
                                   "--out-dir", out.getFullPathName(), "--format", format, "-q" });
        ASSERT_EQ (run.exitCode, 0) << format << ": " << run.stdErr;
        for (const char* name : { "a", "b" })
        {
            // Output names take the format in lower case, so FLAC gives a.flac and b.flac.
            const auto file = out.getChildFile (juce::String (name) + "." + juce::String (format).toLowerCase());
            std::unique_ptr<juce::AudioFormatReader> reader (testFormats().createReaderFor (file));
            ASSERT_NE (reader, nullptr) << file.getFullPathName();
            // The ogg case is looked for as vorbis in the reader's format name; the others by
            // their own name, ignoring case.
            const juce::String expected = juce::String (format) == "ogg" ? "vorbis" : format;
            EXPECT_TRUE (reader->getFormatName().containsIgnoreCase (expected)) << reader->getFormatName();
        }
    }

    // Usage errors: --format with a single -o output, a format that is not offered, and an Ogg
    // quality of 11.
    const juce::StringArray wrong[] = {
        { "render", folder["a.wav"].getFullPathName(), "-o", folder["x.wav"].getFullPathName(), "--format", "flac" },
        { "render", folder["a.wav"].getFullPathName(), "--out-dir", folder["y"].getFullPathName(), "--format", "mp3" },
        { "render", folder["a.wav"].getFullPathName(), "--out-dir", folder["y"].getFullPathName(), "--ogg-quality", "11" },
    };
    for (const auto& args : wrong)
        EXPECT_EQ (runCli (args).exitCode, 2) << args.joinIntoString (" ");
}

TEST (Render, OggQualityTradesSizeForFidelity)
{
    TestFolder folder;
    writeAudio (folder["in.wav"], testSignal (2, 5 * 44100, 44100.0), 44100.0);
    juce::int64 sizes[2] {};
    int i = 0;
    // The lowest and highest quality tried on the same five seconds; the top-quality file must be
    // more than twice the size of the other.
    for (const char* quality : { "1", "10" })
    {
        const auto out = folder[juce::String ("q") + quality + ".ogg"];
        ASSERT_EQ (runCli ({ "render", folder["in.wav"].getFullPathName(), "-o", out.getFullPathName(), "--ogg-quality", quality, "-q" }).exitCode, 0);
        sizes[i++] = out.getSize();
    }
    EXPECT_GT (sizes[1], 2 * sizes[0]);
}
