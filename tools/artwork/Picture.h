#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace artwork
{

/** One image of the catalogue: where it goes, its size and format, and how it is drawn. */
struct Picture
{
    enum class Format { rgb, rgba, rgba16 };

    juce::String group, name;
    int width = 0, height = 0;
    Format format = Format::rgba;

    /** Draws a still picture into a canvas of width × height. */
    std::function<void (juce::Graphics&)> paint;

    /** Draws one frame of a film strip, `size` pixels square, for `value` 0..1. */
    std::function<void (juce::Graphics&, float size, float value)> frame;
    int frames = 0;

    juce::String fileName() const { return group + "/" + name + ".png"; }
};

using Catalogue = std::vector<Picture>;

Picture still (const char* group, const char* name, int width, int height, Picture::Format format,
               std::function<void (juce::Graphics&)> paint);

/** A film strip of `frames` square frames of `width` pixels; frame k shows value k / (frames − 1).
    `height` may exceed frames × width, leaving the rest transparent. */
Picture strip (const char* group, const char* name, int width, int height, int frames, Picture::Format format,
               std::function<void (juce::Graphics&, float, float)> frame);

void addDialStrips (Catalogue&);
void addEditorControls (Catalogue&);
void addPanelControls (Catalogue&);
void addWidgetDefaults (Catalogue&);
void addBackgrounds (Catalogue&);

/** Every picture of the interface, 88 in all. */
Catalogue makeCatalogue();

} // namespace artwork
