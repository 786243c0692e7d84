#include "app/ProgressBar.h"

#include <cstdio>
#include <unistd.h>

namespace korvane::cli
{

ProgressBar::ProgressBar (bool isEnabled) : enabled (isEnabled) {}

ProgressBar::~ProgressBar()
{
    clear();
}

bool ProgressBar::canDraw()
{
    return isatty (STDERR_FILENO) != 0;
}

void ProgressBar::show (double fraction, const juce::String& label)
{
    if (! enabled)
        return;

    constexpr int width = 40;
    const int filled = juce::jlimit (0, width, (int) (fraction * width + 0.5));
    const auto line = "\r[" + juce::String::repeatedString ("#", filled) + juce::String::repeatedString (".", width - filled) + "] "
                      + juce::String (juce::roundToInt (100.0 * fraction)).paddedLeft (' ', 3) + "%  " + label + "\033[K";
    std::fputs (line.toRawUTF8(), stderr);
    std::fflush (stderr);
    visible = true;
}

void ProgressBar::clear()
{
    if (! visible)
        return;
    std::fputs ("\r\033[K", stderr);
    std::fflush (stderr);
    visible = false;
}

} // namespace korvane::cli
