#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace korvane::cli
{

/** The text tags of an input (title, artist, album, comment, date, genre,
    track number) under the keys the output's writer stores them with: RIFF
    INFO for WAV, Vorbis comments for Ogg Vorbis. Empty for writers that store
    no text tags (JUCE's AIFF and FLAC writers). */
juce::StringPairArray tagsFor (const juce::AudioFormatReader& input, const juce::AudioFormat& output);

} // namespace korvane::cli
