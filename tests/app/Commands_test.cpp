// korvane programs, params, demo and the help of every command, end to end.

#include "app/CliRun.h"

#include "core/FactoryPrograms.h"
#include "dsp/dynamicsBlock.h"
#include "dsp/limiterBlock.h"
#include "dsp/multibandBlock.h"

#include <juce_graphics/juce_graphics.h>

// Each line must read as the index, two spaces and the program's name, in the order of
// factoryPrograms().
TEST (ProgramsCommand, ListsTheElevenFactoryProgramsInOrder)
{
    const auto run = runCli ({ "programs" });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    const auto lines = juce::StringArray::fromLines (run.stdOut.trimEnd());
    // After trimming the final newline, there is one line per program and no header.
    ASSERT_EQ (lines.size(), korvane::numPrograms) << run.stdOut;
    for (int p = 0; p < korvane::numPrograms; ++p)
        EXPECT_EQ (lines[p].trim(), juce::String (p) + "  " + korvane::factoryPrograms()[(size_t) p].name);
}

TEST (ParamsCommand, ListsEveryParameterWithTheChosenValues)
{
    // The program is chosen by name, and one parameter is then overridden with --set.
    const auto run = runCli ({ "params", "--program", "niceMASTER1", "--set", "outputGain=0.75" });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    const auto lines = juce::StringArray::fromLines (run.stdOut.trimEnd());
    // One header line followed by one line per parameter.
    ASSERT_EQ (lines.size(), korvane::numParameters + 1) << run.stdOut;

    // Index 8 is taken as the program that the name niceMASTER1 selects, even though its letter
    // case differs.
    const auto& program = korvane::factoryPrograms()[8];
    for (int i = 0; i < korvane::numParameters; ++i)
    {
        // i + 1 skips the header line.
        const auto fields = fieldsOf (lines[i + 1]);
        ASSERT_GE (fields.size(), 4) << lines[i + 1];
        EXPECT_EQ (fields[0].getIntValue(), i);
        EXPECT_EQ (fields[1], korvane::parameterTable()[(size_t) i].id);
        // The test expects the outputGain assignment to land at index 34; every other row must
        // show the program's own value.
        const float expected = i == 34 ? 0.75f : program.values[(size_t) i];
        // juce::String (value, 2) writes two decimals, so 0.75 must appear as "0.75".
        EXPECT_EQ (fields[2], juce::String (expected, 2)) << lines[i + 1];
        EXPECT_TRUE (lines[i + 1].endsWith (korvane::parameterTable()[(size_t) i].drives));
    }
}

// The "shown" column is the text the window shows: the blocks' own texts, the
// band strip's and dials' readouts, with units.
TEST (ParamsCommand, ShowsValuesAsTheWindowDoes)
{
    // Builds the expected text from the DSP block's own display of a value, so these cases follow
    // the block's formatting rather than a fixed string. Each call sets the parameter on a freshly
    // built block.
    const auto blockText = [] (auto block, int index, float value)
    {
        block.setMyParameter (index, value);
        return juce::String (block.getParameterDisplay (index));
    };
    // Fixed cases pin the window's conversions, for example inputGain=0.5 shows "6.02 dB" and
    // bandOutputGain3=0.25 shows "-6.0 dB"; the block-derived cases only add the unit the window
    // appends.
    const std::pair<const char*, juce::String> cases[] = {
        { "outputGain=0.25", "0.00 dB" },
        { "inputGain=0.5", "6.02 dB" },
        { "bandOutputGain3=0.25", "-6.0 dB" },
        { "bandIntensity4=0.5", "50 %" },
        { "bandLimiterRelease=0.5", "25 ms" },
        { "limiterThreshold=0.5", blockText (limiterBlock (44100.0), 0, 0.5f) + " dB" },
        { "limiterRelease=0.3", blockText (limiterBlock (44100.0), 2, 0.3f) + " x10 ms" },
        { "compRatio=0.4", blockText (dynamicsBlock (44100.0), 1, 0.4f) + ":1" },
        { "mbLowCrossover=0.2", blockText (multibandBlock (44100.0), 1, 0.2f) + " Hz" },
        { "outputLimiterOn=1", "on" },
        { "limiterBypass=1", "bypassed" },
        { "internalProgramLetter=0.2", "C" },
        { "internalProgramNumber=0.3", "4" },
    };
    for (const auto& [assignment, shown] : cases)
    {
        const auto run = runCli ({ "params", "--set", assignment });
        ASSERT_EQ (run.exitCode, 0) << run.stdErr;
        // The parameter id is the text before "=".
        const auto name = juce::String (assignment).upToFirstOccurrenceOf ("=", false, false);
        // Finds the row whose second word is the id. StringArray's operator[] returns an empty
        // string for an index out of range, so a short line such as a header simply fails to
        // match.
        const auto line = [&]
        {
            for (const auto& l : juce::StringArray::fromLines (run.stdOut))
                if (fieldsOf (l)[1] == name)
                    return l;
            return juce::String();
        }();
        // The shown text must be set off by two spaces on each side, so a value cannot pass by
        // matching part of a longer column.
        EXPECT_TRUE (line.contains ("  " + shown + "  ")) << assignment << " -> '" << line << "', expected '" << shown << "'";
    }
}

