#include "app/StateFile.h"

#include "app/Errors.h"
#include "app/OutputFile.h"

namespace korvane::cli
{

namespace
{
    const char* const rootTag = "MYPLUGINSETTINGS";

    /** The binary wrapper starts with this little-endian magic number. */
    bool isBinaryChunk (const juce::MemoryBlock& data)
    {
        constexpr juce::uint32 binaryXmlMagic = 0x21324356;
        return data.getSize() > 8 && juce::ByteOrder::littleEndianInt (data.getData()) == binaryXmlMagic;
    }

    /** The XML of a state file, or nullptr with the reason when it does not parse. */
    std::unique_ptr<juce::XmlElement> parseState (const juce::MemoryBlock& data, juce::String& error)
    {
        if (isBinaryChunk (data))
        {
            auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
            error = xml == nullptr ? "damaged binary chunk" : "";
            return xml;
        }

        juce::XmlDocument document (data.toString());
        auto xml = document.getDocumentElement();
        error = document.getLastParseError();
        if (xml == nullptr && error.isEmpty())
            error = "neither a binary chunk nor XML";
        return error.isEmpty() ? std::move (xml) : nullptr;
    }

    Failure stateFailure (const juce::File& file, const juce::String& what)
    {
        return Failure ("state file " + quoted (file) + " " + what.toStdString());
    }
}

juce::MemoryBlock loadStateFile (const juce::File& file)
{
    if (file.isDirectory())
        throw stateFailure (file, "is a folder");
    if (! file.existsAsFile())
        throw stateFailure (file, "does not exist");

    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        throw stateFailure (file, "cannot be read");
    if (data.isEmpty())
        throw stateFailure (file, "is empty");

    juce::String error;
    const auto xml = parseState (data, error);
    if (xml == nullptr)
        throw stateFailure (file, "does not parse as a saved state: " + error);
    if (! xml->hasTagName (rootTag))
        throw stateFailure (file, "has root element <" + xml->getTagName() + ">, not <" + rootTag + ">");

    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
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
        const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        written = xml != nullptr && stream->writeText (xml->toString(), false, false, "\n");
    }
    else
    {
        written = stream->write (chunk.getData(), chunk.getSize());
    }

    stream->flush();
    if (! written || stream->getStatus().failed())
        throw Failure ("state file " + quoted (file) + " cannot be written");

    stream.reset();
    output.commit();
}

} // namespace korvane::cli
