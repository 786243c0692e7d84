#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace korvane::cli
{

/** Length of the demonstration piece in seconds. */
constexpr double demoPieceSeconds = 20.0;

/** A short stereo piece made in code, the same on every run: ten bars at 120 BPM
    of kick, snare and hi-hats, a bass line and a chord pad over A minor, F, C, G,
    with a two-bar intro of pad and hats. Mixed with headroom (peaks at -6 dBFS),
    as a mix arrives for mastering. */
juce::AudioBuffer<float> makeDemoPiece (double sampleRate);

} // namespace korvane::cli
