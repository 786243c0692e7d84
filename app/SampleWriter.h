#pragma once

#include "dsp/TpdfQuantiser.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

namespace korvane::cli
{

/** How the processor's float samples become the output file's samples. */
enum class WordLength
{
    floatingPoint,  // stored as they are
    lossy,          // Ogg Vorbis: the encoder takes samples within full scale
    fixedPoint      // rounded to the file's integer steps, with or without dither
};

/** Writes blocks of float audio through an AudioFormatWriter and turns each
    block, in place, into what the file holds: clamped to full scale for a
    lossy encoder; for a fixed-point file rounded to its steps, after TPDF
    dither when asked, and clamped to its range. Counts the clipped samples. */
class SampleWriter
{
public:
    SampleWriter (std::unique_ptr<juce::AudioFormatWriter> writer, WordLength kind, bool dither);

    /** Converts frames [start, start + numFrames) of the buffer in place and
        writes them; false when the writer fails (disk full). */
    bool write (juce::AudioBuffer<float>& buffer, int start, int numFrames);

    /** Completes the file (the writer writes its header). */
    void close() { writer.reset(); }

    WordLength wordLength() const noexcept { return kind; }
    int bits() const noexcept { return bitsPerSample; }
    bool dithered() const noexcept { return kind == WordLength::fixedPoint && ditherOn; }
    juce::int64 clippedSamples() const;

private:
    std::unique_ptr<juce::AudioFormatWriter> writer;
    WordLength kind;
    int bitsPerSample;
    bool ditherOn;
    std::vector<TpdfQuantiser> quantisers;        // one per channel
    std::vector<std::vector<int32_t>> integers;   // one per channel, grown to the largest block
    std::vector<const int*> pointers;             // the channels' integers, null-terminated
    juce::int64 clippedLossy = 0;
};

} // namespace korvane::cli
