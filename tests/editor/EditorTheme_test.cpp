// The colour theme: the recolouring of the 39 themed pictures, the sliders and
// the reset, and the stored values that bring the theme back.

#include "EditorTestSupport.h"

#include "editor/ImagePalette.h"

namespace
{
using namespace editortest;
namespace themed = korvane::themed;

/** Applies `check` to the red, green, blue and alpha of every pixel of two pictures as stored. */
template <typename Check>
void forEachPixelPair (const juce::Image& a, const juce::Image& b, Check&& check)
{
    // ASSERT_EQ here returns only from this helper, not from the calling test; without equal
    // bounds the loops below would read the second picture out of range.
    ASSERT_EQ (a.getBounds(), b.getBounds());
    // Both pictures are only read, so no pixel data is written back when the BitmapData objects go
    // out of scope.
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            check (da.getPixelColour (x, y), db.getPixelColour (x, y));
}

/** Stored values of a picture, pixel by pixel, as 0xAARRGGBB (no unpremultiplying). */
std::vector<juce::uint32> storedValues (const juce::Image& image)
{
    // Reads the raw pixel words, so equal vectors mean equal storage and not merely equal-looking
    // colours.
    std::vector<juce::uint32> values;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto* p = data.getPixelPointer (x, y);
            // ARGB and RGB pixels are both turned into one 0xAARRGGBB layout, so themed copies of
            // either format can be compared with the same vectors.
            values.push_back (image.getFormat() == juce::Image::ARGB ? reinterpret_cast<const juce::PixelARGB*> (p)->getInARGBMaskOrder()
                                                                     : reinterpret_cast<const juce::PixelRGB*> (p)->getInARGBMaskOrder());
        }
    return values;
}

/** The largest difference of any channel between two sets of stored values. */
int largestChannelDifference (const std::vector<std::vector<juce::uint32>>& a, const std::vector<std::vector<juce::uint32>>& b)
{
    // Iterates over the sizes of `a`, so `b` must hold at least as many pictures and pixels. For
    // example, 0x80ff8000 against 0x80fe8002 differs by 2 in blue and 1 in red, giving 2.
    int largest = 0;
    for (size_t k = 0; k < a.size(); ++k)
        for (size_t i = 0; i < a[k].size(); ++i)
            for (int shift : { 0, 8, 16, 24 })
                largest = std::max (largest, std::abs ((int) ((a[k][i] >> shift) & 0xff) - (int) ((b[k][i] >> shift) & 0xff)));
    return largest;
}

// Each test starts from a freshly opened editor on a default processor.
class EditorThemeTest : public EditorTest
{
protected:
    void SetUp() override { open(); }

    // Every themed picture is recoloured from its untouched source, so the result depends only on
    // the three values and not on earlier calls; note the argument order hue, darkness,
    // saturation.
    void recolourAll (float hue, float darkness, float saturation)
    {
        for (size_t k = 0; k < themed::numImages; ++k)
            editor->setImageHue (editor->themedImages[k], hue, editor->sourceImages[k], darkness, saturation);
    }

    /** The themed copies as stored now. */
    std::vector<std::vector<juce::uint32>> themedValues() const
    {
        std::vector<std::vector<juce::uint32>> all;
        for (const auto& image : editor->themedImages)
            all.push_back (storedValues (image));
        return all;
    }

    /** The themed copies as a new editor makes them, before any recolouring. */
    static std::vector<std::vector<juce::uint32>> freshCopies()
    {
        // Built from `loadSource` without the editor, so this serves as a reference that the
        // editor's own recolouring cannot have altered.
        std::vector<std::vector<juce::uint32>> all;
        for (int k = 0; k < themed::numImages; ++k)
            all.push_back (storedValues (themed::makeThemedCopy (themed::loadSource (k), k)));
        return all;
    }
};

