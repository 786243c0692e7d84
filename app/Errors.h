#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>
#include <string>

namespace korvane::cli
{

/** The exit codes of every sub-command. */
enum ExitCode
{
    exitSuccess = 0,
    exitFailure = 1,   // a file or a setting could not be used
    exitUsage = 2,     // the command line itself is wrong
    exitClipped = 3    // rendered, but an output clipped (when asked to fail on it)
};

/** A command line that cannot be carried out as written (exit code 2). */
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/** A file, state or output that cannot be used (exit code 1). */
struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/** A file's full path in single quotes, the way messages name files. */
inline std::string quoted (const juce::File& file)
{
    return "'" + file.getFullPathName().toStdString() + "'";
}

} // namespace korvane::cli
