#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{

/** Composes the whole window from the written PNG files (read back as the plug-in
    reads them), with every control picture in its place and sample value texts in
    the fonts and colours the controls use, once with the single-band and once with
    the three-band compressor. Writes window-single.png and window-multi.png into
    `folder`. For judging the artwork; nothing else uses these files. */
bool writePreviews (const juce::File& imageFolder, const juce::File& folder);

} // namespace artwork
