#pragma once

#include <juce_core/juce_core.h>

namespace korvane::cli
{

/** A sub-command: its name, one line for the overview, and its entry point,
    which takes the arguments after the name and returns the exit code.
    Entry points throw UsageError and Failure; main turns them into messages. */
struct Command
{
    const char* name;
    const char* summary;
    int (*run) (const juce::StringArray& args);
};

int runRender (const juce::StringArray& args);
int runAnalyze (const juce::StringArray& args);
int runPrograms (const juce::StringArray& args);
int runParams (const juce::StringArray& args);
int runDemo (const juce::StringArray& args);
int runSnapshot (const juce::StringArray& args);

/** Prints a sub-command's help text to stdout. */
void printHelp (const char* text);

/** Prints a message about one file or argument to stderr, as
    "korvane COMMAND: message", or "korvane: message" without a command. */
void printError (const juce::String& command, const juce::String& message);

} // namespace korvane::cli
