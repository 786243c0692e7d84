// korvane-artwork: draws every picture of the interface and writes the PNG files
// that the plug-in embeds.
//
//   korvane-artwork <images folder> [--preview <folder>]
//
// The images go to <images folder>/<group>/<item>.png; --preview also composes the
// whole window from them for a look at the layout.
#include "PngFile.h"
#include "Picture.h"
#include "Preview.h"
#include "Render.h"

#include <iostream>

int main (int argc, char** argv)
{
    const juce::StringArray args (argv + 1, argc - 1);
    if (args.isEmpty() || args[0].startsWith ("-"))
    {
        std::cerr << "usage: korvane-artwork <images folder> [--preview <folder>]\n";
        return 2;
    }

    const auto root = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    const auto catalogue = artwork::makeCatalogue();
    juce::int64 total = 0;

    for (const auto& picture : catalogue)
    {
        const auto file = root.getChildFile (picture.fileName());
        const bool written = picture.format == artwork::Picture::Format::rgba16
                               ? artwork::writePng16 (artwork::render16 (picture), picture.width, picture.height, file)
                               : artwork::writePng8 (artwork::render (picture), file);
        if (! written)
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        total += file.getSize();
        std::cout << picture.fileName() << "  " << picture.width << " x " << picture.height << "  " << file.getSize() << " bytes\n";
    }
    std::cout << catalogue.size() << " images, " << total << " bytes\n";

    const int preview = args.indexOf ("--preview");
    if (preview > 0)
    {
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[preview + 1]);
        if (args[preview + 1].isEmpty() || ! artwork::writePreviews (root, folder))
        {
            std::cerr << "cannot write the previews\n";
            return 1;
        }
        std::cout << "previews in " << folder.getFullPathName() << "\n";
    }
    return 0;
}
