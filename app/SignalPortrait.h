#pragma once

#include "app/LoudnessMeter.h"

#include <vector>

namespace korvane::cli
{

/** What a picture shows of a signal: its average spectrum and its short-term
    loudness over time, with the whole-signal loudness figures. */
struct SignalPortrait
{
    std::vector<double> frequencies;   // Hz, logarithmically spaced from 20 Hz to 20 kHz
    std::vector<double> spectrumDb;    // average level at each frequency, 1/6 octave wide, dB of a full-scale sine
    std::vector<double> loudnessLufs;  // short-term loudness (3 s window) every loudnessStep seconds
    double loudnessStep = 0.1;
    double seconds = 0.0;
    LoudnessFigures figures;
};

/** Measures a mono or stereo buffer (a stereo spectrum is the power average of both channels). */
SignalPortrait portray (const juce::AudioBuffer<float>& buffer, double sampleRate);

} // namespace korvane::cli
