#pragma once

#include "app/AudioFiles.h"
#include "app/AudioInput.h"
#include "app/LoudnessMeter.h"
#include "app/LoudnessTarget.h"
#include "app/RenderSettings.h"
#include "app/SampleWriter.h"

#include <atomic>
#include <optional>

namespace korvane::cli
{

/** One file to render. */
struct RenderJob
{
    juce::File input;
    juce::File output;
    std::optional<SampleFormat> sampleFormat;  // none: follow the input
    bool force = false;                        // allow the output to replace its input
    std::optional<LoudnessTarget> target;      // none: the processor's output as it is
    bool dither = true;                        // TPDF dither when the file has fewer bits than the processing
    int oggQuality = defaultOggQuality;        // Ogg Vorbis outputs only
    bool acceptTruncated = false;              // render what there is of an input cut short
};

/** What a render measured. */
struct RenderReport
{
    juce::File input, output;
    double sampleRate = 0.0;
    int inputChannels = 0;
    juce::int64 frames = 0;           // rendered: what the input really holds
    juce::int64 declaredFrames = 0;   // what the input's header says
    bool truncated = false;           // the input's data stops short of its header
    int latency = 0;                  // frames trimmed from the start
    LoudnessFigures in, out;
    double mostGainReductionDb = 0.0; // deepest band limiter gain reduction
    int outputBits = 0;               // 0 for floating point
    WordLength wordLength = WordLength::floatingPoint;
    bool dithered = false;            // TPDF dither before rounding to outputBits
    juce::int64 clippedSamples = 0;   // samples clamped to full scale in the file
    bool outputLimiterOn = false;     // the processor's output limiter and clip guards
    bool outputCanBeFloat = false;    // the output's format stores 32-bit float
    double seconds = 0.0;             // time the render took
    std::optional<TargetResult> target;
};

/** Runs one file through its own processor, block by block, and writes the
    result aligned with the input: the processor's latency is trimmed from the
    start and its tail flushed, so the output has the input's length and a
    mono input becomes a stereo output. Never reads past the input's data: an
    input shorter than its header says fails unless the job accepts it. The
    output is measured as written: after dither, rounding and clipping to the
    file's sample format. With a loudness target, the processor's output goes
    through a LoudnessTargetStage before it is written. Adds the input frames
    done to `progress` as it goes. Throws Failure naming the file at fault, or
    Interrupted; the output then does not exist. */
RenderReport renderFile (const RenderJob& job, const RenderSettings& settings, std::atomic<juce::int64>& progress);

} // namespace korvane::cli
