#pragma once

#include "app/Arguments.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class NuvoxAudioProcessor;

namespace korvane::cli
{

/** What the processor is set to before it plays: a saved state, then a program
    of the bank, then single parameter values; and the seed of its random source. */
struct RenderSettings
{
    juce::MemoryBlock state;                    // empty: none
    std::optional<int> program;
    std::vector<std::pair<int, float>> values;  // parameter index, value
    std::optional<uint64_t> seed;

    /** Call before prepareToPlay. */
    void applyTo (NuvoxAudioProcessor& processor) const;
};

/** Whether a command offers --seed: only commands that render audio do. */
enum class SeedOption { offered, notOffered };

/** The options behind RenderSettings: --program, --set, --state and, if offered, --seed. */
std::vector<OptionSpec> settingsOptions (SeedOption seed);

/** Help lines for settingsOptions(). */
juce::String settingsHelp (SeedOption seed);

/** Reads the settings options; throws UsageError for a bad program, parameter
    name, value or seed, and Failure for a state file that cannot be used. */
RenderSettings parseSettings (const Arguments& args);

/** A factory program given by index (0..10) or by name (any case); throws UsageError. */
int parseProgram (const juce::String& text);

} // namespace korvane::cli
