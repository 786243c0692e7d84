// korvane-image-check: the Windows build's PNG and JPEG image formats, checked
// under wine. It encodes PNG files itself (chunks, filters and zlib, nothing of
// the decoder under test), loads them through JUCE's image-format interface the
// way the editor loads its artwork, and compares every pixel with what it encoded.
//
// Prints one "key: value" line per check and a closing "N passed, N failed" line;
// exit code 0 when every check passed.

#include <juce_gui_basics/juce_gui_basics.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
    struct Rgba
    {
        juce::uint8 r, g, b, a;
    };

    /** A test picture: its straight colours, row by row. */
    struct Picture
    {
        int width = 0, height = 0;
        std::vector<Rgba> pixels;

        const Rgba& at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }
    };

    /** Colours and alphas that cover the byte range, including fully transparent
        and fully opaque pixels and the alphas where premultiplication rounds. */
    Picture makePicture (int width, int height)
    {
        static const juce::uint8 alphas[] = { 0, 1, 64, 127, 128, 200, 254, 255 };
        Picture p { width, height, {} };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p.pixels.push_back ({ (juce::uint8) (x * 255 / (width - 1)), (juce::uint8) (y * 255 / (height - 1)),
                                      (juce::uint8) ((x * 37 + y * 91) & 0xff), alphas[(x + 3 * y) % 8] });
        return p;
    }

    //==============================================================================
    void appendBigEndian (juce::MemoryBlock& out, juce::uint32 value)
    {
        const juce::uint8 bytes[] = { (juce::uint8) (value >> 24), (juce::uint8) (value >> 16),
                                      (juce::uint8) (value >> 8), (juce::uint8) value };
        out.append (bytes, 4);
    }

    void appendChunk (juce::MemoryBlock& out, const char* type, const std::vector<juce::uint8>& data)
    {
        appendBigEndian (out, (juce::uint32) data.size());
        juce::MemoryBlock typeAndData (type, 4);
        typeAndData.append (data.data(), data.size());
        out.append (typeAndData.getData(), typeAndData.getSize());
        appendBigEndian (out, (juce::uint32) crc32 (0, (const Bytef*) typeAndData.getData(), (uInt) typeAndData.getSize()));
    }

    /** A PNG file (colour type 0 grey, 2 RGB, 3 palette, 6 RGBA; 8 or 16 bits a
        sample, 16-bit samples big-endian): rows filtered in turn with None, Sub and
        Up, then deflated by zlib. */
    juce::MemoryBlock encodePng (int width, int height, int colourType, int bitDepth, int bytesPerPixel,
                                 const std::vector<juce::uint8>& samples,
                                 const std::vector<juce::uint8>& palette = {}, const std::vector<juce::uint8>& transparency = {})
    {
        const size_t rowBytes = (size_t) (width * bytesPerPixel);
        std::vector<juce::uint8> filtered;
        for (size_t y = 0; y < (size_t) height; ++y)
        {
            const int filter = (int) (y % 3);
            filtered.push_back ((juce::uint8) filter);
            for (size_t i = 0; i < rowBytes; ++i)
            {
                const juce::uint8 raw = samples[y * rowBytes + i];
                const juce::uint8 left = i >= (size_t) bytesPerPixel ? samples[y * rowBytes + i - (size_t) bytesPerPixel] : 0;
                const juce::uint8 up = y > 0 ? samples[(y - 1) * rowBytes + i] : 0;
                filtered.push_back ((juce::uint8) (raw - (filter == 1 ? left : filter == 2 ? up : 0)));
            }
        }

        uLongf compressedSize = compressBound ((uLong) filtered.size());
        std::vector<juce::uint8> compressed (compressedSize);
        compress2 (compressed.data(), &compressedSize, filtered.data(), (uLong) filtered.size(), 9);
        compressed.resize (compressedSize);

        std::vector<juce::uint8> header (13, 0);
        for (int i = 0; i < 4; ++i)
        {
            header[(size_t) i] = (juce::uint8) ((juce::uint32) width >> (24 - 8 * i));
            header[(size_t) (4 + i)] = (juce::uint8) ((juce::uint32) height >> (24 - 8 * i));
        }
        header[8] = (juce::uint8) bitDepth;
        header[9] = (juce::uint8) colourType;

        static const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
        juce::MemoryBlock file (signature, sizeof (signature));
        appendChunk (file, "IHDR", header);
        if (! palette.empty())
            appendChunk (file, "PLTE", palette);
        if (! transparency.empty())
            appendChunk (file, "tRNS", transparency);
        appendChunk (file, "IDAT", compressed);
        appendChunk (file, "IEND", {});
        return file;
    }

    std::vector<juce::uint8> samplesOf (const Picture& p, bool withAlpha)
    {
        std::vector<juce::uint8> samples;
        for (const auto& c : p.pixels)
        {
            samples.insert (samples.end(), { c.r, c.g, c.b });
            if (withAlpha)
                samples.push_back (c.a);
        }
        return samples;
    }

    /** The picture's samples at 16 bits: each 8-bit value as the high byte, with a
        low byte that would round it up. Decoding keeps the high byte, as libpng's
        16-to-8 strip does for the Linux build. */
    std::vector<juce::uint8> samples16Of (const Picture& p, bool withAlpha)
    {
        std::vector<juce::uint8> samples;
        for (const juce::uint8 v : samplesOf (p, withAlpha))
            samples.insert (samples.end(), { v, (juce::uint8) (0x80 | v) });
        return samples;
    }

    //==============================================================================
    /** Compares a decoded image with the picture: the pixel format, and every pixel
        as JUCE stores it (premultiplied when there is alpha), within a tolerance. */
    juce::String differences (const juce::Image& image, const Picture& expected, bool expectAlpha, int tolerance = 0)
    {
        if (! image.isValid())
            return "no image";
        if (image.getWidth() != expected.width || image.getHeight() != expected.height)
            return "size " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight());
        if (image.hasAlphaChannel() != expectAlpha)
            return expectAlpha ? "no alpha channel" : "an alpha channel";

        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
            {
                const Rgba& c = expected.at (x, y);
                juce::PixelARGB want;
                want.setARGB (expectAlpha ? c.a : 0xff, c.r, c.g, c.b);
                want.premultiply();

                const juce::uint8* p = data.getPixelPointer (x, y);
                juce::PixelARGB got;
                if (image.getFormat() == juce::Image::ARGB)
                    got = *(const juce::PixelARGB*) p;
                else
                    got.set (*(const juce::PixelRGB*) p);

                const int worst = juce::jmax (std::abs (got.getAlpha() - want.getAlpha()), std::abs (got.getRed() - want.getRed()),
                                              std::abs (got.getGreen() - want.getGreen()), std::abs (got.getBlue() - want.getBlue()));
                if (worst > tolerance)
                    return juce::String::formatted ("pixel %d,%d is %08x, expected %08x", x, y,
                                                    (unsigned) got.getInARGBMaskOrder(), (unsigned) want.getInARGBMaskOrder());
            }
        return {};
    }

    juce::Image decode (const juce::MemoryBlock& file)
    {
        return juce::ImageFileFormat::loadFrom (file.getData(), file.getSize());
    }

    juce::MemoryBlock write (juce::ImageFileFormat& format, const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        return format.writeImageToStream (image, out) ? out.getMemoryBlock() : juce::MemoryBlock();
    }

    /** A picture whose colours change slowly, as a photograph's do (what JPEG is for). */
    Picture smoothPicture()
    {
        Picture p { 48, 32, {} };
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                p.pixels.push_back ({ (juce::uint8) (40 + 4 * x), (juce::uint8) (60 + 5 * y), (juce::uint8) (200 - 2 * x - y), 0xff });
        return p;
    }

    juce::Image imageOf (const Picture& p)
    {
        juce::Image image (juce::Image::RGB, p.width, p.height, false);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                image.setPixelAt (x, y, juce::Colour (p.at (x, y).r, p.at (x, y).g, p.at (x, y).b));
        return image;
    }

    double meanError (const juce::Image& image, const Picture& expected)
    {
        double sum = 0.0;
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
            {
                const juce::Colour c = image.getPixelAt (x, y);
                const Rgba& e = expected.at (x, y);
                sum += std::abs (c.getRed() - e.r) + std::abs (c.getGreen() - e.g) + std::abs (c.getBlue() - e.b);
            }
        return sum / (3.0 * expected.width * expected.height);
    }
}