TEST (Help, EveryCommandExplainsItselfAndSucceeds)
{
    const std::pair<juce::StringArray, const char*> cases[] = {
        { { "--help" }, "usage: korvane COMMAND" },
        { { "render", "--help" }, "usage: korvane render IN..." },
        { { "render", "-h" }, "--save-state FILE" },
        { { "programs", "--help" }, "usage: korvane programs" },
        { { "params", "--help" }, "usage: korvane params" },
        { { "demo", "--help" }, "usage: korvane demo" },
        { { "render", "--help" }, "default 0" },
        { { "render", "--help" }, "--no-dither" },
        { { "--version" }, "korvane 4.0.0" },
    };
    // Every help request must succeed, print to stdout and leave stderr empty.
    for (const auto& [args, text] : cases)
    {
        const auto run = runCli (args);
        EXPECT_EQ (run.exitCode, 0) << args.joinIntoString (" ");
        EXPECT_TRUE (run.stdOut.contains (text)) << run.stdOut;
        EXPECT_TRUE (run.stdErr.isEmpty()) << run.stdErr;
    }
}

// --seed changes nothing that params shows, so it neither offers nor takes it.
TEST (Help, SeedOnlyWhereAudioIsRendered)
{
    EXPECT_FALSE (runCli ({ "params", "--help" }).stdOut.contains ("--seed"));
    // params refuses --seed as an unknown option, with exit code 2.
    EXPECT_EQ (runCli ({ "params", "--seed", "1" }).exitCode, 2);
    // Only the commands that render audio list --seed in their help.
    for (const char* command : { "render", "snapshot" })
        EXPECT_TRUE (runCli ({ command, "--help" }).stdOut.contains ("--seed")) << command;
}

TEST (DemoCommand, WritesThePieceTheMasterAndThePicture)
{
    TestFolder folder;
    const auto run = runCli ({ "demo", "--out-dir", folder["demo"].getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;

    const auto piece = readAudio (folder["demo/demo-in.wav"]);
    const auto mastered = readAudio (folder["demo/demo-out.wav"]);
    EXPECT_EQ (piece.sampleRate, 44100.0);
    // 20 seconds at 44100 Hz is 882000 frames.
    EXPECT_EQ (piece.samples.getNumSamples(), 20 * 44100);
    EXPECT_EQ (piece.samples.getNumChannels(), 2);
    EXPECT_EQ (mastered.samples.getNumSamples(), piece.samples.getNumSamples());
    // A peak of 0.5 is 20·log10(0.5) ≈ -6.02 dBFS.
    EXPECT_NEAR (piece.samples.getMagnitude (0, piece.samples.getNumSamples()), 0.5f, 0.01f); // mixed with 6 dB headroom
    EXPECT_GT (maxDifference (piece.samples, mastered.samples), 0.05f);                         // the master changed it

    const auto picture = juce::ImageFileFormat::loadFrom (folder["demo/demo.png"]);
    // The picture must come out at 1200 × 860 pixels.
    EXPECT_EQ (picture.getWidth(), 1200);
    EXPECT_EQ (picture.getHeight(), 860);

    // stdout names the program, the three files written and a loudness figure.
    for (const char* text : { "NiceMaster1", "demo-in.wav", "demo-out.wav", "demo.png", "LUFS" })
        EXPECT_TRUE (run.stdOut.contains (text)) << text << "\n" << run.stdOut;

    // the same piece and seed give the same master
    const auto again = runCli ({ "demo", "--out-dir", folder["again"].getFullPathName(), "--quiet" });
    ASSERT_EQ (again.exitCode, 0) << again.stdErr;
    EXPECT_TRUE (again.stdOut.isEmpty());
    // A difference of exactly zero requires every sample to match the first run, so any randomness
    // in rendering may depend only on the seed.
    EXPECT_EQ (maxDifference (readAudio (folder["again/demo-out.wav"]).samples, mastered.samples), 0.0f);
}
