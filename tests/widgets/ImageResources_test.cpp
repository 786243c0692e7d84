// The 88 embedded pictures: each loads through the image cache with its size,
// format, bit depth and frame count; the pictures of a switch's two states differ
// clearly; every frame of a dial strip differs from the one before.

#include "WidgetTestSupport.h"

#include <cstring>
#include <map>

namespace
{
using namespace widgettest;

// One expected picture: the resource group and name it is looked up by, its decoded size, whether
// its PNG carries alpha, its bit depth and, for strips, how many frames it holds.
struct Entry
{
    juce::String group, name;
    int width, height;
    bool alpha;
    int bits;
    int frames;   // film strips: frames `width` pixels square; 0 for a still picture
};

// Builds the whole expected list afresh on each call. The count check, the per-group check against
// the generated resource lists and the frame loop all read it, so a picture added to or removed
// from the resources must be added to or removed from this list as well.
std::vector<Entry> catalogue()
{
    // The 50 pictures with individual sizes. The three loops below add the 38 small editor
    // switches that come in regular families.
    std::vector<Entry> all {
        { "editorImages", "dial", 77, 3927, true, 16, 51 },
        { "editorImages", "dial_small39", 39, 1989, true, 16, 51 },
        { "editorImages", "mainlimit_on", 48, 58, false, 8, 0 },
        { "editorImages", "mainlimit_off", 48, 58, false, 8, 0 },
        { "editorImages", "stereo_on", 32, 21, true, 8, 0 },
        { "editorImages", "stereo_off", 32, 21, true, 8, 0 },
        { "editorImages", "limit_on", 19, 14, true, 8, 0 },
        { "editorImages", "limit_off", 23, 14, true, 8, 0 },
        { "editorImages", "limitdial", 13, 24, true, 8, 0 },
        { "editorImages", "limitdial_over", 13, 24, true, 8, 0 },
        { "editorImages", "mixdial", 20, 36, true, 8, 0 },
        { "editorImages", "mixdial_over", 20, 36, true, 8, 0 },
        { "editorImages", "master_on", 20, 22, true, 8, 0 },
        { "editorImages", "master_off", 20, 22, true, 8, 0 },
        { "editorImages", "reset", 31, 17, true, 8, 0 },
        { "editorImages", "reset_over", 31, 17, true, 8, 0 },
        { "editorImages", "mplus", 23, 18, true, 8, 0 },
        { "editorImages", "mplus_over", 23, 18, true, 8, 0 },
        { "editorImages", "mr", 23, 18, true, 8, 0 },
        { "editorImages", "mr_over", 23, 18, true, 8, 0 },
        { "editorImages", "at_on", 19, 12, true, 8, 0 },
        { "editorImages", "at_off", 19, 12, true, 8, 0 },
        { "editorImages", "mts1_on", 37, 11, true, 8, 0 },
        { "editorImages", "mts1_off", 37, 11, true, 8, 0 },
        { "editorImages", "mts2_on", 37, 11, true, 8, 0 },
        { "editorImages", "mts2_off", 37, 11, true, 8, 0 },
        { "editorImages", "clip_on", 19, 13, true, 8, 0 },
        { "editorImages", "clip_off", 19, 13, true, 8, 0 },

        { "backgroundImages", "back2", 1010, 500, false, 8, 0 },
        { "backgroundImages", "botback", 1010, 350, false, 8, 0 },
        { "backgroundImages", "singlebandback", 1010, 187, false, 8, 0 },

        { "panelImages", "mixdial", 100, 5700, true, 8, 57 },
        { "panelImages", "gate_dial", 70, 3990, true, 8, 57 },
        { "panelImages", "small_dial", 50, 2850, true, 8, 57 },
        { "panelImages", "dc_dial", 60, 3420, true, 8, 57 },
        { "panelImages", "bigdial", 75, 4800, true, 8, 64 },
        { "panelImages", "knee_hard", 55, 38, true, 8, 0 },
        { "panelImages", "knee_soft", 55, 38, true, 8, 0 },
        { "panelImages", "onslide", 44, 24, true, 8, 0 },
        { "panelImages", "offslide", 44, 24, true, 8, 0 },
        { "panelImages", "comp_on", 39, 55, true, 8, 0 },
        { "panelImages", "comp_off", 39, 55, true, 8, 0 },
        { "panelImages", "multiband_pre", 47, 120, false, 8, 0 },
        { "panelImages", "multiband_post", 47, 120, false, 8, 0 },
        { "panelImages", "compselect_single", 94, 40, true, 8, 0 },
        { "panelImages", "compselect_multi", 94, 40, true, 8, 0 },

        { "widgetImages", "fader_horizontal", 24, 15, true, 8, 0 },
        { "widgetImages", "fader_vertical", 15, 24, true, 8, 0 },
        { "widgetImages", "defaultknob", 30, 1160, true, 8, 38 },
        { "widgetImages", "clipledon", 51, 27, true, 8, 0 },
    };

    // Letters a to h, each with an _on2 and an _x2 picture: 16 opaque entries of 37 by 19.
    for (char letter = 'a'; letter <= 'h'; ++letter)
        for (const char* state : { "_on2", "_x2" })
            all.push_back ({ "editorImages", juce::String::charToString (letter) + state, 37, 19, false, 8, 0 });
    // Numbers 1 to 8 with _on and _x: another 16 opaque entries of the same size.
    for (int number = 1; number <= 8; ++number)
        for (const char* state : { "_on", "_x" })
            all.push_back ({ "editorImages", "x" + juce::String (number) + state, 37, 19, false, 8, 0 });
    // Styles a, b and c with _on and _off: 6 entries of 13 by 12 with alpha, giving 50 + 16 + 16 +
    // 6 = 88 in all.
    for (const char* style : { "a", "b", "c" })
        for (const char* state : { "_on", "_off" })
            all.push_back ({ "editorImages", juce::String (style) + state, 13, 12, true, 8, 0 });
    return all;
}

/** Bit depth and colour type as the PNG header states them. */
std::pair<int, int> pngHeader (const char* data, int size)
{
    // The data must start with the eight-byte PNG signature and reach byte 25. Shorter data, or
    // data without the signature, yields {0, 0}, which no catalogue entry expects, so such a
    // picture fails both header checks.
    if (size < 26 || std::memcmp (data, "\x89PNG\r\n\x1a\n", 8) != 0)
        return { 0, 0 };
    // Bytes 8 to 15 are the IHDR chunk length and type and bytes 16 to 23 its width and height, so
    // bytes 24 and 25 are the bit depth and colour type.
    return { (unsigned char) data[24], (unsigned char) data[25] };
}

TEST (ImageResources, EveryPictureLoadsWithItsSizeFormatAndDepth)
{
    const auto all = catalogue();
    // Checks the catalogue itself before any picture is read: 50 listed plus 38 generated.
    ASSERT_EQ (all.size(), 88u);

    for (const auto& entry : all)
    {
        SCOPED_TRACE ((entry.group + "::" + entry.name).toStdString());
        int size = 0;
        // pictureData fills `size` and returns the bytes. A null pointer means the group has no
        // picture by that name, and the ASSERT then ends the test.
        const char* data = pictureData (entry.group, entry.name, size);
        ASSERT_NE (data, nullptr);

        const auto [bits, colourType] = pngHeader (data, size);
        EXPECT_EQ (bits, entry.bits);
        EXPECT_EQ (colourType, entry.alpha ? 6 : 2); // 6: RGBA, 2: RGB

        // The second getFromMemory call below must return the same pixel data, so the cache has to
        // keep this decoded picture while `image` holds it.
        const auto image = juce::ImageCache::getFromMemory (data, size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), entry.width);
        EXPECT_EQ (image.getHeight(), entry.height);
        EXPECT_EQ (image.getFormat(), entry.alpha ? juce::Image::ARGB : juce::Image::RGB);
        // Frames are width-square and stacked down the strip, so integer division of height by
        // width gives the count. For example, dial gives 3927 / 77 = 51, and defaultknob gives
        // 1160 / 30 = 38 with 20 rows left over, which this check lets pass.
        if (entry.frames > 0)
        {
            EXPECT_EQ (image.getHeight() / image.getWidth(), entry.frames);
        }

        // The cache hands out one decoded copy per array.
        EXPECT_EQ (juce::ImageCache::getFromMemory (data, size).getPixelData(), image.getPixelData());
    }
}

