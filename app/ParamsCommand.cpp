// korvane params: every parameter with its index, name, value and what it drives.

#include "app/Commands.h"
#include "app/Errors.h"
#include "app/RenderSettings.h"
#include "core/NuvoxAudioProcessor.h"

#include <iostream>

namespace korvane::cli
{

int runParams (const juce::StringArray& argv)
{
    auto options = settingsOptions();
    options.push_back ({ "help", "h", false });
    const Arguments args (argv, options);
    if (args.has ("help"))
    {
        printHelp ("usage: korvane params [--program N|NAME] [--state FILE] [--set NAME=VALUE]...\n\n"
                   "Lists every parameter: index, name (as --set takes it), value 0..1 and what\n"
                   "it drives. The values are those of factory program 0 unless the settings\n"
                   "below choose others.\n\n"
                   "settings:\n");
        printHelp (settingsHelp());
        return exitSuccess;
    }
    args.rejectPositionals();

    NuvoxAudioProcessor processor;
    parseSettings (args).applyTo (processor);

    const auto& table = parameterTable();
    std::cout << "index  " << juce::String ("name").paddedRight (' ', 23) << "value  drives\n";
    for (int i = 0; i < processor.getNumParameters(); ++i)
    {
        const auto& row = table[(size_t) i];
        std::cout << juce::String (i).paddedLeft (' ', 5) << "  " << juce::String (row.id).paddedRight (' ', 23)
                  << processor.getParameterText (i).paddedLeft (' ', 5) << "  " << row.drives << "\n";
    }
    return exitSuccess;
}

} // namespace korvane::cli
