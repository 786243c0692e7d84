/*
 * Builds catalogue entries and assembles the full list. Both `still` and `strip` go through one
 * helper that fills the shared fields, then set only their own painter: `paint` for a still, or
 * `frame` plus a frame count for a strip. `makeCatalogue` calls each group's add function in turn,
 * and that order is the order in which the pictures are rendered and listed.
 */
#include "Picture.h"

namespace artwork
{

namespace
{
    Picture picture (const char* group, const char* name, int width, int height, Picture::Format format)
    {
        Picture p;
        p.group = group;
        p.name = name;
        p.width = width;
        p.height = height;
        p.format = format;
        return p;
    }
}

Picture still (const char* group, const char* name, int width, int height, Picture::Format format,
               std::function<void (juce::Graphics&)> paint)
{
    Picture p = picture (group, name, width, height, format);
    // A still leaves `frame` empty and `frames` at zero, which tells the two kinds apart.
    p.paint = std::move (paint);
    return p;
}

Picture strip (const char* group, const char* name, int width, int height, int frames, Picture::Format format,
               std::function<void (juce::Graphics&, float, float)> frame)
{
    Picture p = picture (group, name, width, height, format);
    p.frame = std::move (frame);
    p.frames = frames;
    return p;
}

Catalogue makeCatalogue()
{
    Catalogue all;
    // Each add function appends to the same vector, so the groups keep this order.
    addDialStrips (all);
    addEditorControls (all);
    addPanelControls (all);
    addWidgetDefaults (all);
    addBackgrounds (all);
    return all;
}

} // namespace artwork
