#pragma once

#include <juce_core/juce_core.h>

namespace korvane::cli
{

/** A one-line progress bar on stderr, redrawn in place. Draws nothing when
    disabled, so callers use it the same way on a terminal and off one. */
class ProgressBar
{
public:
    explicit ProgressBar (bool enabled);
    ~ProgressBar();

    /** Draws the bar at fraction 0..1 with a short label after it. */
    void show (double fraction, const juce::String& label);

    /** Removes the bar so that other text can be printed on its line. */
    void clear();

    /** True when stderr is a terminal (where a bar can be redrawn). */
    static bool canDraw();

    /** The bar's line for a terminal this many columns wide: the bar, the
        percentage and the label (shortened from the left), always narrower
        than the terminal so it never wraps. */
    static juce::String layOut (double fraction, const juce::String& label, int columns);

private:
    static int terminalColumns();

    const bool enabled;
    bool visible = false;
};

} // namespace korvane::cli
