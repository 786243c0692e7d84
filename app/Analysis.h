#pragma once

#include "app/LoudnessMeter.h"

#include <juce_core/juce_core.h>

namespace korvane::cli
{

/** The figures of one audio file as it is, without processing. */
struct Analysis
{
    juce::File file;
    double sampleRate = 0.0;
    int channels = 0;
    juce::int64 frames = 0;
    int bits = 0;           // bits per sample as stored
    bool isFloat = false;   // stored as floating point
    LoudnessFigures figures;
};

/** Reads a whole file and measures it (sample and true peak, integrated
    loudness, loudness range). Throws Failure naming the file, or Interrupted. */
Analysis analyseFile (const juce::File& file, bool acceptTruncated);

} // namespace korvane::cli
