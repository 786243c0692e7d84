#pragma once

// What the fuzz targets share: a check that stops the run (libFuzzer and the
// regression runner both report an abort as a failed input), and a scratch file.

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition) \
    do { if (! (condition)) { std::fprintf (stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); std::abort(); } } while (false)

namespace korvane::fuzz
{

/** A file the target writes each input to (the command line reads files), named
    with this extension; one per process, removed at exit. */
inline juce::File scratchFile (const char* extension)
{
    static const juce::TemporaryFile file (extension);
    return file.getFile();
}

} // namespace korvane::fuzz
