#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace artwork
{

/** Writes an 8-bit PNG with the strongest compression: RGB when the image has no
    alpha channel, RGBA (straight, not premultiplied) when it has one. */
bool writePng8 (const juce::Image& image, const juce::File& file);

/** Writes a 16-bit RGBA PNG. `samples` holds width × height pixels of four
    straight (not premultiplied) samples each, row by row. */
bool writePng16 (const std::vector<uint16_t>& samples, int width, int height, const juce::File& file);

} // namespace artwork