// Each group's generated list size must equal the number of catalogue entries in that group, so
// the 88 entries must also split correctly among the four groups.
TEST (ImageResources, GroupsHoldExactlyTheCatalogue)
{
    std::map<juce::String, int> perGroup;
    for (const auto& entry : catalogue())
        ++perGroup[entry.group];

    EXPECT_EQ (editorImages::namedResourceListSize, perGroup["editorImages"]);
    EXPECT_EQ (backgroundImages::namedResourceListSize, perGroup["backgroundImages"]);
    EXPECT_EQ (panelImages::namedResourceListSize, perGroup["panelImages"]);
    EXPECT_EQ (widgetImages::namedResourceListSize, perGroup["widgetImages"]);

    // Same item name, different pictures: the band handle and the panel dial strip.
    EXPECT_NE (picture ("editorImages", "mixdial").getHeight(), picture ("panelImages", "mixdial").getHeight());
}

TEST (ImageResources, TotalSizeStaysModest)
{
    // A 64-bit sum of every picture's byte size. The returned data pointer is not needed here.
    int64_t total = 0;
    for (const auto& entry : catalogue())
    {
        int size = 0;
        pictureData (entry.group, entry.name, size);
        total += size;
    }
    // 4 MiB, that is 4,194,304 bytes, for all 88 pictures together.
    EXPECT_LT (total, 4 * 1024 * 1024);
}

