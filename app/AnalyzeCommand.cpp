// korvane analyze: the summary figures of audio files, without rendering.

#include "app/Commands.h"
#include "app/Errors.h"
#include "app/Interrupts.h"
#include "app/JsonReport.h"
#include "app/Summary.h"

#include <iostream>

namespace korvane::cli
{

namespace
{
    const char* const help =
        "usage: korvane analyze FILE... [--json]\n"
        "\n"
        "Measures each file as it is, without processing: sample peak (dBFS), true\n"
        "peak (dBTP, 4x oversampled), integrated loudness (LUFS, EBU R128) and\n"
        "loudness range (LU). Figures a file is too short for read n/a (integrated\n"
        "loudness needs 0.4 s, loudness range 3 s). A mono file is measured as one\n"
        "channel.\n"
        "\n"
        "options:\n"
        "  --json       print the results of all files as one JSON document instead\n"
        "  --accept-truncated  measure what there is of a file whose data stops short\n"
        "               of the length its header gives (such a file fails otherwise)\n"
        "  -h, --help   this text\n"
        "\n"
        "exit codes: 0 success, 1 a file could not be measured, 2 usage error,\n"
        "130/143 interrupted.\n";
}

int runAnalyze (const juce::StringArray& argv)
{
    // All three options are flags, so a value attached to one, as in "--json=x", throws UsageError
    // here; "-h" is the only short name.
    const Arguments args (argv, { { "json", "", false }, { "accept-truncated", "", false }, { "help", "h", false } });
    if (args.has ("help"))
    {
        printHelp (help);
        return exitSuccess;
    }
    if (args.positional().isEmpty())
        throw UsageError ("no input files");

    catchInterrupts();
    const bool json = args.has ("json");
    JsonReport report ("analyze");
    int failures = 0;
    // Only summaries printed after an earlier one get a leading newline, which puts a blank line
    // between them. A failed file leaves this unchanged, so a failure at the start adds no blank
    // line.
    bool first = true;
    for (const auto& name : args.positional())
    {
        const auto file = argumentFile (name);
        try
        {
            const auto analysis = analyseFile (file, args.has ("accept-truncated"));
            if (json)
                report.add (analysis);
            else
                std::cout << (first ? "" : "\n") << describeAnalysis (analysis) << std::flush;
            first = false;
        }
        catch (const Interrupted&)
        {
            // An interruption stops at the current file. The remaining files are neither measured
            // nor counted as failures, and the exit code below then comes from the signal.
            break;
        }
        catch (const Failure& e)
        {
            ++failures;
            printError ("analyze", e.what());
            // Each failure is both printed and recorded in the report, so with --json the document
            // lists every file that was tried. Without --json the report is never printed.
            report.addFailure (file, e.what());
        }
    }

    // The document is printed even after an interruption, with a flag saying so, so results
    // already measured still appear.
    if (json)
        report.print (interruptingSignal() != 0);
    if (interruptingSignal() != 0)
    {
        printError ("analyze", "interrupted");
        return interruptedExitCode();
    }
    // Interruption takes precedence over failures; otherwise a single failed file is enough to
    // give exitFailure.
    return failures > 0 ? exitFailure : exitSuccess;
}

} // namespace korvane::cli