TEST_F (EditorThemeTest, TheThemedSetHasItsSizesAndFormats)
{
    for (int k = 0; k < themed::numImages; ++k)
    {
        SCOPED_TRACE (k);
        const auto& source = editor->sourceImages[(size_t) k];
        const auto& copy = editor->themedImages[(size_t) k];
        ASSERT_TRUE (source.isValid());
        EXPECT_EQ (copy.getBounds(), source.getBounds());
        // Only the two dials keep an alpha channel; every other themed picture is stored as RGB.
        EXPECT_EQ (copy.getFormat(), k == themed::largeDial || k == themed::smallDial ? juce::Image::ARGB : juce::Image::RGB);
    }
    EXPECT_EQ (editor->themedImages[themed::background].getBounds(), juce::Rectangle<int> (0, 0, 1010, 500));
    EXPECT_EQ (editor->themedImages[themed::largeDial].getBounds(), juce::Rectangle<int> (0, 0, 77, 3927));
    EXPECT_EQ (editor->themedImages[themed::letterOn (7)].getBounds(), juce::Rectangle<int> (0, 0, 37, 19));
    EXPECT_EQ (editor->themedImages[themed::stereoOff].getBounds(), juce::Rectangle<int> (0, 0, 32, 21));
}

TEST_F (EditorThemeTest, TheNeutralThemeReproducesTheSources)
{
    // A fresh editor must already hold exactly these values, before any slider is touched.
    const auto fresh = freshCopies();
    EXPECT_EQ (themedValues(), fresh);

    recolourAll (0.4f, 0.3f, 0.2f);
    EXPECT_NE (themedValues(), fresh);
    // Hue 0, darkness 0 and saturation 1 is the neutral theme: after a strong recolouring it must
    // give back the exact stored values, which holds only because each pass starts from the
    // source.
    recolourAll (0.0f, 0.0f, 1.0f);
    EXPECT_EQ (themedValues(), fresh);
}

TEST_F (EditorThemeTest, AWholeTurnOfHueChangesNothing)
{
    recolourAll (0.0f, 0.2f, 0.7f);
    const auto atZero = themedValues();
    // Hue 1.0 is a whole turn and should equal hue 0; hue 0.5 below checks that hue really changes
    // the pictures, so the near-equality is meaningful.
    recolourAll (1.0f, 0.2f, 0.7f);
    // The wrapped hue loses a few bits of precision: at most one step per channel.
    EXPECT_LE (largestChannelDifference (themedValues(), atZero), 1);
    recolourAll (0.5f, 0.2f, 0.7f);
    EXPECT_GT (largestChannelDifference (themedValues(), atZero), 20);
}

TEST_F (EditorThemeTest, NoSaturationIsGreyAndMoreCannotPassFull)
{
    // Saturation 0 should leave every pixel grey, so red, green and blue must match. The same
    // picture is passed twice and the second colour is ignored.
    recolourAll (0.3f, 0.0f, 0.0f);
    for (const auto& image : editor->themedImages)
        forEachPixelPair (image, image, [] (juce::Colour c, juce::Colour)
        {
            // ASSERT inside the lambda returns only from the lambda, so every pixel is still
            // visited.
            ASSERT_EQ (c.getRed(), c.getGreen());
            ASSERT_EQ (c.getGreen(), c.getBlue());
        });

    // A factor far above 1 saturates fully coloured pixels and no more.
    const korvane::themeColours strong { 0.0f, 50.0f, 0.0f };
    const auto pure = juce::Colour (0xff3060c0).getARGB();
    EXPECT_EQ (juce::Colour (korvane::recolourOpaque (pure, strong)).getSaturation(), 1.0f);
    EXPECT_EQ (juce::Colour (korvane::recolourWithAlpha (pure, strong)).getSaturation(), 1.0f);
}

