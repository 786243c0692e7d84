/*
 * Turns the command line's --program, --set, --state and --seed options into a RenderSettings and
 * applies them to a processor. Each option goes through a small parser that throws UsageError
 * quoting the option as typed, so a bad value stops the command before any processor is built. The
 * state file is read here through loadStateFile, but applyTo replays everything in a fixed order:
 * saved state, then program, then single values, then seed. Each later step lands on top of what
 * the earlier ones set. settingsOptions and settingsHelp keep the option list and its help text in
 * step, and both leave out --seed unless it is offered.
 */
#include "app/RenderSettings.h"

#include "app/Errors.h"
#include "app/StateFile.h"
#include "core/FactoryPrograms.h"
#include "core/NuvoxAudioProcessor.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace korvane::cli
{

namespace
{
    std::pair<int, float> parseAssignment (const juce::String& text)
    {
        // The option as the user typed it, put in front of every error so they can tell which of
        // several --set options failed.
        const auto shown = "--set " + text.toStdString();
        if (! text.contains ("="))
            throw UsageError (shown + ": expected NAME=VALUE");

        // The text is split at the first '='. The name is trimmed before findParameter looks it
        // up, and a negative index means the name is unknown. Example: 'NAME=0.25' with a known
        // name gives that index and 0.25f, while 'NAME=2' parses but fails the 0..1 check below.
        const auto name = text.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto valueText = text.fromFirstOccurrenceOf ("=", false, false);

        const int index = findParameter (name.toRawUTF8());
        if (index < 0)
            throw UsageError (shown + ": unknown parameter '" + name.toStdString() + "' (see 'korvane params')");

        const auto value = parseNumber (valueText);
        if (! value)
            throw UsageError (shown + ": '" + valueText.toStdString() + "' is not a number");
        if (*value < 0.0 || *value > 1.0)
            throw UsageError (shown + ": the value must lie in 0..1");

        return { index, (float) *value };
    }

    uint64_t parseSeed (const juce::String& text)
    {
        const auto s = text.trim().toStdString();
        // Only decimal digits pass, so a sign, a hex prefix or an inner space is refused before
        // strtoull sees the text. strtoull on its own would accept a leading minus and wrap it.
        const bool digitsOnly = ! s.empty() && s.find_first_not_of ("0123456789") == std::string::npos;
        // strtoull sets errno only on overflow, so it is cleared first. ERANGE then means the
        // digits exceed 2^64 - 1, for example '18446744073709551616'.
        errno = 0;
        const unsigned long long value = digitsOnly ? std::strtoull (s.c_str(), nullptr, 10) : 0;
        if (! digitsOnly || errno == ERANGE)
            throw UsageError ("--seed " + text.toStdString() + ": expected a whole number from 0 to 2^64 - 1");
        return (uint64_t) value;
    }
}

std::vector<OptionSpec> settingsOptions (SeedOption seed)
{
    // All three options take a value; --seed is appended only where the command offers it.
    std::vector<OptionSpec> options { { "program", "", true }, { "set", "", true }, { "state", "", true } };
    if (seed == SeedOption::offered)
        options.push_back ({ "seed", "", true });
    return options;
}

juce::String settingsHelp (SeedOption seed)
{
    juce::String text = "  --program N|NAME    factory program by index 0..10 or by name (see 'korvane programs';\n"
                        "                      default 0)\n"
                        "  --set NAME=VALUE    a parameter by name, value 0..1 (repeatable; see 'korvane params')\n"
                        "  --state FILE        a saved state: the binary chunk a host stores, or its XML text\n"
                        "                      (applied first; --program then picks from its bank, --set last)\n";
    if (seed == SeedOption::offered)
        text << "  --seed N            seed of the random source, for repeatable renders\n";
    return text;
}

int parseProgram (const juce::String& text)
{
    const auto trimmed = text.trim();
    // A digits-only text is taken as an index. More than two digits is refused outright, so '007'
    // fails while '07' and '10' pass if they are below numPrograms. Any other text is compared,
    // ignoring case, with each factory program's name, and the first match wins.
    if (trimmed.containsOnly ("0123456789") && trimmed.isNotEmpty())
    {
        const int index = trimmed.getIntValue();
        if (trimmed.length() <= 2 && index < numPrograms)
            return index;
        throw UsageError ("--program " + text.toStdString() + ": no such program (0.." + std::to_string (numPrograms - 1) + ")");
    }

    const auto& programs = factoryPrograms();
    for (int p = 0; p < numPrograms; ++p)
        if (trimmed.equalsIgnoreCase (juce::String (programs[(size_t) p].name)))
            return p;

    throw UsageError ("--program " + text.toStdString() + ": unknown program (see 'korvane programs')");
}

RenderSettings parseSettings (const Arguments& args)
{
    RenderSettings settings;

    // Only the last --program, --seed and --state count. Every --set is kept in command-line
    // order, so when applyTo replays them, a later value for the same parameter wins.
    if (args.has ("program"))
        settings.program = parseProgram (args.last ("program"));

    for (const auto& assignment : args.all ("set"))
        settings.values.push_back (parseAssignment (assignment));

    if (args.has ("seed"))
        settings.seed = parseSeed (args.last ("seed"));

    if (args.has ("state"))
        settings.state = loadStateFile (juce::File::getCurrentWorkingDirectory().getChildFile (args.last ("state")));

    return settings;
}

void RenderSettings::applyTo (NuvoxAudioProcessor& processor) const
{
    // The state goes first so that --program then picks from the bank it restored, and each --set
    // overrides both. An empty block means no --state was given.
    if (! state.isEmpty())
        processor.setStateInformation (state.getData(), (int) state.getSize());

    if (program)
        processor.setCurrentProgram (*program);

    for (const auto& [index, value] : values)
        processor.setParameter (index, value);

    if (seed)
        processor.setRandomSeed (*seed);
}

} // namespace korvane::cli
