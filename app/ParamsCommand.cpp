// korvane params: every parameter with its index, name, value and what it drives.

#include "app/Commands.h"
#include "app/Errors.h"
#include "app/ParameterText.h"
#include "app/RenderSettings.h"
#include "core/NuvoxAudioProcessor.h"
#include "core/displaySampleRate.h"

#include <iostream>

namespace korvane::cli
{

// Builds a processor, applies the command's settings and prints one row per parameter: its index,
// its id, the processor's own value text, the window-style text and what it drives.
int runParams (const juce::StringArray& argv)
{
    // Takes the shared settings options without the seed, plus help.
    auto options = settingsOptions (SeedOption::notOffered);
    options.push_back ({ "help", "h", false });
    const Arguments args (argv, options);
    if (args.has ("help"))
    {
        printHelp ("usage: korvane params [--program N|NAME] [--state FILE] [--set NAME=VALUE]...\n\n"
                   "Lists every parameter: index, name (as --set takes it), value 0..1, the value\n"
                   "as the plug-in window shows it (dB, ms, Hz, %, ratio...; times at 44.1 kHz)\n"
                   "and what it drives. The values are those of factory program 0 unless the\n"
                   "settings below choose others.\n\n"
                   "settings:\n");
        printHelp (settingsHelp (SeedOption::notOffered).toRawUTF8());
        return exitSuccess;
    }
    // The command takes no positional arguments.
    args.rejectPositionals();

    NuvoxAudioProcessor processor;
    // With no settings given, the processor keeps the program it starts with.
    parseSettings (args).applyTo (processor);

    const auto& table = parameterTable();
    std::cout << "index  " << juce::String ("name").paddedRight (' ', 23) << "value  " << juce::String ("shown").paddedRight (' ', 14)
              << "drives\n";
    for (int i = 0; i < processor.getNumParameters(); ++i)
    {
        // The table must hold a row for each of the processor's parameters, in index order.
        const auto& row = table[(size_t) i];
        // The column widths 5, 23 and 14 match the padding of the header above, so the columns
        // line up.
        std::cout << juce::String (i).paddedLeft (' ', 5) << "  " << juce::String (row.id).paddedRight (' ', 23)
                  << processor.getParameterText (i).paddedLeft (' ', 5) << "  "
                  << parameterText (i, processor.getParameter (i), displaySampleRate (processor)).paddedRight (' ', 14) << row.drives << "\n";
    }
    return exitSuccess;
}

} // namespace korvane::cli
