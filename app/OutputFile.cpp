/*
 * Checks that a path can take a file and writes it through a hidden temporary file beside the
 * target, which commit() renames over the target. writePicture() shows the required order:
 * construct the OutputFile, open a stream, write, close the stream, then commit.
 * createOutputFolder() accepts an existing folder and creates a missing one.
 */
#include "app/OutputFile.h"

#include "app/Errors.h"

namespace korvane::cli
{

namespace
{
    Failure outputFailure (const juce::File& target, const juce::String& what)
    {
        return Failure ("output " + quoted (target) + " " + what.toStdString());
    }
}

const juce::File& checkedOutputPath (const juce::File& target)
{
    if (target.isDirectory())
        throw outputFailure (target, "is a folder");
    const auto folder = target.getParentDirectory();
    // A parent that exists as a file gets its own message rather than "does not exist".
    if (folder.existsAsFile())
        throw outputFailure (target, "cannot be written: '" + folder.getFullPathName() + "' is a file, not a folder");
    if (! folder.isDirectory())
        throw outputFailure (target, "cannot be written: folder '" + folder.getFullPathName() + "' does not exist");
    return target;
}

void createOutputFolder (const juce::File& folder, const char* option)
{
    const auto shown = option + (" " + quoted (folder));
    if (folder.existsAsFile())
        throw Failure (shown + " is a file, not a folder");
    // An existing folder passes without being created again.
    if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
        throw Failure (shown + " cannot be created");
}

OutputFile::OutputFile (const juce::File& targetFile)
    : target (checkedOutputPath (targetFile)),
      temporary (targetFile, juce::TemporaryFile::useHiddenFile)
{
}

std::unique_ptr<juce::FileOutputStream> OutputFile::openStream()
{
    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
    if (! stream->openedOk())
        throw outputFailure (target, "cannot be written: " + stream->getStatus().getErrorMessage());
    return stream;
}

void OutputFile::commit()
{
    // Fails, for example, when the target cannot be replaced.
    if (! temporary.overwriteTargetFileWithTemporary())
        throw outputFailure (target, "cannot be moved into place");
}

void writePicture (const juce::File& file, const juce::Image& image)
{
    if (! image.isValid())
        throw Failure ("picture " + quoted (file) + " has no pixels to write");

    OutputFile output (file);
    auto stream = output.openStream();
    if (! juce::PNGImageFormat().writeImageToStream (image, *stream))
        throw Failure ("picture " + quoted (file) + " cannot be written");
    // Closing the stream first is needed because commit() requires every stream to be closed.
    stream.reset();
    output.commit();
}

} // namespace korvane::cli
