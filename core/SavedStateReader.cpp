// The one door for saved-state bytes from outside: checks them, then parses.

#include "core/SavedStateReader.h"

#include <algorithm>

const char* const korvane::savedStateTag = "MYPLUGINSETTINGS";

namespace
{
    constexpr juce::uint32 chunkMagic = 0x21324356;   // AudioProcessor::copyXmlToBinary's header
    constexpr size_t chunkHeaderBytes = 8;            // magic, then the text's length in bytes

    /** Markup characters a state may hold: its element, an XML declaration and a few
        comments. This bounds how deep the parser can nest. */
    constexpr int maxMarkupOpenings = 64;

    /** Strict UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing above
        U+10FFFF) with no NUL. JUCE's text classes step over a lead byte's
        continuation bytes without looking at them, so anything less lets a parser
        walk past the end of its text. */
    bool isWellFormedUtf8 (const juce::uint8* text, size_t size)
    {
        size_t i = 0;
        while (i < size)
        {
            const juce::uint8 lead = text[i++];
            if (lead == 0)
                return false;
            if (lead < 0x80)
                continue;

            int extra = 0;
            juce::uint8 low = 0x80, high = 0xbf;   // allowed range of the first continuation byte
            if (lead >= 0xc2 && lead <= 0xdf)      extra = 1;
            else if (lead == 0xe0)                 { extra = 2; low = 0xa0; }
            else if (lead == 0xed)                 { extra = 2; high = 0x9f; }
            else if (lead >= 0xe1 && lead <= 0xef) extra = 2;
            else if (lead == 0xf0)                 { extra = 3; low = 0x90; }
            else if (lead == 0xf4)                 { extra = 3; high = 0x8f; }
            else if (lead >= 0xf1 && lead <= 0xf3) extra = 3;
            else                                   return false;

            if (size - i < (size_t) extra)
                return false;
            if (text[i] < low || text[i] > high)
                return false;
            for (int k = 1; k < extra; ++k)
                if ((text[i + (size_t) k] & 0xc0) != 0x80)
                    return false;
            i += (size_t) extra;
        }
        return true;
    }

    /** Where the first element's start tag begins (size when there is none). */
    size_t elementStart (const juce::uint8* text, size_t size)
    {
        size_t i = 0;
        while (i < size && ! (text[i] == '<' && i + 1 < size && juce::CharacterFunctions::isLetter ((char) text[i + 1])))
            ++i;
        return i;
    }

    /** True when the element's start tag closes: the parser keeps an element whose
        attribute list simply runs out, which is a state cut short. */
    bool startTagCloses (const juce::uint8* text, size_t size)
    {
        juce::uint8 quote = 0;
        for (size_t i = elementStart (text, size); i < size; ++i)
        {
            const auto c = text[i];
            if (quote != 0)
                quote = (c == quote) ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                return true;
        }
        return false;
    }

    /** True when a processing instruction ("<?") comes after the element's start:
        the parser loops for ever on one followed by text inside an element, and a
        state has none but its XML declaration before the element. */
    bool hasInstructionInElement (const juce::uint8* text, size_t size)
    {
        const juce::uint8 instruction[] { '<', '?' };
        const auto from = text + elementStart (text, size);
        return std::search (from, text + size, std::begin (instruction), std::end (instruction)) != text + size;
    }

    /** The element of an XML text already checked to be well-formed UTF-8. */
    korvane::ReadSavedState parseText (const juce::uint8* text, size_t size)
    {
        if (std::count (text, text + size, (juce::uint8) '<') > maxMarkupOpenings)
            return { nullptr, "too much markup for a saved state" };
        if (! startTagCloses (text, size))
            return { nullptr, "it ends before its element is complete" };
        if (hasInstructionInElement (text, size))
            return { nullptr, "a processing instruction inside its element" };

        juce::XmlDocument document (juce::String::fromUTF8 ((const char*) text, (int) size));
        auto xml = document.getDocumentElement();
        if (xml == nullptr)
        {
            const auto error = document.getLastParseError();
            return { nullptr, error.isEmpty() ? "not XML" : error };
        }
        if (! xml->hasTagName (korvane::savedStateTag))
            return { nullptr, "its root element is <" + xml->getTagName() + ">, not <" + korvane::savedStateTag + ">" };
        return { std::move (xml), {} };
    }
}

korvane::ReadSavedState korvane::readSavedState (const void* data, size_t size, SavedStateForm accepted)
{
    if (data == nullptr || size == 0)
        return { nullptr, "empty" };
    if (size > maxSavedStateBytes)
        return { nullptr, "larger than " + juce::String ((int) (maxSavedStateBytes >> 20)) + " MB" };

    auto bytes = static_cast<const juce::uint8*> (data);
    const bool isChunk = size >= chunkHeaderBytes && juce::ByteOrder::littleEndianInt (bytes) == chunkMagic;

    if (isChunk)
    {
        // The text length counts the text alone; copyXmlToBinary adds one NUL after it.
        const size_t length = juce::ByteOrder::littleEndianInt (bytes + 4);
        if (length == 0 || length > size - chunkHeaderBytes)
            return { nullptr, "damaged binary chunk (its text length does not fit)" };
        bytes += chunkHeaderBytes;
        size = length;
        if (bytes[size - 1] == 0)   // chunks from other writers may count the NUL
            --size;
    }
    else if (accepted == SavedStateForm::chunk)
    {
        return { nullptr, "not a binary chunk" };
    }
    else if (size >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf)
    {
        bytes += 3;   // a UTF-8 byte order mark
        size -= 3;
    }

    if (! isWellFormedUtf8 (bytes, size))
        return { nullptr, "its text is not valid UTF-8" };
    return parseText (bytes, size);
}
