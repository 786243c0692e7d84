// korvane snapshot: the picture it writes is the editor a processor with the
// same settings opens, pixel for pixel.

#include "app/CliRun.h"

#include "core/NuvoxAudioProcessor.h"
#include "core/ProcessorFixture.h"
#include "widgets/WidgetTestSupport.h"

namespace
{

/** The window a processor opens, drawn as the command draws it. */
juce::Image editorPicture (NuvoxAudioProcessor& processor)
{
    // The unique_ptr owns the editor and deletes it on return. The snapshot covers the editor's
    // local bounds, so the expected picture has exactly the editor's own size, which the tests
    // then compare with the command's file.
    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    return editor->createComponentSnapshot (editor->getLocalBounds());
}

juce::Image readPicture (const juce::File& file)
{
    return juce::ImageFileFormat::loadFrom (file);
}

TEST (SnapshotCommand, DrawsTheWindowTheProcessorOpens)
{
    TestFolder folder;
    // The command writes the picture to the path given after -o. It also prints the picture's
    // size, which the next lines check both in its output and in the file's bounds.
    const auto run = runCli ({ "snapshot", "-o", folder["editor.png"].getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.stdErr;
    EXPECT_TRUE (run.stdOut.contains ("1010 x 850")) << run.stdOut;

    const auto written = readPicture (folder["editor.png"]);
    ASSERT_EQ (written.getBounds(), juce::Rectangle<int> (0, 0, 1010, 850));
    NuvoxAudioProcessor processor;
    // The loaded PNG is converted to ARGB so it is compared in the same format as the in-process
    // snapshot. A maximum difference of 0 means every pixel matches exactly.
    EXPECT_EQ (widgettest::maxDifference (written.convertedToFormat (juce::Image::ARGB), editorPicture (processor)), 0);
}

TEST (SnapshotCommand, FollowsTheProgramAndTheSavedState)
{
    TestFolder folder;
    NuvoxAudioProcessor processor;
    // Program 3, a changed gain on band 4 and a different uihue make the saved state draw
    // differently from bare program 3. The meanDifference check at the end depends on that.
    processor.setCurrentProgram (3);
    processor.setParameter (korvane::param::bandOutputGain0 + 4, 0.1f);
    processor.uihue = 0.5f;
    const auto state = saveState (processor);
    ASSERT_TRUE (folder["song.state"].replaceWithData (state.getData(), state.getSize()));

    const auto fromState = runCli ({ "snapshot", "--state", folder["song.state"].getFullPathName(), "-o", folder["state.png"].getFullPathName() });
    ASSERT_EQ (fromState.exitCode, 0) << fromState.stdErr;
    NuvoxAudioProcessor restored;
    // Restoring the same bytes into a fresh processor gives the picture that --state must
    // reproduce.
    restoreState (restored, state);
    const auto expected = editorPicture (restored);
    EXPECT_EQ (widgettest::maxDifference (readPicture (folder["state.png"]).convertedToFormat (juce::Image::ARGB), expected), 0);

    // The program is chosen by the name the processor reports for index 3, so this run sees none
    // of the state's changes.
    const auto byName = runCli ({ "snapshot", "--program", juce::String (processor.getProgramName (3)), "-o", folder["program.png"].getFullPathName() });
    ASSERT_EQ (byName.exitCode, 0) << byName.stdErr;
    NuvoxAudioProcessor onProgram;
    onProgram.setCurrentProgram (3);
    const auto program = readPicture (folder["program.png"]).convertedToFormat (juce::Image::ARGB);
    // This run must match a processor that only switched to program 3.
    EXPECT_EQ (widgettest::maxDifference (program, editorPicture (onProgram)), 0);
    // The state's theme and band gain show; the bare program's do not.
    EXPECT_GT (widgettest::meanDifference (program, expected), 2.0);
}

TEST (SnapshotCommand, PlayingFirstBringsTheMetersToLife)
{
    TestFolder folder;
    ASSERT_EQ (runCli ({ "snapshot", "--program", "NiceMaster1", "-o", folder["quiet.png"].getFullPathName() }).exitCode, 0);
    // The same program with --seed 1 and --play 6 plays audio before drawing, so the meters hold
    // data; the first run draws them idle.
    const auto played = runCli ({ "snapshot", "--program", "NiceMaster1", "--seed", "1", "--play", "6", "-o", folder["played.png"].getFullPathName() });
    ASSERT_EQ (played.exitCode, 0) << played.stdErr;

    const auto quiet = readPicture (folder["quiet.png"]);
    const auto loud = readPicture (folder["played.png"]);
    // createCopy turns each clipped region into an image of its own before it is compared.
    const auto area = [] (const juce::Image& image, juce::Rectangle<int> r) { return image.getClippedImage (r).createCopy(); };
    // The spectrum and band-level rectangles are the bounds the meter tests give those components.
    // The name plate is the top band of the background, which no meter covers.
    const juce::Rectangle<int> spectrum (234, 356, 530, 75), bandLevels (300, 175, 412, 160), namePlate (0, 0, 400, 50);
    EXPECT_GT (widgettest::meanDifference (area (quiet, spectrum), area (loud, spectrum)), 1.0);
    EXPECT_GT (widgettest::maxDifference (area (quiet, bandLevels), area (loud, bandLevels)), 30);
    // The unchanged name plate shows that the differences above come from the meters and not from
    // a shifted or restyled window.
    EXPECT_EQ (widgettest::maxDifference (area (quiet, namePlate), area (loud, namePlate)), 0);
}

TEST (SnapshotCommand, ADamagedWindowSizeInTheStateDrawsTheUsualWindow)
{
    // Each size is tried as both width and height: zero, negative, the largest int, and a very
    // large value.
    for (const char* size : { "0", "-7", "2147483647", "20000" })
    {
        TestFolder folder;
        // The state is a bare XML element carrying only the two window-size attributes.
        ASSERT_TRUE (folder["song.xml"].replaceWithText (juce::String ("<MYPLUGINSETTINGS uiWidth=\"") + size + "\" uiHeight=\"" + size + "\"/>"));
        const auto run = runCli ({ "snapshot", "--state", folder["song.xml"].getFullPathName(), "-o", folder["editor.png"].getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << size << ": " << run.stdErr;
        EXPECT_EQ (readPicture (folder["editor.png"]).getBounds(), juce::Rectangle<int> (0, 0, 1010, 850)) << size;
        // Only the state file and the picture may be in the folder afterwards; no other file may
        // be written.
        EXPECT_EQ (folder.contents(), (std::set<juce::String> { "editor.png", "song.xml" })) << size;
    }
}

TEST (SnapshotCommand, RefusesWhatItCannotDo)
{
    TestFolder folder;
    // Bad arguments are expected to exit with 2. A missing output folder or a missing state file
    // is expected to exit with 1.
    const std::pair<juce::StringArray, int> cases[] {
        { { "snapshot" }, 2 },
        { { "snapshot", "-o", folder["editor.jpg"].getFullPathName() }, 2 },
        { { "snapshot", "--play", "30", "-o", folder["a.png"].getFullPathName() }, 2 },
        { { "snapshot", "--play", "soon", "-o", folder["a.png"].getFullPathName() }, 2 },
        { { "snapshot", "--program", "99", "-o", folder["a.png"].getFullPathName() }, 2 },
        { { "snapshot", "extra", "-o", folder["a.png"].getFullPathName() }, 2 },
        { { "snapshot", "-o", folder["missing/a.png"].getFullPathName() }, 1 },
        { { "snapshot", "--state", folder["nothing.xml"].getFullPathName(), "-o", folder["a.png"].getFullPathName() }, 1 },
    };
    for (const auto& [args, code] : cases)
    {
        const auto run = runCli (args);
        EXPECT_EQ (run.exitCode, code) << args.joinIntoString (" ") << ": " << run.stdErr;
        // Every refusal message begins with the command's own prefix.
        EXPECT_TRUE (run.stdErr.startsWith ("korvane snapshot: ")) << run.stdErr;
    }
    // No refused run may leave a partial a.png behind.
    EXPECT_FALSE (folder["a.png"].exists());

    // --help exits with 0 and prints the usage line to standard output, not to the error stream.
    const auto help = runCli ({ "snapshot", "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_TRUE (help.stdOut.contains ("usage: korvane snapshot")) << help.stdOut;
}

} // namespace
