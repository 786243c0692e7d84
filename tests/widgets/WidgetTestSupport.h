#pragma once

// Helpers for driving widgets without a window: synthesised mouse events,
// off-screen rendering, picture comparison, and a log of host parameter writes.

#include "support/ChangeCounter.h"
#include "core/NuvoxAudioProcessor.h"

#include "backgroundImages.h"
#include "editorImages.h"
#include "panelImages.h"
#include "widgetImages.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace widgettest
{

/** A mouse event on `component` at `position`, pressed at `downPosition` (component pixels). */
inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition,
                                    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, downPosition, now, clicks, position != downPosition);
}

inline juce::MouseEvent click (juce::Component& component, float x, float y, int clicks = 1)
{
    return mouseEvent (component, { x, y }, { x, y }, juce::ModifierKeys::leftButtonModifier, clicks);
}

/** Presses at `from` and drags by `dy`, as the library delivers it. */
inline void drag (juce::Component& component, juce::Point<float> from, float dy,
                  juce::ModifierKeys extra = {})
{
    const auto mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra.getRawFlags());
    component.mouseDown (mouseEvent (component, from, from, mods));
    component.mouseDrag (mouseEvent (component, from.translated (0.0f, dy), from, mods));
    component.mouseUp (mouseEvent (component, from.translated (0.0f, dy), from, mods));
}

/** The component and its children painted into a transparent picture of its size. */
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** `picture` drawn unscaled at (x, y) into a transparent canvas of width × height. */
inline juce::Image drawnAt (const juce::Image& picture, int width, int height, int x, int y)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.drawImageAt (picture, x, y);
    return image;
}

/** A pixel as stored: premultiplied ARGB. */
inline juce::PixelARGB storedPixel (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getPixelARGB();
}

/** Largest difference of any channel of any pixel (premultiplied ARGB). */
inline int maxDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = storedPixel (a, x, y), q = storedPixel (b, x, y);
            worst = std::max ({ worst, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
        }
    return worst;
}

/** Mean absolute difference per channel over the pictures' common area, 0..255. */
inline double meanDifference (const juce::Image& a, const juce::Image& b)
{
    const int w = juce::jmin (a.getWidth(), b.getWidth()), h = juce::jmin (a.getHeight(), b.getHeight());
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto p = storedPixel (a, x, y), q = storedPixel (b, x, y);
            sum += std::abs (p.getAlpha() - q.getAlpha()) + std::abs (p.getRed() - q.getRed())
                 + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
        }
    return sum / (4.0 * w * h);
}

inline bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

/** The embedded PNG data of `group`'s item `name` (nullptr if there is none). */
inline const char* pictureData (const juce::String& group, const juce::String& name, int& size)
{
    const juce::String item = name + "_png";
    const auto resource = item.toRawUTF8();
    size = 0;
    if (group == "editorImages")     return editorImages::getNamedResource (resource, size);
    if (group == "backgroundImages") return backgroundImages::getNamedResource (resource, size);
    if (group == "panelImages")      return panelImages::getNamedResource (resource, size);
    if (group == "widgetImages")     return widgetImages::getNamedResource (resource, size);
    return nullptr;
}

/** The decoded picture, through the image cache as the plug-in loads it. */
inline juce::Image picture (const juce::String& group, const juce::String& name)
{
    int size = 0;
    const char* data = pictureData (group, name, size);
    return data != nullptr ? juce::ImageCache::getFromMemory (data, size) : juce::Image();
}

/** Frame k of a film strip whose frames are `size` pixels square. */
inline juce::Image frame (const juce::Image& strip, int size, int k)
{
    return strip.getClippedImage ({ 0, k * size, size, size }).createCopy();
}

/** Records every parameter write that reaches the host, in order. */
struct ParameterLog : juce::AudioProcessorListener
{
    explicit ParameterLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ParameterLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { writes.emplace_back (index, value); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    std::vector<std::pair<int, float>> writes;
};

/** Counts the change messages a broadcaster delivers. */
using MessageCount = ChangeCounter;

} // namespace widgettest
