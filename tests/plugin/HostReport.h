#pragma once

#include <juce_core/juce_core.h>

#include <map>

/** Runs one of the project's host tools on a built plug-in and keeps its
    "key: value" report. */
struct HostReport
{
    HostReport (const juce::StringArray& command)
    {
        juce::ChildProcess process;
        if (! process.start (command))
            return;
        output = process.readAllProcessOutput();
        exitCode = (int) process.getExitCode();

        for (const auto& line : juce::StringArray::fromLines (output))
            if (line.contains (": "))
                values[line.upToFirstOccurrenceOf (": ", false, false)] = line.fromFirstOccurrenceOf (": ", false, false);
    }

    juce::String operator[] (const juce::String& key) const
    {
        const auto it = values.find (key);
        return it == values.end() ? juce::String ("<missing>") : it->second;
    }

    juce::String output;
    int exitCode = -1;
    std::map<juce::String, juce::String> values;
};
