#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace korvane
{

/** The tag of the saved state's one element. */
extern const char* const savedStateTag;

/** Saved states larger than this are refused (a full state is about 30 KB). */
constexpr size_t maxSavedStateBytes = 1 << 20;

/** The forms of saved state a reader accepts. */
enum class SavedStateForm
{
    chunk,            // the binary chunk a host stores (AudioProcessor::copyXmlToBinary)
    chunkOrXmlText    // that chunk, or the element as XML text
};

/** A saved state read from outside: its element, or why it was refused. */
struct ReadSavedState
{
    std::unique_ptr<juce::XmlElement> xml;   // null when refused
    juce::String error;                      // empty when read
};

/** The one door for saved-state bytes from outside (a host's chunk, a state file).

    Before anything is parsed it checks the binary chunk's own header (magic number
    and a text length that fits in the bytes given), the size limit, that the text
    is well-formed UTF-8 without NUL characters, and that its markup is shallow;
    then it parses, and refuses a text that ends inside the element's start tag or
    whose element is not "MYPLUGINSETTINGS". Whatever the bytes, it reads nothing
    outside them and returns in time bounded by the size limit. */
ReadSavedState readSavedState (const void* data, size_t size, SavedStateForm accepted);

} // namespace korvane
