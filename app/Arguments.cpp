/*
 * Parses a sub-command's arguments in one pass against the options it declares. Each option is
 * recorded under its long name with its value, in the order given, and everything else is
 * collected as positional. has, last and all then scan that record. The free helpers resolve file
 * paths and check numeric values, reporting bad input as UsageError or an empty optional.
 */
#include "app/Arguments.h"

#include "app/Errors.h"

#include <cmath>
#include <cstdlib>

namespace korvane::cli
{

namespace
{
    const OptionSpec* findOption (const std::vector<OptionSpec>& options, const juce::String& name, bool isLong)
    {
        // An empty name, as from "--=x", matches nothing, so options that have no short name
        // cannot be reached through their empty one.
        for (const auto& option : options)
            if ((isLong ? option.longName : option.shortName) == name && name.isNotEmpty())
                return &option;
        return nullptr;
    }

    bool looksLikeOption (const juce::String& arg)
    {
        // A lone "-" is positional. Anything longer that starts with '-', including "-3", is
        // treated as an option.
        return arg.length() > 1 && arg[0] == '-';
    }
}

Arguments::Arguments (const juce::StringArray& args, const std::vector<OptionSpec>& options)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        if (arg == "--")
        {
            for (++i; i < args.size(); ++i)
                positionals.add (args[i]);
            break;
        }

        if (! looksLikeOption (arg))
        {
            positionals.add (arg);
            continue;
        }

        const bool isLong = arg.startsWith ("--");
        const auto body = arg.substring (isLong ? 2 : 1);
        // A short option's name is its first letter only, so in "-hx" the x is an attached value.
        const auto name = isLong ? body.upToFirstOccurrenceOf ("=", false, false) : body.substring (0, 1);
        const auto* option = findOption (options, name, isLong);
        if (option == nullptr)
            throw UsageError ("unknown option '" + (isLong ? "--" + name : "-" + name).toStdString() + "'");

        // Error messages name the long form, whichever form was typed.
        const auto shown = "--" + option->longName;
        juce::String value;
        const bool attached = isLong ? body.contains ("=") : body.length() > 1;

        if (attached)
        {
            if (! option->takesValue)
                throw UsageError ("option '" + shown.toStdString() + "' takes no value");
            // Everything after the first '=' is the value, so "--a=b=c" gives "b=c".
            value = isLong ? body.fromFirstOccurrenceOf ("=", false, false) : body.substring (1);
        }
        else if (option->takesValue)
        {
            if (i + 1 >= args.size())
                throw UsageError ("option '" + shown.toStdString() + "' needs a value");
            // The next argument is taken as the value even if it starts with '-': "--out -x" gives
            // "-x".
            value = args[++i];
        }

        given.push_back ({ option->longName, value });
    }
}

bool Arguments::has (const juce::String& longName) const
{
    for (const auto& g : given)
        if (g.name == longName)
            return true;
    return false;
}

juce::String Arguments::last (const juce::String& longName) const
{
    const auto values = all (longName);
    // This is empty both for an option that was never given and for a flag, which records an empty
    // value.
    return values.isEmpty() ? juce::String() : values[values.size() - 1];
}

juce::StringArray Arguments::all (const juce::String& longName) const
{
    juce::StringArray values;
    for (const auto& g : given)
        if (g.name == longName)
            values.add (g.value);
    return values;
}

void Arguments::rejectPositionals() const
{
    if (! positionals.isEmpty())
        throw UsageError ("unexpected argument '" + positionals[0].toStdString() + "'");
}

juce::File argumentFile (const juce::String& text)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (text);
}

std::optional<double> parseNumber (const juce::String& text)
{
    const auto s = text.trim().toStdString();
    if (s.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod (s.c_str(), &end);
    // Trailing text such as "3dB" fails because end does not reach the terminator; "inf" and "nan"
    // parse but fail isfinite.
    if (*end != '\0' || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

int parseCount (const juce::String& option, const juce::String& text, int minimum)
{
    const auto trimmed = text.trim();
    // Six digits at most (999999) keeps getIntValue within int range. Signs, decimal points and
    // inner spaces fail containsOnly.
    const bool valid = trimmed.isNotEmpty() && trimmed.length() <= 6 && trimmed.containsOnly ("0123456789")
                       && trimmed.getIntValue() >= minimum;
    if (! valid)
        throw UsageError (option.toStdString() + " " + text.toStdString() + ": expected a whole number from "
                          + std::to_string (minimum) + " up");
    return trimmed.getIntValue();
}

} // namespace korvane::cli
