/*
 * Carries the text tags of an input reader over to the keys an output writer expects. A fixed
 * table pairs each tag's WAV key, an optional second WAV key and its Ogg Vorbis key. valueOf looks
 * a tag up in the input metadata under any of those keys, and tagsFor stores each value found
 * under the output format's key only. Outputs that are neither WAV nor Ogg Vorbis get an empty
 * set.
 */
#include "app/Tags.h"

namespace korvane::cli
{

namespace
{
    /** One tag under the keys of each format that carries it. */
    struct Tag
    {
        const char* wav;
        const char* wavAlternative;  // another key a WAV reader may give it under, or nullptr
        const char* ogg;
    };

    // Seven tags. Only the comment has a second WAV key, so a value under either RIFF comment
    // field is picked up.
    const Tag tags[] = {
        { juce::WavAudioFormat::riffInfoTitle, nullptr, juce::OggVorbisAudioFormat::id3title },
        { juce::WavAudioFormat::riffInfoArtist, nullptr, juce::OggVorbisAudioFormat::id3artist },
        { juce::WavAudioFormat::riffInfoProductName, nullptr, juce::OggVorbisAudioFormat::id3album },
        { juce::WavAudioFormat::riffInfoComment2, juce::WavAudioFormat::riffInfoComment, juce::OggVorbisAudioFormat::id3comment },
        { juce::WavAudioFormat::riffInfoDateCreated, nullptr, juce::OggVorbisAudioFormat::id3date },
        { juce::WavAudioFormat::riffInfoGenre, nullptr, juce::OggVorbisAudioFormat::id3genre },
        { juce::WavAudioFormat::riffInfoTrackNumber, nullptr, juce::OggVorbisAudioFormat::id3trackNumber },
    };

    juce::String valueOf (const juce::StringPairArray& metadata, const Tag& tag)
    {
        // Keys are tried in order and empty values count as absent, so a WAV value wins over an
        // Ogg one when an input carries both.
        for (const char* key : { tag.wav, tag.wavAlternative, tag.ogg })
            if (key != nullptr && metadata.getValue (key, {}).isNotEmpty())
                return metadata.getValue (key, {});
        return {};
    }
}

juce::StringPairArray tagsFor (const juce::AudioFormatReader& input, const juce::AudioFormat& output)
{
    // The format is identified by its dynamic type, so a subclass of either format counts as that
    // format.
    const bool toWav = dynamic_cast<const juce::WavAudioFormat*> (&output) != nullptr;
    const bool toOgg = dynamic_cast<const juce::OggVorbisAudioFormat*> (&output) != nullptr;

    juce::StringPairArray result;
    if (! toWav && ! toOgg)
        return result;

    for (const auto& tag : tags)
        if (const auto value = valueOf (input.metadataValues, tag); value.isNotEmpty())
            result.set (toWav ? tag.wav : tag.ogg, value);
    return result;
}

} // namespace korvane::cli
