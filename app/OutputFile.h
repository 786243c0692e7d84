#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace korvane::cli
{

/** A file written under a hidden temporary name in its target folder and renamed
    into place by commit(), so that a failed or interrupted write never leaves a
    half-written file under the target's name. Without commit() the temporary
    file is removed. */
class OutputFile
{
public:
    /** Throws Failure when the target is a folder or its folder does not exist. */
    explicit OutputFile (const juce::File& target);

    /** Opens the temporary file for writing; throws Failure when the folder is not writable. */
    std::unique_ptr<juce::FileOutputStream> openStream();

    /** Moves the finished temporary file over the target (all streams must be closed). */
    void commit();

    const juce::File& getTarget() const noexcept { return target; }

    /** Where the file is written until commit(). */
    const juce::File& getTemporaryFile() const noexcept { return temporary.getFile(); }

private:
    juce::File target;
    juce::TemporaryFile temporary;
};

/** Writes an image as a PNG file through an OutputFile; throws Failure naming the file. */
void writePicture (const juce::File& file, const juce::Image& image);

/** Returns the target, or throws Failure naming it when no file can be written
    at this path (it is a folder, or its folder does not exist). */
const juce::File& checkedOutputPath (const juce::File& target);

/** Makes sure a folder for outputs exists, creating it if needed; throws Failure
    naming the option when it is a file or cannot be created. */
void createOutputFolder (const juce::File& folder, const char* option);

} // namespace korvane::cli
