/*
 * Encodes pixel data as PNG files through libpng. `writePng8` unpacks a JUCE image into straight
 * 8-bit RGB or RGBA rows, `writePng16` splits 16-bit samples into big-endian byte pairs, and both
 * hand a packed byte buffer to `writeRows`, which holds the libpng setup, compression settings and
 * cleanup. Every function returns false on failure instead of throwing.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>

namespace artwork
{
namespace
{
    /** Encodes rows of already packed bytes (big-endian samples for 16 bits). */
    bool writeRows (const juce::File& file, int width, int height, int bitDepth, int colourType,
                    const std::vector<png_byte>& bytes, size_t rowBytes)
    {
        // The parent folder is created first, so group subfolders such as panelImages need not
        // exist beforehand.
        file.getParentDirectory().createDirectory();
        std::FILE* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb");
        if (out == nullptr)
            return false;

        png_structp png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png != nullptr ? png_create_info_struct (png) : nullptr;
        bool ok = info != nullptr;

        // libpng reports errors by jumping back to this setjmp, which then returns nonzero and
        // sends control to the branch that clears `ok`.
        if (ok && setjmp (png_jmpbuf (png)) == 0)
        {
            png_init_io (png, out);
            png_set_compression_level (png, 9);
            png_set_compression_mem_level (png, 9);
            // Maximum zlib effort and every row filter trade encoding time for the smallest file.
            png_set_filter (png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
            png_set_IHDR (png, info, (png_uint_32) width, (png_uint_32) height, bitDepth, colourType,
                          PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info (png, info);

            for (int y = 0; y < height; ++y)
                png_write_row (png, bytes.data() + (size_t) y * rowBytes);

            png_write_end (png, info);
        }
        else
        {
            ok = false;
        }

        // The libpng structures are freed and the file closed on every path, including after an
        // error jump.
        png_destroy_write_struct (&png, &info);
        // A failed close counts as failure too, since buffered bytes may not have reached the
        // disk.
        return std::fclose (out) == 0 && ok;
    }
}

bool writePng8 (const juce::Image& image, const juce::File& file)
{
    const int width = image.getWidth(), height = image.getHeight();
    const bool alpha = image.hasAlphaChannel();
    const size_t channels = alpha ? 4 : 3;
    // For example, a 44-pixel-wide RGBA image has 176 bytes per row.
    const size_t rowBytes = (size_t) width * channels;

    std::vector<png_byte> bytes ((size_t) height * rowBytes);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < height; ++y)
    {
        auto* row = bytes.data() + (size_t) y * rowBytes;
        for (int x = 0; x < width; ++x)
        {
            const auto colour = pixels.getPixelColour (x, y); // straight colour
            *row++ = colour.getRed();
            *row++ = colour.getGreen();
            *row++ = colour.getBlue();
            if (alpha)
                *row++ = colour.getAlpha();
        }
    }

    return writeRows (file, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, bytes, rowBytes);
}

bool writePng16 (const std::vector<uint16_t>& samples, int width, int height, const juce::File& file)
{
    // Each pixel has four 16-bit samples of two bytes each, so a 100-pixel row takes 800 bytes.
    const size_t rowBytes = (size_t) width * 8;
    std::vector<png_byte> bytes ((size_t) height * rowBytes);

    for (size_t i = 0; i < samples.size(); ++i)
    {
        // The high byte goes first because PNG stores 16-bit samples big-endian.
        bytes[2 * i] = (png_byte) (samples[i] >> 8);
        bytes[2 * i + 1] = (png_byte) (samples[i] & 0xff);
    }

    return writeRows (file, width, height, 16, PNG_COLOR_TYPE_RGB_ALPHA, bytes, rowBytes);
}

} // namespace artwork
