/*
 * Each source picture is reduced once to its distinct stored pixel values plus a per-pixel index
 * into them, and the result is cached per shared pixel data. Applying a theme then recolours only
 * those distinct values, with one of two formulas chosen by the target's pixel format. The
 * target's pixels are filled from the recoloured list through the index table. The palette keeps
 * no link to its source after construction; the cache entry holds a copy of the source image to
 * keep the pixel data that serves as its key alive.
 */
#include "editor/ImagePalette.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace korvane
{

juce::uint32 recolourWithAlpha (juce::uint32 storedArgb, const themeColours& theme)
{
    const juce::Colour colour (storedArgb);
    float h, s, b;
    colour.getHSB (h, s, b);
    // Subtracting the floor keeps the hue in [0, 1) however large the sum.
    h = (h + theme.hue) - std::floor (h + theme.hue);
    s = std::min (theme.saturation * s, 1.0f);
    const juce::Colour shifted (h, s, b, colour.getAlpha());

    // Darkness 0 gives a scale of 1 and darkness 1 gives 0.2; alpha is never scaled.
    const float scale = 1.0f / (theme.darkness * 4.0f + 1.0f);
    return juce::Colour ((juce::uint8) ((float) shifted.getRed() * scale),
                         (juce::uint8) ((float) shifted.getGreen() * scale),
                         (juce::uint8) ((float) shifted.getBlue() * scale),
                         shifted.getAlpha()).getARGB();
}

// Alpha is dropped when the colour is built, so the result is always opaque. JUCE's darker(a)
// multiplies brightness by 1 / (1 + a), so darkness 0.5 gives 1/9 here against 1/3 in
// recolourWithAlpha. The same slider therefore darkens opaque pictures more steeply, and here
// darkening comes before the saturation and hue changes.
juce::uint32 recolourOpaque (juce::uint32 storedRgb, const themeColours& theme)
{
    const juce::Colour colour ((juce::uint8) (storedRgb >> 16), (juce::uint8) (storedRgb >> 8), (juce::uint8) storedRgb);
    return colour.darker (theme.darkness * 4.0f * 4.0f)
                 .withMultipliedSaturation (theme.saturation)
                 .withRotatedHue (theme.hue)
                 .getARGB();
}

namespace
{
    /** The stored value of a pixel as 0xAARRGGBB, whatever the format (no
        unpremultiplying: an opaque copy of a picture with alpha is the picture
        drawn over black, which is what the premultiplied values are). */
    juce::uint32 storedValue (const juce::uint8* pixel, juce::Image::PixelFormat format) noexcept
    {
        switch (format)
        {
            case juce::Image::ARGB:          return reinterpret_cast<const juce::PixelARGB*> (pixel)->getInARGBMaskOrder();
            case juce::Image::RGB:           return reinterpret_cast<const juce::PixelRGB*> (pixel)->getInARGBMaskOrder();
            case juce::Image::SingleChannel: return reinterpret_cast<const juce::PixelAlpha*> (pixel)->getInARGBMaskOrder();
            case juce::Image::UnknownFormat: break;
        }
        // Pixels of an unknown format all read as 0, so they share a single palette entry.
        return 0;
    }

    // indexStride is the source width, while width may be clipped narrower. Each row still starts
    // at the right index: with a source 100 wide and w = 80, row 2 starts at index 200.
    template <typename Pixel>
    void fill (juce::Image::BitmapData& target, int width, int height, const juce::uint32* indices, int indexStride,
               const std::vector<juce::uint32>& recoloured) noexcept
    {
        for (int y = 0; y < height; ++y)
        {
            auto* line = target.getLinePointer (y);
            const auto* rowIndices = indices + (size_t) y * (size_t) indexStride;
            for (int x = 0; x < width; ++x)
            {
                const auto value = recoloured[rowIndices[x]];
                // The packed value is split back into bytes. The pixel type decides what is kept;
                // an RGB pixel keeps only the colour bytes.
                reinterpret_cast<Pixel*> (line + x * target.pixelStride)
                    ->setARGB ((juce::uint8) (value >> 24), (juce::uint8) (value >> 16), (juce::uint8) (value >> 8), (juce::uint8) value);
            }
        }
    }
}

// An invalid source leaves width, height and the palette empty, so apply on it returns before
// touching the target.
imagePalette::imagePalette (const juce::Image& source)
{
    if (! source.isValid())
        return;

    width = source.getWidth();
    height = source.getHeight();
    indices.resize ((size_t) width * (size_t) height);

    const juce::Image::BitmapData data (source, juce::Image::BitmapData::readOnly);
    std::unordered_map<juce::uint32, juce::uint32> known;
    // haveLast is needed because without it a first pixel of value 0 would match lastValue and
    // take index 0 before any colour is registered.
    juce::uint32 lastValue = 0, lastIndex = 0;
    bool haveLast = false;
    auto* index = indices.data();

    for (int y = 0; y < height; ++y)
    {
        const auto* line = data.getLinePointer (y);
        for (int x = 0; x < width; ++x)
        {
            const auto value = storedValue (line + x * data.pixelStride, data.pixelFormat);
            // Neighbouring pixels mostly agree: skip the lookup then.
            if (! haveLast || value != lastValue)
            {
                // The new colour's would-be index is colours.size(). If the value is already
                // known, emplace keeps the earlier index. Example: pixel values A, B, A give
                // colours [A, B] and indices 0, 1, 0.
                const auto found = known.emplace (value, (juce::uint32) colours.size());
                if (found.second)
                    colours.push_back (value);
                lastValue = value;
                lastIndex = found.first->second;
                haveLast = true;
            }
            *index++ = lastIndex;
        }
    }
}

// Each call recolours from the palette built from the source, so applying a theme never compounds
// earlier recolourings of the target.
void imagePalette::apply (juce::Image& target, const themeColours& theme) const
{
    const auto format = target.getFormat();
    if (format != juce::Image::ARGB && format != juce::Image::RGB)
        return;

    // One recoloured value per palette entry; fill looks them up by each pixel's index.
    std::vector<juce::uint32> recoloured (colours.size());
    const auto recolour = format == juce::Image::ARGB ? recolourWithAlpha : recolourOpaque;
    std::transform (colours.begin(), colours.end(), recoloured.begin(),
                    [&theme, recolour] (juce::uint32 c) { return recolour (c, theme); });

    // Only the area that the source and target share is written. An empty palette or a zero-sized
    // target ends here.
    const int w = std::min (width, target.getWidth());
    const int h = std::min (height, target.getHeight());
    if (w <= 0 || h <= 0)
        return;

    juce::Image::BitmapData data (target, 0, 0, w, h, juce::Image::BitmapData::writeOnly);
    if (format == juce::Image::ARGB)
        fill<juce::PixelARGB> (data, w, h, indices.data(), width, recoloured);
    else
        fill<juce::PixelRGB> (data, w, h, indices.data(), width, recoloured);
}

// The search is linear, keyed by the pixel data pointer. Images that share pixel data get one
// palette, and the stored image copy keeps that pointer from being reused while the entry exists.
const imagePalette& paletteCache::forSource (const juce::Image& source)
{
    const auto* key = source.getPixelData();
    for (const auto& e : entries)
        if (e.source.getPixelData() == key)
            return *e.palette;

    // Each palette sits behind a unique_ptr, so references returned earlier stay valid when the
    // vector grows and moves its entries.
    entries.push_back ({ source, std::make_unique<imagePalette> (source) });
    return *entries.back().palette;
}

} // namespace korvane
