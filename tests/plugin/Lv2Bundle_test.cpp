// The host tool loads the LV2 plug-in of the bundle it is given, whatever other
// LV2 bundles (a foreign plug-in, an older copy of ours) lie on the search path.

#include "app/CliRun.h"
#include "plugin/HostReport.h"

namespace
{
    const juce::File builtBundle { KORVANE_LV2_PLUGIN };

    /** A bundle that declares a plug-in of another maker (no binary: finding it is enough). */
    void writeForeignBundle (const juce::File& bundle)
    {
        bundle.createDirectory();
        bundle.getChildFile ("manifest.ttl").replaceWithText (
            "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
            "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
            "<http://example.org/aa-foreign-analyzer>\n\ta lv2:Plugin ;\n\tlv2:binary <foreign.so> ;\n\trdfs:seeAlso <foreign.ttl> .\n");
        bundle.getChildFile ("foreign.ttl").replaceWithText (
            "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
            "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
            "<http://example.org/aa-foreign-analyzer>\n\ta lv2:Plugin ;\n\tdoap:name \"Foreign Analyzer\" ;\n\tlv2:port [] .\n");
    }

    /** A copy of the built bundle under another name, as an older installed copy would be. */
    void writeOlderCopy (const juce::File& bundle)
    {
        ASSERT_TRUE (builtBundle.copyDirectoryTo (bundle));
        const auto dsp = bundle.getChildFile ("dsp.ttl");
        ASSERT_TRUE (dsp.replaceWithText (dsp.loadFileAsString().replace ("doap:name \"KORVANEV4\"", "doap:name \"KORVANE OLD\"")));
    }

    HostReport runHost (const juce::File& home, const juce::File& bundle)
    {
        return HostReport ({ "env", "HOME=" + home.getFullPathName(), KORVANE_HOST_TOOL, "--brief", bundle.getFullPathName() });
    }
}

TEST (Lv2HostTool, LoadsTheGivenBundleBesideForeignAndOlderBundles)
{
    TestFolder folder;
    writeForeignBundle (folder["home/.lv2/aa-foreign.lv2"]);
    writeOlderCopy (folder["home/.lv2/KORVANEV4.lv2"]);
    writeForeignBundle (folder["plugins/aa-foreign.lv2"]);
    ASSERT_TRUE (builtBundle.copyDirectoryTo (folder["plugins/KORVANEV4.lv2"]));

    const auto report = runHost (folder["home"], folder["plugins/KORVANEV4.lv2"]);
    ASSERT_EQ (report.exitCode, 0) << report.output;
    EXPECT_EQ (report["name"], "KORVANEV4");
    EXPECT_EQ (report["manufacturer"], "Ostrevo");
    EXPECT_EQ (report["parameters"], "86");
}

TEST (Lv2HostTool, FailsClearlyOnABundleWithoutALoadablePlugIn)
{
    TestFolder folder;
    writeForeignBundle (folder["plugins/aa-foreign.lv2"]);
    folder["plugins/empty.lv2"].createDirectory();

    for (const auto& [bundle, message] : { std::pair { "plugins/empty.lv2", "no LV2 plug-in declared in" },
                                           std::pair { "plugins/aa-foreign.lv2", "cannot instantiate" } })
    {
        juce::ChildProcess process;
        ASSERT_TRUE (process.start (juce::StringArray { "/bin/sh", "-c", "exec 2>&1; exec \"$@\"", "sh", KORVANE_HOST_TOOL, "--brief",
                                                        folder[bundle].getFullPathName() }));
        const auto output = process.readAllProcessOutput();
        ASSERT_TRUE (process.waitForProcessToFinish (60000));
        EXPECT_EQ (process.getExitCode(), 1u) << output;
        EXPECT_TRUE (output.contains (message)) << output;
        EXPECT_FALSE (output.contains ("name: ")) << output;
    }
}
