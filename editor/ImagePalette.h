#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

namespace korvane
{

/** A colour theme: a hue shift (wrapping at 1), a saturation factor and a
    darkness (0 leaves the brightness alone). */
struct themeColours
{
    float hue = 0.0f;
    float saturation = 1.0f;
    float darkness = 0.0f;
};

/** A picture with alpha (stored value 0xAARRGGBB as it lies in the image):
    hue shifted and saturation scaled in hue, saturation and brightness, then
    red, green and blue scaled by 1 / (1 + 4 × darkness), alpha kept. */
juce::uint32 recolourWithAlpha (juce::uint32 storedArgb, const themeColours& theme);

/** An opaque picture (0x..RRGGBB, the top byte ignored): darkened by
    1 / (1 + 16 × darkness) first, then saturation scaled and hue rotated.
    Returns 0xffRRGGBB. */
juce::uint32 recolourOpaque (juce::uint32 storedRgb, const themeColours& theme);

/** A source picture reduced to its distinct stored pixel values and, for each
    pixel, which of them it holds. The interface's pictures have a few thousand
    colours at most, so recolouring the palette and then filling the pixels
    from it costs far less than converting every pixel. */
class imagePalette
{
public:
    explicit imagePalette (const juce::Image& source);

    /** Recolours `target` from the source, pixel by pixel: an ARGB target with
        recolourWithAlpha, an RGB target with recolourOpaque; a target of any
        other format is left alone. Covers the area the two pictures share. */
    void apply (juce::Image& target, const themeColours& theme) const;

    int getNumColours() const noexcept { return (int) colours.size(); }

private:
    int width = 0;
    int height = 0;
    std::vector<juce::uint32> colours;   // distinct stored values, 0xAARRGGBB
    std::vector<juce::uint32> indices;   // per pixel, row by row: which colour
};

/** The palettes of the source pictures recoloured so far, one per picture
    (told apart by their shared pixel data), made on first use. Sources must
    not be drawn into while they are known here. */
class paletteCache
{
public:
    const imagePalette& forSource (const juce::Image& source);

private:
    struct entry
    {
        juce::Image source;   // holds the pixel data the entry is known by
        std::unique_ptr<imagePalette> palette;
    };

    std::vector<entry> entries;
};

} // namespace korvane
