// JUCE's PNG and JPEG image formats for the Windows build, on Debian's
// header-only stb image reader and writer.
//
// The Windows build compiles JUCE's graphics module with this file in place of
// JUCE's two loaders (which need libpng and libjpeg, neither of which exists for
// mingw on Debian): it is included inside that module's translation unit, so
// ImageCache, ImageFileFormat::loadFrom and every other caller reach these
// definitions through JUCE's own PNGImageFormat and JPEGImageFormat classes.

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace juce
{

namespace StbImageFormats
{
    /** Decodes a whole PNG or JPEG stream into an image the way JUCE's loaders do:
        ARGB, premultiplied, when the file carries transparency; RGB otherwise. */
    static Image decode (InputStream& in)
    {
        MemoryBlock data;
        in.readIntoMemoryBlock (data);

        int width = 0, height = 0, channelsInFile = 0;
        stbi_uc* const rgba = stbi_load_from_memory (static_cast<const stbi_uc*> (data.getData()), (int) data.getSize(),
                                                     &width, &height, &channelsInFile, 4);
        if (rgba == nullptr)
            return {};

        const size_t pixels = (size_t) width * (size_t) height;
        bool hasAlpha = channelsInFile == 2 || channelsInFile == 4;
        // A colour key (tRNS) makes stb add an alpha channel without reporting one.
        for (size_t i = 0; i < pixels && ! hasAlpha; ++i)
            hasAlpha = rgba[4 * i + 3] != 0xff;

        Image image (hasAlpha ? Image::ARGB : Image::RGB, width, height, hasAlpha);
        image.getProperties()->set ("originalImageHadAlpha", image.hasAlphaChannel());

        const bool argb = image.hasAlphaChannel(); // (the native image type may not give what was asked for)
        const Image::BitmapData dest (image, Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
        {
            const stbi_uc* src = rgba + (size_t) y * (size_t) width * 4;
            uint8* d = dest.getLinePointer (y);

            for (int x = 0; x < width; ++x, src += 4, d += dest.pixelStride)
            {
                if (argb)
                {
                    ((PixelARGB*) d)->setARGB (src[3], src[0], src[1], src[2]);
                    ((PixelARGB*) d)->premultiply();
                }
                else
                {
                    ((PixelRGB*) d)->setARGB (0xff, src[0], src[1], src[2]);
                }
            }
        }

        stbi_image_free (rgba);
        return image;
    }

    /** The image's pixels, straight (not premultiplied), as rows of RGBA or RGB bytes. */
    static HeapBlock<uint8> unpremultipliedPixels (const Image& image, int channels)
    {
        HeapBlock<uint8> pixels ((size_t) image.getWidth() * (size_t) image.getHeight() * (size_t) channels);
        const Image::BitmapData src (image, Image::BitmapData::readOnly);
        uint8* d = pixels;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const Colour c (src.getPixelColour (x, y));
                *d++ = c.getRed();
                *d++ = c.getGreen();
                *d++ = c.getBlue();
                if (channels == 4)
                    *d++ = c.getAlpha();
            }

        return pixels;
    }

    static void writeToStream (void* context, void* data, int size)
    {
        static_cast<OutputStream*> (context)->write (data, (size_t) size);
    }
}

//==============================================================================
PNGImageFormat::PNGImageFormat()    {}
PNGImageFormat::~PNGImageFormat()   {}

String PNGImageFormat::getFormatName()                   { return "PNG"; }
bool PNGImageFormat::usesFileExtension (const File& f)   { return f.hasFileExtension ("png"); }

bool PNGImageFormat::canUnderstand (InputStream& in)
{
    char header[4];
    return in.read (header, 4) == 4 && header[1] == 'P' && header[2] == 'N' && header[3] == 'G';
}

Image PNGImageFormat::decodeImage (InputStream& in)
{
    return StbImageFormats::decode (in);
}

bool PNGImageFormat::writeImageToStream (const Image& image, OutputStream& out)
{
    const int channels = image.hasAlphaChannel() ? 4 : 3;
    const auto pixels = StbImageFormats::unpremultipliedPixels (image, channels);
    return stbi_write_png_to_func (StbImageFormats::writeToStream, &out, image.getWidth(), image.getHeight(),
                                   channels, pixels, image.getWidth() * channels) != 0;
}

//==============================================================================
JPEGImageFormat::JPEGImageFormat() : quality (-1.0f) {}
JPEGImageFormat::~JPEGImageFormat() {}

void JPEGImageFormat::setQuality (const float newQuality)   { quality = newQuality; }

String JPEGImageFormat::getFormatName()                     { return "JPEG"; }
bool JPEGImageFormat::usesFileExtension (const File& f)     { return f.hasFileExtension ("jpeg;jpg"); }

bool JPEGImageFormat::canUnderstand (InputStream& in)
{
    uint8 header[3];
    return in.read (header, 3) == 3 && header[0] == 0xff && header[1] == 0xd8 && header[2] == 0xff;
}

Image JPEGImageFormat::decodeImage (InputStream& in)
{
    return StbImageFormats::decode (in);
}

bool JPEGImageFormat::writeImageToStream (const Image& image, OutputStream& out)
{
    const auto pixels = StbImageFormats::unpremultipliedPixels (image, 3);
    const int percent = jlimit (1, 100, roundToInt ((quality < 0.0f ? 0.85f : quality) * 100.0f));
    return stbi_write_jpg_to_func (StbImageFormats::writeToStream, &out, image.getWidth(), image.getHeight(),
                                   3, pixels, percent) != 0;
}

} // namespace juce
