#pragma once

// Writes pictures for a person to look at: PNG files in a folder under the
// working directory (the build's tests folder under ctest).

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace pictures
{

inline void write (const juce::Image& image, const juce::String& folderName, const juce::String& fileName)
{
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (folderName);
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    std::cout << "[ picture  ] " << file.getFullPathName() << std::endl;
}

/** Paints `component` and its children into `canvas` with its top left at
    `at`, clipped to its bounds as a parent clips its children. */
inline void paintAt (juce::Image& canvas, juce::Component& component, juce::Point<int> at)
{
    juce::Graphics g (canvas);
    g.setOrigin (at);
    g.reduceClipRegion (component.getLocalBounds());
    component.paintEntireComponent (g, false);
}

} // namespace pictures
