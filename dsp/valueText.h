#pragma once

#include <cstdio>
#include <string>

// A parameter's value text: one number formatted the printf way
// (e.g. "%1.1f", or "%g" for the shortest plain form of a float).
inline std::string valueText (const char* format, double value)
{
    char text[64];
    std::snprintf (text, sizeof (text), format, value);
    return text;
}
