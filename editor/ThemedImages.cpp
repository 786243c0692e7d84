/*
 * Maps each index of the themed set to its embedded PNG and makes the working copies that the
 * theme recolours. loadSource looks a source up in the table below and fetches it through the
 * image cache, and makeThemedCopy turns that source into a new image of the same size, so
 * recolouring never alters the cached picture. The table's order must match the header's index
 * constants and helpers: letterOn(2) is 3 + 2 × 2 = 7, the slot of c_on2.
 */
#include "editor/ThemedImages.h"

#include "backgroundImages.h"
#include "editorImages.h"

namespace korvane::themed
{

namespace
{
    struct embedded
    {
        const char* data;
        int size;
    };

    // Each entry pairs the embedded data symbol name_png with its size name_pngSize.
    #define KORVANE_EDITOR_PICTURE(name) embedded { editorImages::name##_png, editorImages::name##_pngSize }

    // In index order: background, the two dial strips, the letter buttons (lit,
    // dark), the number buttons (lit, dark), the output limiter switch and the
    // stereo picture.
    const embedded sources[numImages] = {
        { backgroundImages::back2_png, backgroundImages::back2_pngSize },
        KORVANE_EDITOR_PICTURE (dial), KORVANE_EDITOR_PICTURE (dial_small39),
        KORVANE_EDITOR_PICTURE (a_on2), KORVANE_EDITOR_PICTURE (a_x2),
        KORVANE_EDITOR_PICTURE (b_on2), KORVANE_EDITOR_PICTURE (b_x2),
        KORVANE_EDITOR_PICTURE (c_on2), KORVANE_EDITOR_PICTURE (c_x2),
        KORVANE_EDITOR_PICTURE (d_on2), KORVANE_EDITOR_PICTURE (d_x2),
        KORVANE_EDITOR_PICTURE (e_on2), KORVANE_EDITOR_PICTURE (e_x2),
        KORVANE_EDITOR_PICTURE (f_on2), KORVANE_EDITOR_PICTURE (f_x2),
        KORVANE_EDITOR_PICTURE (g_on2), KORVANE_EDITOR_PICTURE (g_x2),
        KORVANE_EDITOR_PICTURE (h_on2), KORVANE_EDITOR_PICTURE (h_x2),
        KORVANE_EDITOR_PICTURE (x1_on), KORVANE_EDITOR_PICTURE (x1_x),
        KORVANE_EDITOR_PICTURE (x2_on), KORVANE_EDITOR_PICTURE (x2_x),
        KORVANE_EDITOR_PICTURE (x3_on), KORVANE_EDITOR_PICTURE (x3_x),
        KORVANE_EDITOR_PICTURE (x4_on), KORVANE_EDITOR_PICTURE (x4_x),
        KORVANE_EDITOR_PICTURE (x5_on), KORVANE_EDITOR_PICTURE (x5_x),
        KORVANE_EDITOR_PICTURE (x6_on), KORVANE_EDITOR_PICTURE (x6_x),
        KORVANE_EDITOR_PICTURE (x7_on), KORVANE_EDITOR_PICTURE (x7_x),
        KORVANE_EDITOR_PICTURE (x8_on), KORVANE_EDITOR_PICTURE (x8_x),
        KORVANE_EDITOR_PICTURE (mainlimit_on), KORVANE_EDITOR_PICTURE (mainlimit_off),
        KORVANE_EDITOR_PICTURE (stereo_on), KORVANE_EDITOR_PICTURE (stereo_off),
    };

    #undef KORVANE_EDITOR_PICTURE
}

juce::Image loadSource (int k)
{
    // An index outside 0..38 gives a null image instead of reading past the table, and
    // makeThemedCopy passes that on as null.
    if (k < 0 || k >= numImages)
        return {};
    return juce::ImageCache::getFromMemory (sources[k].data, sources[k].size);
}

juce::Image makeThemedCopy (const juce::Image& source, int k)
{
    if (! source.isValid())
        return {};

    const bool isDialStrip = k == largeDial || k == smallDial;
    // Only the two dial strips keep an alpha channel. Every other copy is opaque RGB, cleared to
    // black, so transparent source pixels turn black. setImageHue darkens ARGB and RGB targets by
    // different rules.
    juce::Image copy (isDialStrip ? juce::Image::ARGB : juce::Image::RGB, source.getWidth(), source.getHeight(), true);
    juce::Graphics g (copy);
    // Drawing at the origin at the same size fills the whole copy and converts the source pixels
    // to the copy's format.
    g.drawImageAt (source, 0, 0);
    return copy;
}

} // namespace korvane::themed
