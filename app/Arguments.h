#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace korvane::cli
{

/** One option a sub-command accepts: "--name" and, if not empty, "-s". */
struct OptionSpec
{
    juce::String longName;
    juce::String shortName;
    bool takesValue = false;
};

/** The parsed arguments of one sub-command: options (in the order given, any of
    them repeatable) and positional arguments. "--name=value", "--name value",
    "-s value" and "-svalue" are all accepted; "--" ends the options.
    Unknown options and missing values throw UsageError. */
class Arguments
{
public:
    Arguments (const juce::StringArray& args, const std::vector<OptionSpec>& options);

    bool has (const juce::String& longName) const;

    /** The value of the last occurrence, or an empty string. */
    juce::String last (const juce::String& longName) const;

    /** The values of every occurrence, in order. */
    juce::StringArray all (const juce::String& longName) const;

    const juce::StringArray& positional() const noexcept { return positionals; }

    /** For sub-commands that take no positional arguments: throws UsageError naming the first. */
    void rejectPositionals() const;

private:
    struct Given
    {
        juce::String name;
        juce::String value;
    };

    std::vector<Given> given;
    juce::StringArray positionals;
};

/** A file named on the command line: relative names start in the working folder. */
juce::File argumentFile (const juce::String& text);

/** A finite decimal number (surrounding spaces allowed), or none. */
std::optional<double> parseNumber (const juce::String& text);

/** A whole number from minimum up; throws UsageError naming the option. */
int parseCount (const juce::String& option, const juce::String& text, int minimum);

} // namespace korvane::cli
