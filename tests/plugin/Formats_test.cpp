// Loads the built plug-ins the way hosts do and checks what the hosts see.

#include "plugin/HostReport.h"

#include "core/FactoryPrograms.h"

#include <gtest/gtest.h>

namespace
{
    const char* const programNames[] = { "General 1", "General 2", "General 3", "MTSgeneral", "SweetVocals", "SmoothBass",
                                         "MidWide", "AcousticG1", "NiceMaster1", "user10", "user11" };

    void expectProgramNames (const HostReport& report, const char* keyPrefix)
    {
        for (int p = 0; p < 11; ++p)
            EXPECT_EQ (report[keyPrefix + juce::String (p)], programNames[p]) << p;
    }

    /** LV2 hosts list presets in an order of their own: compare the names as a set. */
    void expectProgramNamesInAnyOrder (const HostReport& report, const char* keyPrefix)
    {
        juce::StringArray seen;
        for (int p = 0; p < 11; ++p)
            seen.add (report[keyPrefix + juce::String (p)]);
        for (const char* name : programNames)
            EXPECT_TRUE (seen.contains (name)) << name;
    }

    /** The plug-in's parameter that the host lists k-th among the plug-in's own
        ones under this name: by name where the format shows readable names. */
    int parameterIndex (int k, const juce::String& name)
    {
        for (int i = 0; i < korvane::numParameters; ++i)
            if (name == korvane::parameterTable()[(size_t) i].shortName)
                return i;
        return k;
    }

    /** Compares the values a host holds ("<view> <k>: <name> = <value>") with the
        plug-in's own: program 8's factory values with the listed edits. */
    void expectHostView (const HostReport& report, const char* view, const std::map<int, float>& edits)
    {
        const auto& program8 = korvane::factoryPrograms()[8].values;
        for (int k = 0; k < korvane::numParameters; ++k)
        {
            const auto line = report[juce::String (view) + " " + juce::String (k)];
            ASSERT_TRUE (line.contains (" = ")) << view << " " << k << "\n" << report.output;
            const int index = parameterIndex (k, line.upToFirstOccurrenceOf (" = ", false, false));
            const auto edit = edits.find (k);
            const float expected = edit != edits.end() ? edit->second : program8[(size_t) index];
            EXPECT_NEAR (line.fromFirstOccurrenceOf (" = ", false, false).getFloatValue(), expected, 1.0e-5f)
                << view << " " << k << ": " << line;
        }
    }

    bool listsParameter (const HostReport& report, const juce::String& nameAndValue)
    {
        for (const auto& [key, value] : report.values)
            if (key.startsWith ("parameter ") && value.startsWith (nameAndValue))
                return true;
        return false;
    }
}

