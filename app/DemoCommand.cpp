// korvane demo: a built-in piece, mastered, with a picture of what changed.

#include "app/AudioFiles.h"
#include "app/Commands.h"
#include "app/DemoPicture.h"
#include "app/DemoPiece.h"
#include "app/Errors.h"
#include "app/OutputFile.h"
#include "app/RenderFile.h"
#include "app/Summary.h"
#include "core/FactoryPrograms.h"

#include <iostream>

namespace korvane::cli
{

namespace
{
    // The settings help is printed straight after this text, which is why it ends on the settings
    // heading.
    const char* const help =
        "usage: korvane demo [--program N|NAME] [--out-dir DIR] [OPTIONS]\n"
        "\n"
        "Makes a 20-second test piece in code (drums, bass and chords), writes it as\n"
        "demo-in.wav, masters it through the processor into demo-out.wav, prints the\n"
        "summary and draws demo.png: the spectrum and the short-term loudness over\n"
        "time of input and output.\n"
        "\n"
        "options:\n"
        "  --out-dir DIR       where the three files go (default: the working folder)\n"
        "  -q, --quiet         print nothing but errors\n"
        "  -h, --help          this text\n"
        "\n"
        "settings (default: program \"NiceMaster1\", seed 1):\n";

    constexpr double demoSampleRate = 44100.0;
    constexpr uint64_t demoSeed = 1;

    // Requires settings.program to be set; runDemo fills it before both calls.
    juce::String describeSettings (const RenderSettings& settings)
    {
        juce::String text = "program \"" + juce::String (factoryPrograms()[(size_t) *settings.program].name) + "\"";
        if (! settings.state.isEmpty())
            text << " of a saved state";
        // Two values give " + 2 changes", one gives " + 1 change".
        if (! settings.values.empty())
            text << " + " << (int) settings.values.size() << (settings.values.size() == 1 ? " change" : " changes");
        return text;
    }
}

int runDemo (const juce::StringArray& argv)
{
    // Starts from the shared settings options with the seed offered, then adds the demo's own
    // three options.
    auto options = settingsOptions (SeedOption::offered);
    options.insert (options.end(), { { "out-dir", "", true }, { "quiet", "q", false }, { "help", "h", false } });
    const Arguments args (argv, options);
    if (args.has ("help"))
    {
        printHelp (help);
        printHelp (settingsHelp (SeedOption::offered).toRawUTF8());
        return exitSuccess;
    }
    // The demo takes no file arguments.
    args.rejectPositionals();

    auto settings = parseSettings (args);
    // Defaults are filled only where the command line left a setting unset, so a given program or
    // seed still wins.
    settings.program = settings.program.value_or (findFactoryProgram ("NiceMaster1"));
    settings.seed = settings.seed.value_or (demoSeed);
    // Without --out-dir the files go into the working folder; when it is given more than once, the
    // last one counts.
    const auto folder = argumentFile (args.has ("out-dir") ? args.last ("out-dir") : juce::String ("."));
    createOutputFolder (folder, "--out-dir");

    RenderJob job;
    job.input = folder.getChildFile ("demo-in.wav");
    job.output = folder.getChildFile ("demo-out.wav");
    const auto piece = makeDemoPiece (demoSampleRate);
    // The piece goes to disk first as a 24-bit demo-in.wav, and the render job names that file as
    // its input.
    writeAudioFile (job.input, piece, demoSampleRate, { 24, false });

    // Nothing reads this counter afterwards; renderFile only needs somewhere to report the frames
    // it has done.
    std::atomic<juce::int64> progress { 0 };
    const auto report = renderFile (job, settings, progress);

    double rate = demoSampleRate;
    // The output is read back from disk, so the picture shows what was written, and its rate goes
    // with it to portray.
    const auto mastered = readAudioFile (job.output, rate);
    const auto picture = folder.getChildFile ("demo.png");
    // With no changes this reads: program "NiceMaster1", the separator, then "20 s at 44.1 kHz".
    const auto subtitle = describeSettings (settings) + juce::String (juce::CharPointer_UTF8 ("   \xc2\xb7   "))
                          + juce::String (demoPieceSeconds, 0) + " s at " + juce::String (demoSampleRate / 1000.0, 1) + " kHz";
    writePicture (picture, drawDemoPicture (portray (piece, demoSampleRate), portray (mastered, rate), subtitle));

    // --quiet silences only this summary; errors thrown as exceptions are still reported.
    if (! args.has ("quiet"))
        std::cout << "mastered with " << describeSettings (settings) << ", seed " << (juce::uint64) *settings.seed << "\n\n"
                  << describeRender (report) << "\n"
                  << "piece:    " << displayPath (job.input) << "\n"
                  << "mastered: " << displayPath (job.output) << "\n"
                  << "picture:  " << displayPath (picture) << "\n";
    return exitSuccess;
}

} // namespace korvane::cli