TEST_F (EditorThemeTest, FullDarknessScalesTheDialsByAFifthAndTheRestBySeventeenths)
{
    const auto fresh = freshCopies();
    recolourAll (0.0f, 1.0f, 1.0f);
    for (int k = 0; k < themed::numImages; ++k)
    {
        SCOPED_TRACE (k);
        // At full darkness a dial channel of 255 should become 51 and a channel of any other
        // picture 15.
        const float scale = k == themed::largeDial || k == themed::smallDial ? 1.0f / 5.0f : 1.0f / 17.0f;
        const auto now = storedValues (editor->themedImages[(size_t) k]);
        ASSERT_EQ (now.size(), fresh[(size_t) k].size());
        for (size_t i = 0; i < now.size(); ++i)
        {
            const juce::Colour before (fresh[(size_t) k][i]), after (now[i]);
            // Within the truncation and the rounding of the hue and saturation round trip.
            ASSERT_NEAR (after.getRed(), before.getRed() * scale, 1.5);
            ASSERT_NEAR (after.getGreen(), before.getGreen() * scale, 1.5);
            ASSERT_NEAR (after.getBlue(), before.getBlue() * scale, 1.5);
            // Darkness must never change alpha.
            ASSERT_EQ (after.getAlpha(), before.getAlpha());
        }
    }
}

TEST_F (EditorThemeTest, ThePaletteGivesWhatConvertingEveryPixelGives)
{
    // themeColours holds hue, saturation and darkness in that order; the three themes cover a
    // reduced saturation, a saturation above 1, and a strong darkness.
    const korvane::themeColours themes[] { { 0.37f, 0.6f, 0.15f }, { 0.9f, 1.8f, 0.0f }, { 0.05f, 1.0f, 0.7f } };
    // The background is RGB and the large dial is ARGB, so both pixel rules are checked against
    // the editor's palette path.
    for (int k : { themed::background, themed::largeDial, themed::stereoOn, themed::letterOn (3) })
        for (const auto& theme : themes)
        {
            SCOPED_TRACE (juce::String (k) + " hue " + juce::String (theme.hue));
            // A new copy of the source is used as the target, so the result does not depend on the
            // editor's current themed pictures.
            auto target = themed::makeThemedCopy (editor->sourceImages[(size_t) k], k);
            editor->setImageHue (target, theme.hue, editor->sourceImages[(size_t) k], theme.darkness, theme.saturation);

            const bool withAlpha = target.getFormat() == juce::Image::ARGB;
            const auto source = storedValues (editor->sourceImages[(size_t) k]);
            const auto result = storedValues (target);
            for (size_t i = 0; i < source.size(); ++i)
            {
                const auto expected = withAlpha ? korvane::recolourWithAlpha (source[i], theme)
                                                : korvane::recolourOpaque (source[i], theme);
                // Exact equality: the palette must give what converting each pixel on its own
                // gives, with the failing pixel index printed.
                ASSERT_EQ (result[i], expected) << i;
            }
        }
}

TEST_F (EditorThemeTest, ThePixelRulesOfBothKinds)
{
    // With alpha: hue and saturation first, then the darkness scale; alpha kept.
    const juce::uint32 orange = 0x80ff8000;
    // Default themeColours leave a pixel unchanged, unlike the all-zero values tested below, so
    // the default saturation is not zero.
    EXPECT_EQ (korvane::recolourWithAlpha (orange, {}), orange);
    // A half turn of hue moves pure red to cyan, while alpha 0x80 passes through untouched.
    EXPECT_EQ (korvane::recolourWithAlpha (0x80ff0000, { 0.5f, 1.0f, 0.0f }), 0x8000ffffu);    // red turns cyan
    // The division truncates: 255/5 = 51 = 0x33 and 128/5 = 25.6 gives 25 = 0x19.
    EXPECT_EQ (korvane::recolourWithAlpha (orange, { 0.0f, 1.0f, 1.0f }), 0x80331900u);    // 255/5, 128/5
    // Opaque: darkened first (by 1/17 at full darkness), the top byte ignored.
    EXPECT_EQ (korvane::recolourOpaque (0x00ff8000, {}), 0xffff8000u);
    // 255/17 = 15 = 0x0f and 128/17 = 7.5 truncates to 7 = 0x07; the result always has a full
    // alpha byte, whatever the input's top byte.
    EXPECT_EQ (korvane::recolourOpaque (0x00ff8000, { 0.0f, 1.0f, 1.0f }), 0xff0f0700u);    // 255/17, 128/17
    // With no saturation, orange (its brightest channel at 255) becomes white.
    EXPECT_EQ (korvane::recolourOpaque (0x00ff8000, { 0.0f, 0.0f, 0.0f }), 0xffffffffu);
}

