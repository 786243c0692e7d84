/*
 * Turns a state file into a processor state chunk and back. loadStateFile checks the file, parses
 * its bytes with readSavedState (binary chunk or XML text), then re-encodes the parsed XML with
 * copyXmlToBinary, so callers get the binary form either way. saveStateFile asks the processor for
 * its chunk and writes it through OutputFile, as XML text when the name ends in .xml. It commits
 * only after the stream is flushed, checked and closed.
 */
#include "app/StateFile.h"

#include "app/Errors.h"
#include "app/OutputFile.h"
#include "core/SavedStateReader.h"

namespace korvane::cli
{

namespace
{
    // Prefixes the reason with the quoted file, so each load or save error names the file it is
    // about.
    Failure stateFailure (const juce::File& file, const juce::String& what)
    {
        return Failure ("state file " + quoted (file) + " " + what.toStdString());
    }
}

juce::MemoryBlock loadStateFile (const juce::File& file)
{
    // Checked before existsAsFile, which is false for a folder, so a folder gets its own message
    // rather than "does not exist".
    if (file.isDirectory())
        throw stateFailure (file, "is a folder");
    if (! file.existsAsFile())
        throw stateFailure (file, "does not exist");

    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        throw stateFailure (file, "cannot be read");
    // An empty file loads without error, so it is rejected here, before any parsing.
    if (data.isEmpty())
        throw stateFailure (file, "is empty");

    const auto read = readSavedState (data.getData(), data.getSize(), SavedStateForm::chunkOrXmlText);
    if (read.xml == nullptr)
        throw stateFailure (file, "is not a saved state: " + read.error);

    juce::MemoryBlock chunk;
    // Re-encoded even when the input already was a binary chunk, so the returned block always has
    // the layout copyXmlToBinary writes.
    juce::AudioProcessor::copyXmlToBinary (*read.xml, chunk);
    return chunk;
}

void saveStateFile (juce::AudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);

    OutputFile output (file);
    auto stream = output.openStream();

    bool written = false;
    if (file.hasFileExtension ("xml"))
    {
        // A chunk that does not decode to XML leaves written false, so the save throws and the
        // file is never committed.
        const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        written = xml != nullptr && stream->writeText (xml->toString(), false, false, "\n");
    }
    else
    {
        written = stream->write (chunk.getData(), chunk.getSize());
    }

    // Flushed before the status check so that errors from buffered writes are seen.
    stream->flush();
    if (! written || stream->getStatus().failed())
        throw Failure ("state file " + quoted (file) + " cannot be written");

    // The stream is released before commit, so the file is closed when OutputFile commits it.
    stream.reset();
    output.commit();
}

} // namespace korvane::cli