TEST (Vst2Plugin, EffectRecordAsABareHostSeesIt)
{
    const HostReport report ({ KORVANE_VST2_HOST_TOOL, KORVANE_VST2_PLUGIN, "--program", "8" });
    ASSERT_EQ (report.exitCode, 0) << report.output;

    const std::pair<const char*, const char*> expected[] = {
        { "magic", "0x56737450" }, { "uniqueID", "Qx7r" }, { "version", "0x40000" }, { "vendorVersion", "0x40000" },
        { "flags", "0x231" }, { "category", "1" }, { "inputs", "2" }, { "outputs", "2" },
        { "parameters", "85" }, { "programs", "11" }, { "vendor", "Ostrevo" }, { "product", "KORVANEV4" },
        { "effectName", "KORVANEV4" }, { "parameterName0", "parameter" }, { "parameterName84", "parameter" },
        { "parameterDisplay0", "0.56" }, { "speakers", "2 in, 2 out" },
        // Pin labels within their fields: the short one is 8 bytes.
        { "inputPin0", "Input L / Input L" }, { "outputPin1", "Output R / R" },
        // The program change reaches the host as a display update it answers.
        { "displayUpdates", "1 after the program change" }, { "currentProgram", "8" },
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ (report[key], value) << key;

    expectProgramNames (report, "program");
    EXPECT_TRUE (report["chunk"].endsWith ("restored") && ! report["chunk"].contains ("NOT")) << report["chunk"];
    EXPECT_EQ (report["savedProgram"], "program 8 with its edits restored in every order");
    EXPECT_TRUE (report["audio"].endsWith (", finite")) << report["audio"];
}

struct FormatCase
{
    const char* path;
    const char* format;
    int hostParameters;        // the VST3 and LV2 wrappers add a bypass parameter, VST3 a program one too
    const char* firstParameterName;
    bool hostReadsValuesBack;  // JUCE's LV2 host passes the plug-in's value messages to a UI only, not to its parameters
};

class PluginFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P (PluginFormats, LoadsWithNameParametersProgramsStateAndAudio)
{
    const auto& c = GetParam();
    const HostReport report ({ KORVANE_HOST_TOOL, c.path });
    ASSERT_EQ (report.exitCode, 0) << report.output;

    EXPECT_EQ (report["format"], c.format);
    EXPECT_EQ (report["name"], "KORVANEV4");
    EXPECT_EQ (report["manufacturer"], "Ostrevo");
    EXPECT_EQ (report["parameters"], juce::String (c.hostParameters));
    EXPECT_TRUE (listsParameter (report, juce::String (c.firstParameterName) + " = 0.56")) << report.output;
    EXPECT_EQ (report["programs"], "11");
    expectProgramNamesInAnyOrder (report, "program ");
    EXPECT_TRUE (report["state"].startsWith ("restored")) << report["state"];
    EXPECT_TRUE (report["allocations"].startsWith ("0 in ")) << report["allocations"];
    EXPECT_TRUE (report["oversizedBlock"].endsWith (", finite")) << report["oversizedBlock"];
    EXPECT_EQ (report["bypass"], "impulse at 1000 came out at 1088, latency 88");
    EXPECT_EQ (report["checks"], "passed");

    if (juce::String (c.format) != "LV2") // the host tool has no window to embed an LV2 UI in
    {
        EXPECT_EQ (report["editor"], "1010x850");
    }
    // The host holds the plug-in's values after a program change, and after a
    // restore of a state saved on program 8 with two edits.
    if (! c.hostReadsValuesBack)
        return;
    expectHostView (report, "programView", {});
    expectHostView (report, "restoredView", { { 5, report["edited 5"].getFloatValue() }, { 60, report["edited 60"].getFloatValue() } });
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginFormats, ::testing::Values (
    FormatCase { KORVANE_VST2_PLUGIN, "VST", 85, "parameter", true },
    FormatCase { KORVANE_VST3_PLUGIN, "VST3", 87, "B00 Intensity", true },
    FormatCase { KORVANE_LV2_PLUGIN, "LV2", 86, "B00 Intensity", false }),
    [] (const auto& info) { return std::string (info.param.format); });

TEST (Lv2Plugin, LilvSeesTheBundle)
{
    const auto bundle = juce::File (KORVANE_LV2_PLUGIN);
    juce::ChildProcess process;
    ASSERT_TRUE (process.start (juce::StringArray { "env", "LV2_PATH=" + bundle.getParentDirectory().getFullPathName(),
                                                    "lv2info", "https://ostrevo.org/plugins/korvanev4" }));
    const auto output = process.readAllProcessOutput();
    ASSERT_EQ (process.getExitCode(), 0u) << output;

    EXPECT_TRUE (output.contains ("Name:              KORVANEV4")) << output;
    EXPECT_TRUE (output.contains ("Author:            Ostrevo")) << output;
    for (const char* name : programNames)
        EXPECT_TRUE (output.contains (" " + juce::String (name) + "\n")) << name;

    // Parameters are named by their stable identifiers, labelled readably.
    const auto description = bundle.getChildFile ("dsp.ttl").loadFileAsString();
    EXPECT_TRUE (description.contains ("plug:bandIntensity0\n\ta lv2:Parameter ;\n\trdfs:label \"B00 Intensity\""));
    EXPECT_TRUE (description.contains ("plug:mbBeforeSplit\n\ta lv2:Parameter ;\n\trdfs:label \"MB Position\""));
}
