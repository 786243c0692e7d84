/*
 * A JUCE slider that draws itself from images. setOrientation picks the slider style and a
 * built-in thumb image, and paint draws a track line for the linear styles and places the thumb by
 * the value's proportion of the range. A rotary slider is drawn as a film strip by paintFilmStrip.
 * Double-clicking resets the slider to the value given to setDefaultValue. A later setOrientation
 * call replaces any image set by setThumbImage and resets the thumb offsets to zero.
 */
#include "widgets/ImageSlider.h"

#include "widgetImages.h"

ImageSlider::ImageSlider (const juce::String& componentName)
    : juce::Slider (componentName)
{
    // Starting vertical means a thumb image is loaded even if the caller never picks an
    // orientation.
    setOrientation (Vertical);
}

ImageSlider::~ImageSlider() = default;

void ImageSlider::setOrientation (SliderOrientation orientation)
{
    switch (orientation)
    {
        case Horizontal:
            setSliderStyle (LinearHorizontal);
            thumbImage = juce::ImageCache::getFromMemory (widgetImages::fader_horizontal_png, widgetImages::fader_horizontal_pngSize);
            break;
        case Vertical:
            setSliderStyle (LinearVertical);
            thumbImage = juce::ImageCache::getFromMemory (widgetImages::fader_vertical_png, widgetImages::fader_vertical_pngSize);
            break;
        case Rotary:
            setSliderStyle (RotaryVerticalDrag);
            thumbImage = juce::ImageCache::getFromMemory (widgetImages::defaultknob_png, widgetImages::defaultknob_pngSize);
            break;
        // Any other orientation leaves the style, image and offsets as they were.
        default:
            return;
    }
    setThumbOffsetInImage (0, 0);
}

void ImageSlider::setThumbImage (juce::Image image)
{
    thumbImage = image;
}

void ImageSlider::setThumbOffsetInImage (int start, int end)
{
    thumbOffsetStart = start;
    thumbOffsetEnd = end;
}

void ImageSlider::setDefaultValue (double value)
{
    defaultValue = value;
}

void ImageSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // With dontSendNotification, Slider listeners do not hear the reset; only the change message
    // below reports it.
    setValue (defaultValue, juce::dontSendNotification);
    sendChangeMessage();
}

void ImageSlider::paintFilmStrip (juce::Graphics& g, double proportion) const
{
    // Guards the division by frameSize below.
    if (frameSize <= 0)
        return;

    // Frame k of n covers proportions k/n up to (k + 1)/n; the top of the range
    // shows the last frame rather than the empty space below it.
    const int stripHeight = thumbImage.getHeight();
    const int frames = stripHeight / frameSize;
    // Example: a strip 640 high with frameSize 64 has 10 frames. Proportion 0.55 gives frame 5 at
    // sourceY 320. Proportion 1.0 gives 640, which is pulled back to 576.
    int sourceY = (int) (proportion * frames) * frameSize;
    if (sourceY == stripHeight)
        sourceY -= frameSize;

    g.drawImage (thumbImage, 0, 0, thumbImage.getWidth(), stripHeight - sourceY,
                 0, sourceY, thumbImage.getWidth(), stripHeight - sourceY);
}

void ImageSlider::paint (juce::Graphics& g)
{
    const int width = getWidth(), height = getHeight();
    const int thumbWidth = thumbImage.getWidth(), thumbHeight = thumbImage.getHeight();
    const double proportion = valueToProportionOfLength (getValue());
    const bool enabled = isEnabled();
    const auto style = getSliderStyle();
    juce::Point<int> thumbPosition;

    if (style == LinearHorizontal)
    {
        // x runs from 0 to width minus thumbWidth, so the thumb stays inside the component. The
        // two lines draw the track left and right of the thumb, inset by the offsets.
        const double x = (width - thumbWidth) * proportion;
        const float trackY = (float) (height / 2);
        g.setColour (juce::Colours::black.withAlpha (enabled ? 0.5f : 0.3f));
        g.drawLine ((float) thumbOffsetStart, trackY, (float) juce::jmax ((double) thumbOffsetStart, x + thumbOffsetStart), trackY);
        g.drawLine ((float) juce::jmin ((double) (width - thumbOffsetEnd), x + thumbWidth - thumbOffsetEnd), trackY,
                    (float) (width - thumbOffsetEnd), trackY);
        thumbPosition = { (int) x, (height - thumbHeight) / 2 };
    }
    else if (style == LinearVertical)
    {
        g.setColour (juce::Colours::black.withAlpha (enabled ? 0.7f : 0.35f));
        g.drawLine ((float) width * 0.5f, 5.0f, (float) width * 0.5f, (float) (height - 5));
        // Using 1 minus proportion puts the maximum value at the top.
        thumbPosition = { (width - thumbWidth) / 2, (int) ((height - thumbHeight) * (1.0 - proportion)) };
    }

    // Track lines are still drawn when there is no image.
    if (thumbImage.isNull())
        return;

    g.setOpacity (enabled ? 1.0f : 0.6f);
    if (style == RotaryVerticalDrag)
        paintFilmStrip (g, proportion);
    else
        g.drawImageAt (thumbImage, thumbPosition.x, thumbPosition.y);
}