int main()
{
    const juce::ScopedJuceInitialiser_GUI juceSupport;
    int passed = 0, failed = 0;
    const auto check = [&] (const char* name, const juce::String& problem)
    {
        std::printf ("%s: %s\n", name, problem.isEmpty() ? "passed" : ("FAILED, " + problem).toRawUTF8());
        ++(problem.isEmpty() ? passed : failed);
    };

    const Picture picture = makePicture (11, 7);
    const auto rgbaPng = encodePng (picture.width, picture.height, 6, 8, 4, samplesOf (picture, true));
    const auto rgbPng = encodePng (picture.width, picture.height, 2, 8, 3, samplesOf (picture, false));

    // The editor's path: the image cache, keyed by the address of the embedded data.
    check ("pngRgbaThroughImageCache", differences (juce::ImageCache::getFromMemory (rgbaPng.getData(), (int) rgbaPng.getSize()),
                                                    picture, true));
    check ("pngRgb", differences (decode (rgbPng), picture, false));
    check ("png16BitRgba", differences (decode (encodePng (picture.width, picture.height, 6, 16, 8, samples16Of (picture, true))),
                                        picture, true));

    // Four palette entries; tRNS makes one of them clear and one half transparent.
    Picture indexed { 6, 4, {} };
    const Rgba entries[] = { { 255, 0, 0, 255 }, { 0, 255, 0, 0 }, { 10, 20, 250, 128 }, { 250, 250, 250, 255 } };
    std::vector<juce::uint8> indices;
    for (int i = 0; i < indexed.width * indexed.height; ++i)
    {
        indices.push_back ((juce::uint8) ((i * 7 / 3) % 4));
        indexed.pixels.push_back (entries[indices.back()]);
    }
    const std::vector<juce::uint8> palette { 255, 0, 0, 0, 255, 0, 10, 20, 250, 250, 250, 250 };
    check ("pngPaletteWithTransparency", differences (decode (encodePng (indexed.width, indexed.height, 3, 8, 1, indices, palette, { 255, 0, 128 })),
                                                      indexed, true));

    Picture grey { picture.width, picture.height, {} };
    std::vector<juce::uint8> levels;
    for (const auto& c : picture.pixels)
    {
        levels.push_back (c.g);
        grey.pixels.push_back ({ c.g, c.g, c.g, 0xff });
    }
    check ("pngGrey", differences (decode (encodePng (grey.width, grey.height, 0, 8, 1, levels)), grey, false));

    // A damaged file gives no image (and no crash).
    juce::MemoryBlock truncated (rgbaPng.getData(), rgbaPng.getSize() / 2);
    check ("pngTruncated", decode (truncated).isNull() ? juce::String() : "decoded an image from half a file");

    // Written by the format and read back: RGB exactly; premultiplied ARGB within the
    // rounding of taking the premultiplication off and on again.
    juce::PNGImageFormat png;
    check ("pngRoundTripRgb", differences (decode (write (png, decode (rgbPng))), picture, false));
    check ("pngRoundTripRgba", differences (decode (write (png, decode (rgbaPng))), picture, true, 2));

    const Picture smooth = smoothPicture();
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (0.95f);
    const juce::Image fromJpeg = decode (write (jpeg, imageOf (smooth)));
    juce::String jpegProblem;
    if (! fromJpeg.isValid() || fromJpeg.getWidth() != smooth.width || fromJpeg.getHeight() != smooth.height || fromJpeg.hasAlphaChannel())
        jpegProblem = "not an RGB image of the size written";
    else if (meanError (fromJpeg, smooth) > 2.0)
        jpegProblem = "mean error " + juce::String (meanError (fromJpeg, smooth), 2);
    check ("jpegRoundTrip", jpegProblem);

    std::printf ("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
