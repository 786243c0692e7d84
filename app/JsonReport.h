#pragma once

#include "app/Analysis.h"
#include "app/RenderFile.h"

namespace korvane::cli
{

/** Machine-readable results of a batch, printed as one JSON document on stdout:
    {"command": ..., "files": [...], "failed": N, "interrupted": bool}. Levels
    are numbers in dB, LUFS or LU; a figure that does not exist (silence, or
    audio too short to give it) is null. */
class JsonReport
{
public:
    explicit JsonReport (const char* command);

    void add (const RenderReport& report);
    void add (const Analysis& analysis);
    void addFailure (const juce::File& file, const juce::String& error);

    /** Prints the document; `interrupted` when the batch was stopped. */
    void print (bool interrupted) const;

private:
    juce::String command;
    juce::Array<juce::var> files;
    int failed = 0;
};

} // namespace korvane::cli
