#pragma once

#include "Picture.h"

#include <cstdint>
#include <vector>

namespace artwork
{

/** Draws an 8-bit picture: an RGB image for Format::rgb, ARGB otherwise. */
juce::Image render (const Picture& picture);

/** Draws a 16-bit film strip: each frame is drawn at four times its size and
    averaged down, so edges and gradients keep the extra precision. Returns straight
    RGBA samples, four per pixel, row by row. */
std::vector<uint16_t> render16 (const Picture& picture);

} // namespace artwork
