/*
 * Draws pictures into images in two ways: render gives 8-bit output and render16 gives 16-bit
 * straight RGBA samples. A picture either paints itself whole, or is a film strip of square frames
 * of side width, stacked down the image, each drawn by picture.frame with a value from 0 to 1.
 * render16 draws each frame on a canvas oversampling times larger and averages each block of
 * samples down to one pixel.
 */
#include "Render.h"

namespace artwork
{
namespace
{
    // Frames spread evenly over 0 to 1; with 5 frames, frame 2 gets 0.5. A single frame gets 0,
    // which also avoids dividing by zero.
    float frameValue (int k, int frames)
    {
        return frames > 1 ? (float) k / (float) (frames - 1) : 0.0f;
    }

    constexpr int oversampling = 4;
}

juce::Image render (const Picture& picture)
{
    juce::Image image (picture.format == Picture::Format::rgb ? juce::Image::RGB : juce::Image::ARGB,
                       picture.width, picture.height, true);
    juce::Graphics g (image);

    if (! picture.frame)
    {
        picture.paint (g);
        return image;
    }

    const int size = picture.width;
    for (int k = 0; k < picture.frames; ++k)
    {
        // The saved state restores clip and origin after each frame, so frame k draws at its own
        // origin and cannot paint into its neighbours.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (0, k * size, size, size);
        g.setOrigin (0, k * size);
        picture.frame (g, (float) size, frameValue (k, picture.frames));
    }
    return image;
}

std::vector<uint16_t> render16 (const Picture& picture)
{
    const int size = picture.width;
    const int big = size * oversampling;
    // Sized from the full height, so rows below the last frame stay zero.
    std::vector<uint16_t> samples ((size_t) picture.width * (size_t) picture.height * 4, 0);

    for (int k = 0; k < picture.frames; ++k)
    {
        juce::Image canvas (juce::Image::ARGB, big, big, true);
        {
            juce::Graphics g (canvas);
            g.addTransform (juce::AffineTransform::scale ((float) oversampling));
            picture.frame (g, (float) size, frameValue (k, picture.frames));
        }

        const juce::Image::BitmapData pixels (canvas, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < size; ++y)
        {
            for (int x = 0; x < size; ++x)
            {
                // Sum premultiplied samples over the block, then divide out the alpha.
                double a = 0, r = 0, gr = 0, b = 0;
                for (int sy = 0; sy < oversampling; ++sy)
                {
                    for (int sx = 0; sx < oversampling; ++sx)
                    {
                        const auto* p = reinterpret_cast<const juce::PixelARGB*> (
                            pixels.getPixelPointer (x * oversampling + sx, y * oversampling + sy));
                        a += p->getAlpha();
                        r += p->getRed();
                        gr += p->getGreen();
                        b += p->getBlue();
                    }
                }

                auto* out = samples.data() + (((size_t) (k * size + y) * (size_t) size) + (size_t) x) * 4;
                const double cells = oversampling * oversampling;
                // Sixteen samples of up to 255 each sum to 4080 at full coverage, giving 65535;
                // half coverage gives about 32768.
                out[3] = (uint16_t) juce::roundToInt (a / (cells * 255.0) * 65535.0);
                // Fully transparent pixels keep zero colour rather than dividing by zero; jlimit
                // clamps rounding that lands past 65535.
                if (a > 0)
                {
                    out[0] = (uint16_t) juce::jlimit (0, 65535, juce::roundToInt (r / a * 65535.0));
                    out[1] = (uint16_t) juce::jlimit (0, 65535, juce::roundToInt (gr / a * 65535.0));
                    out[2] = (uint16_t) juce::jlimit (0, 65535, juce::roundToInt (b / a * 65535.0));
                }
            }
        }
    }
    return samples;
}

} // namespace artwork
