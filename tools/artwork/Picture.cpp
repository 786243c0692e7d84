#include "Picture.h"

namespace artwork
{

Picture still (const char* group, const char* name, int width, int height, Picture::Format format,
               std::function<void (juce::Graphics&)> paint)
{
    Picture p;
    p.group = group;
    p.name = name;
    p.width = width;
    p.height = height;
    p.format = format;
    p.paint = std::move (paint);
    return p;
}

Picture strip (const char* group, const char* name, int width, int height, int frames, Picture::Format format,
               std::function<void (juce::Graphics&, float, float)> frame)
{
    Picture p;
    p.group = group;
    p.name = name;
    p.width = width;
    p.height = height;
    p.format = format;
    p.frame = std::move (frame);
    p.frames = frames;
    return p;
}

Catalogue makeCatalogue()
{
    Catalogue all;
    addDialStrips (all);
    addEditorControls (all);
    addPanelControls (all);
    addWidgetDefaults (all);
    addBackgrounds (all);
    return all;
}

} // namespace artwork
