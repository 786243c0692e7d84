#pragma once

#include <juce_graphics/juce_graphics.h>

/** The 39 pictures of the editor that follow the colour theme. Each is kept
    twice: the source as embedded and a themed copy that the controls and the
    background painting use, recoloured in place whenever the theme changes. */
namespace korvane::themed
{

constexpr int numImages = 39;

// Indices into the themed set.
constexpr int background = 0;        // back2, the upper window background
constexpr int largeDial = 1;         // film strip of the three large dials
constexpr int smallDial = 2;         // film strip of the four small dials
constexpr int outputLimiterOn = 35;
constexpr int outputLimiterOff = 36;
constexpr int stereoOn = 37;         // picture of the right delay switch's state
constexpr int stereoOff = 38;

/** Letter button A..H (0..7), lit and dark. */
constexpr int letterOn (int letter) noexcept  { return 3 + 2 * letter; }
constexpr int letterOff (int letter) noexcept { return 4 + 2 * letter; }
/** Number button 1..8 (index 0..7), lit and dark. */
constexpr int numberOn (int number) noexcept  { return 19 + 2 * number; }
constexpr int numberOff (int number) noexcept { return 20 + 2 * number; }

/** The embedded source picture k (0..38), through the image cache. */
juce::Image loadSource (int k);

/** A fresh copy of `source` to recolour: ARGB for the two dial strips, RGB (the
    source drawn over black) for every other picture; a null source gives a
    null copy. */
juce::Image makeThemedCopy (const juce::Image& source, int k);

} // namespace korvane::themed
