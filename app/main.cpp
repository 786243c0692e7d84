// korvane: the mastering processor on the command line. Renders audio files
// through the same processor the plug-ins run, lists its programs and
// parameters, and makes a demonstration piece with a picture of what it did.

#include "app/Commands.h"
#include "app/Errors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    using namespace korvane::cli;

    // This one table drives both dispatch and the help overview, so a command added here is both
    // listed and runnable.
    const Command commands[] = {
        { "render", "process audio files and write the results", runRender },
        { "analyze", "measure audio files without processing them", runAnalyze },
        { "programs", "list the factory programs", runPrograms },
        { "params", "list every parameter with its index, name, value and what it drives", runParams },
        { "demo", "make a short test piece, master it and draw what changed", runDemo },
        { "snapshot", "draw the plug-in window into a PNG picture", runSnapshot },
    };

    void printOverview (std::ostream& out)
    {
        out << "usage: korvane COMMAND [OPTIONS] [ARGS]\n\n"
               "The KORVANE mastering processor on the command line.\n\n"
               "commands:\n";
        for (const auto& c : commands)
            out << "  " << juce::String (c.name).paddedRight (' ', 10) << c.summary << "\n";
        out << "\n'korvane COMMAND --help' describes each command; 'korvane --version' gives the version.\n"
               "exit codes: 0 success, 1 a file or setting failed, 2 usage error\n";
    }

    const Command* findCommand (const juce::String& name)
    {
        for (const auto& c : commands)
            if (name == c.name)
                return &c;
        return nullptr;
    }

    int run (const juce::StringArray& argv)
    {
        // argv holds the arguments after the program path. Indexing an empty StringArray gives an
        // empty string, which is how a bare invocation is caught.
        const auto name = argv[0];
        if (name.isEmpty())
        {
            printError ({}, "no command given (try 'korvane --help')");
            return exitUsage;
        }
        // Help and version are handled before the command lookup, so they work without any
        // command.
        if (name == "--help" || name == "-h" || name == "help")
        {
            printOverview (std::cout);
            return exitSuccess;
        }
        if (name == "--version")
        {
            std::cout << "korvane " << JucePlugin_VersionString << "\n";
            return exitSuccess;
        }

        const auto* command = findCommand (name);
        if (command == nullptr)
        {
            printError ({}, "unknown command '" + name + "' (try 'korvane --help')");
            return exitUsage;
        }

        // The command sees only its own arguments, with its name removed.
        auto args = argv;
        args.remove (0);
        try
        {
            // A command's return value becomes the exit code as it stands. Only exceptions are
            // mapped here.
            return command->run (args);
        }
        catch (const UsageError& e)
        {
            // UsageError is caught first so it maps to the usage exit code. Any other
            // std::exception maps to the failure code, with the command's name on the message.
            printError (command->name, e.what());
            return exitUsage;
        }
        catch (const std::exception& e)
        {
            printError (command->name, e.what());
            return exitFailure;
        }
    }
}

int main (int argc, char* argv[])
{
    // Fonts and images for the demo picture; no window is ever opened.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    // Starts at 1 to skip the program path, and decodes each argument as UTF-8.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    return run (args);
}
