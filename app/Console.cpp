/*
 * Writes help text to stdout and errors to stderr, dropping the space after "korvane" when no
 * command is named.
 */
#include "app/Commands.h"

#include <iostream>

namespace korvane::cli
{

void printHelp (const char* text)
{
    std::cout << text << std::flush;
}

void printError (const juce::String& command, const juce::String& message)
{
    std::cerr << "korvane" << (command.isEmpty() ? "" : " ") << command << ": " << message << std::endl;
}

} // namespace korvane::cli
