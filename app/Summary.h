#pragma once

#include "app/RenderFile.h"

namespace korvane::cli
{

/** The per-file summary: the files, rate, length and speed, then sample peak,
    true peak, integrated loudness and loudness range of input and output, and
    the deepest band limiter gain reduction; with a loudness target, the target,
    what was reached and how. Several lines, ending in a newline. */
juce::String describeRender (const RenderReport& report);

/** A path as short as it reads clearly: relative to the working folder when
    inside it, otherwise in full. */
juce::String displayPath (const juce::File& file);

} // namespace korvane::cli
