/*
 * Draws a one-line progress bar on stderr and rewrites it in place with a carriage return and an
 * erase-to-end-of-line escape. layOut builds the line from the fraction, label and width alone, so
 * the layout does not depend on a real terminal. show measures the terminal and writes the line;
 * clear erases it and is also called by the destructor. The visible flag keeps clear from writing
 * anything when no bar is on screen.
 */
#include "app/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <sys/ioctl.h>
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

int ProgressBar::terminalColumns()
{
    winsize size {};
    if (ioctl (STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    // Falls back to 80 columns when stderr reports no window size, or a width of zero.
    return 80;
}

juce::String ProgressBar::layOut (double fraction, const juce::String& label, int columns)
{
    // One column stays free: writing into the last one makes some terminals wrap.
    const int room = columns - 1;
    const auto percent = juce::String (juce::roundToInt (100.0 * fraction)).paddedLeft (' ', 3) + "%";
    constexpr int frame = 3, gap = 2, shortestBar = 10, longestBar = 40;
    // Too narrow for even a 10-wide bar: only the percentage, cut to the room. For example, 10
    // columns leave room 9, and " 50%" needs 4 + 3 + 10, so it is returned alone.
    if (room < percent.length() + frame + shortestBar)
        return percent.substring (0, std::max (0, room));

    // For example, 80 columns with a 20-character label: room 79, and 79 - 3 - 4 - 2 - 20 = 50,
    // clamped to 40.
    const int width = juce::jlimit (shortestBar, longestBar, room - frame - percent.length() - gap - label.length());
    // Rounded to the nearest cell, so fraction 0.5 at width 40 fills 20.
    const int filled = juce::jlimit (0, width, (int) (fraction * width + 0.5));
    auto line = "[" + juce::String::repeatedString ("#", filled) + juce::String::repeatedString (".", width - filled) + "] " + percent;

    // The bar line is width plus 3 frame characters plus the percentage: 40 + 3 + 4 = 47, which
    // leaves 79 - 47 - 2 = 30 for the label.
    const int labelRoom = room - line.length() - gap;
    if (labelRoom >= 4 && label.isNotEmpty())
        line << "  " << (label.length() <= labelRoom ? label : "..." + label.getLastCharacters (labelRoom - 3));
    return line;
}

void ProgressBar::show (double fraction, const juce::String& label)
{
    if (! enabled)
        return;

    const auto line = "\r" + layOut (fraction, label, terminalColumns()) + "\033[K";
    std::fputs (line.toRawUTF8(), stderr);
    std::fflush (stderr);
    // Tells clear that there is a line to erase.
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
