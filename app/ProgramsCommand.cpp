// korvane programs: the factory programs of the processor's bank.

#include "app/Arguments.h"
#include "app/Commands.h"
#include "app/Errors.h"
#include "core/NuvoxAudioProcessor.h"

#include <iostream>

namespace korvane::cli
{

// Prints each factory program of a freshly built processor as its index, right-aligned in two
// columns, and its name. Only --help is accepted, and no positional arguments.
int runPrograms (const juce::StringArray& argv)
{
    const Arguments args (argv, { { "help", "h", false } });
    if (args.has ("help"))
    {
        printHelp ("usage: korvane programs\n\n"
                   "Lists the factory programs by index and name; 'render --program' and\n"
                   "'demo --program' take either.\n");
        return exitSuccess;
    }
    args.rejectPositionals();

    NuvoxAudioProcessor processor;
    // Indices start at 0, matching what render and demo take for --program.
    for (int p = 0; p < processor.getNumPrograms(); ++p)
        std::cout << juce::String (p).paddedLeft (' ', 2) << "  " << processor.getProgramName (p) << "\n";
    return exitSuccess;
}

} // namespace korvane::cli