TEST_F (EditorThemeTest, EverySliderStoresAllThreeValues)
{
    // Two sliders are set silently, so only the third slider's change handler runs. Storing all
    // three values proves that this handler reads every slider and not only its own.
    editor->hueSlider->setValue (0.25, juce::dontSendNotification);
    editor->brightnessSlider->setValue (0.5, juce::dontSendNotification);
    const auto before = themedValues();

    editor->saturationSlider->setValue (0.75, juce::sendNotificationSync);
    EXPECT_EQ (processor.uihue.load(), 0.25f);
    EXPECT_EQ (processor.uisat.load(), 0.75f);
    EXPECT_EQ (processor.uidark.load(), 0.5f);
    EXPECT_NE (themedValues(), before);

    // The recoloured pictures are the very ones the controls draw.
    EXPECT_EQ (editor->letterButtons[0]->offImage.getPixelData(), editor->themedImages[themed::letterOff (0)].getPixelData());
    EXPECT_EQ (editor->outputLimiterButton->onImage.getPixelData(), editor->themedImages[themed::outputLimiterOn].getPixelData());
}

TEST_F (EditorThemeTest, TheResetButtonRestoresTheNeutralTheme)
{
    const auto fresh = freshCopies();
    editor->hueSlider->setValue (0.6, juce::sendNotificationSync);
    editor->brightnessSlider->setValue (0.3, juce::sendNotificationSync);
    ASSERT_NE (themedValues(), fresh);

    // A mouse press on the reset button, with its messages delivered, should put all three
    // sliders, the stored values and the pictures back to neutral.
    press (*editor->themeResetButton);
    EXPECT_EQ (editor->hueSlider->getValue(), 0.0);
    EXPECT_EQ (editor->saturationSlider->getValue(), 1.0);
    EXPECT_EQ (editor->brightnessSlider->getValue(), 0.0);
    EXPECT_EQ (processor.uihue.load(), 0.0f);
    EXPECT_EQ (processor.uisat.load(), 1.0f);
    EXPECT_EQ (processor.uidark.load(), 0.0f);
    EXPECT_EQ (themedValues(), fresh);
}

TEST_F (EditorThemeTest, ANewEditorComesBackInTheStoredTheme)
{
    editor->hueSlider->setValue (0.4, juce::sendNotificationSync);
    editor->saturationSlider->setValue (0.5, juce::sendNotificationSync);
    const auto themedNow = themedValues();
    // Destroying the editor leaves the theme only in the processor's uihue, uisat and uidark
    // values.
    editor.reset();

    open();
    EXPECT_EQ (editor->hueSlider->getValue(), 0.4);
    EXPECT_EQ (editor->saturationSlider->getValue(), 0.5);
    // The new editor must recolour from the stored values when it is built, giving the same
    // pictures as before it was closed.
    EXPECT_EQ (themedValues(), themedNow);

    // What the window shows follows: the background differs from the source.
    const auto painting = paintedBackground (*editor);
    // A difference of more than 20 shows that the painted background uses the themed copy rather
    // than the source.
    EXPECT_GT (maxDifference (painting.getClippedImage ({ 0, 0, 1010, 500 }).createCopy(),
                              drawnAt (editor->sourceImages[themed::background], 1010, 500, 0, 0)), 20);
}

} // namespace