TEST (ImageResources, SwitchStatesLookClearlyDifferent)
{
    // Each pair puts the lit or hovered picture first. Of the a to h and x1 to x8 families, only
    // the first and last members are compared.
    const std::pair<const char*, const char*> editorPairs[] {
        { "mainlimit_on", "mainlimit_off" }, { "stereo_on", "stereo_off" }, { "limit_on", "limit_off" },
        { "limitdial_over", "limitdial" }, { "mixdial_over", "mixdial" }, { "master_on", "master_off" },
        { "reset_over", "reset" }, { "mplus_over", "mplus" }, { "mr_over", "mr" }, { "at_on", "at_off" },
        { "a_on", "a_off" }, { "b_on", "b_off" }, { "c_on", "c_off" }, { "mts1_on", "mts1_off" },
        { "mts2_on", "mts2_off" }, { "clip_on", "clip_off" }, { "a_on2", "a_x2" }, { "h_on2", "h_x2" },
        { "x1_on", "x1_x" }, { "x8_on", "x8_x" },
    };
    const std::pair<const char*, const char*> panelPairs[] {
        { "knee_hard", "knee_soft" }, { "onslide", "offslide" }, { "comp_on", "comp_off" },
        { "multiband_pre", "multiband_post" }, { "compselect_single", "compselect_multi" },
    };

    // Each comparison is traced by its lit picture's name, so a failure shows which pair is too
    // alike.
    auto check = [] (const char* group, const char* lit, const char* dark)
    {
        SCOPED_TRACE (juce::String (lit).toStdString());
        // At least 3 levels of 255 on average over the whole picture.
        EXPECT_GT (meanDifference (picture (group, lit), picture (group, dark)), 3.0);
    };
    for (const auto& [lit, dark] : editorPairs)
        check ("editorImages", lit, dark);
    for (const auto& [lit, dark] : panelPairs)
        check ("panelImages", lit, dark);
}

TEST (ImageResources, EveryDialFrameDiffersFromTheOneBefore)
{
    for (const auto& entry : catalogue())
    {
        // Still pictures have no frames to compare.
        if (entry.frames == 0)
            continue;
        SCOPED_TRACE ((entry.group + "::" + entry.name).toStdString());
        const auto strip = picture (entry.group, entry.name);
        // Frame k is compared with frame k - 1 for k from 1 to frames - 1, so a 51-frame dial gets
        // 50 comparisons. A largest difference of 40 or less fails the check.
        for (int k = 1; k < entry.frames; ++k)
            EXPECT_GT (maxDifference (frame (strip, entry.width, k - 1), frame (strip, entry.width, k)), 40) << "frame " << k;
        // Adjacent frames could all differ from each other while the first one is blank; this
        // check catches an empty start position.
        EXPECT_FALSE (isBlank (frame (strip, entry.width, 0)));
    }
}

TEST (ImageResources, StereoPicturesAreOpaqueForTheirRecolouredCopies)
{
    // The editor redraws them into pictures without alpha, over black.
    for (const char* name : { "stereo_on", "stereo_off" })
    {
        const auto image = picture ("editorImages", name);
        // Only pixels at least two in from every edge are checked. For the 32 by 21 pictures, x
        // runs from 2 to 29 and y from 2 to 18; the outer border is not checked.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (x > 1 && y > 1 && x < image.getWidth() - 2 && y < image.getHeight() - 2)
                {
                    // The ASSERT stops at the first translucent pixel, so a faulty picture reports
                    // once instead of once per pixel.
                    ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 255) << name << " at " << x << "," << y;
                }
    }
}
}
