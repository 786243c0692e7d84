#pragma once

#include "app/Analysis.h"
#include "app/RenderFile.h"

namespace korvane::cli
{

/** The per-file summary: the files, rate, length and speed, then sample peak,
    true peak, integrated loudness and loudness range of input and output, and
    the deepest band limiter gain reduction; with a loudness target, the target,
    what was reached and how. Several lines, ending in a newline. */
juce::String describeRender (const RenderReport& report);

/** One line on clipping with what would avoid it, or empty when the output holds every peak. */
juce::String clipWarning (const RenderReport& report);

/** The figures of an analysed file, in the same columns as describeRender. */
juce::String describeAnalysis (const Analysis& analysis);

/** A path as short as it reads clearly: relative to the working folder when
    inside it, otherwise in full. */
juce::String displayPath (const juce::File& file);

} // namespace korvane::cli
