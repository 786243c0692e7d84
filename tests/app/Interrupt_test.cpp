// An interrupted render stops, leaves no temporary files, keeps what existed
// and ends with the conventional status of the signal.

#include "app/CliRun.h"


namespace
{
    struct SignalCase
    {
        const char* name;
        int exitCode;
    };

    class Interrupt : public ::testing::TestWithParam<SignalCase> {};
}

TEST_P (Interrupt, RemovesTemporaryFilesAndKeepsExistingOutputs)
{
    const auto& c = GetParam();
    TestFolder folder;
    const auto out = folder["out"];
    out.createDirectory();
    juce::StringArray inputs;
    for (int i = 0; i < 3; ++i)
    {
        const auto name = "long" + juce::String (i) + ".wav";
        writeAudio (folder[name], testSignal (2, 120 * 44100, 44100.0, i), 44100.0, 16);
        inputs.add (folder[name].getFullPathName().quoted());
    }
    // an output that exists before the render must survive it untouched
    ASSERT_TRUE (out.getChildFile ("long1.wav").replaceWithText ("an earlier master"));

    // Start two renders at once, wait until their temporary files exist, then signal.
    const auto script = juce::String ("\"$1\" render ") + inputs.joinIntoString (" ") + " --out-dir " + out.getFullPathName().quoted()
                        + " -j 2 -q & pid=$!\n"
                          "for i in $(seq 1 600); do [ -n \"$(ls -A " + out.getFullPathName().quoted() + " | grep '^\\.')\" ] && break; sleep 0.05; done\n"
                          "kill -" + c.name + " $pid; wait $pid; echo \"exit $?\"\n";
    juce::ChildProcess process;
    ASSERT_TRUE (process.start (juce::StringArray { "/bin/sh", "-c", script, "sh", KORVANE_CLI }, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const auto shown = process.readAllProcessOutput();
    ASSERT_TRUE (process.waitForProcessToFinish (120000));

    EXPECT_TRUE (shown.contains ("exit " + juce::String (c.exitCode))) << shown;
    EXPECT_TRUE (shown.contains ("interrupted")) << shown;
    for (const auto& entry : juce::RangedDirectoryIterator (out, false, "*", juce::File::findFilesAndDirectories))
        EXPECT_FALSE (entry.getFile().getFileName().startsWith (".")) << "temporary file left: " << entry.getFile().getFileName();
    EXPECT_EQ (out.getChildFile ("long1.wav").loadFileAsString(), "an earlier master");
}

INSTANTIATE_TEST_SUITE_P (Signals, Interrupt, ::testing::Values (SignalCase { "INT", 130 }, SignalCase { "TERM", 143 }),
                          [] (const auto& info) { return std::string (info.param.name); });
