#pragma once

#include "app/Arguments.h"
#include "app/MeterThread.h"
#include "dsp/TruePeakLimiter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace korvane::cli
{

/** An integrated loudness to reach and a true-peak ceiling to hold. */
struct LoudnessTarget
{
    double lufs = -14.0;
    double ceilingDbtp = -1.0;
};

/** The options behind LoudnessTarget: --target-lufs, --ceiling. */
std::vector<OptionSpec> targetOptions();

/** Help lines for targetOptions(). */
const char* targetHelp();

/** Reads the target options; none without --target-lufs. Throws UsageError
    for a value that is not a number in range, or a ceiling without a target. */
std::optional<LoudnessTarget> parseTarget (const Arguments& args);

/** What reaching a target did to one file. */
struct TargetResult
{
    LoudnessTarget target;
    double gainDb = 0.0;                // gain applied before the limiter
    double limiterReductionDb = 0.0;    // deepest gain reduction of the limiter
    int passes = 0;                     // passes over the audio, processing included
    bool measurable = true;             // false: too short or silent to have a loudness
};

/** Brings a processed file to a loudness target under a true-peak ceiling.
    The first pass (the processor's) hands its output to add(), which keeps it
    in a hidden temporary file beside the output and measures it. deliver()
    then works out the gain that reaches the target, running the gain and the
    true-peak limiter over the kept audio again as often as the limiter's own
    loss of loudness needs, and hands the final audio to `write`, aligned and
    as long as what was added. */
class LoudnessTargetStage
{
public:
    using Writer = std::function<void (juce::AudioBuffer<float>&, int start, int numFrames)>;

    /** Throws Failure when the temporary file cannot be written. */
    LoudnessTargetStage (const LoudnessTarget& target, const juce::File& output, int numChannels, double sampleRate);

    /** Keeps frames [start, start + numFrames); throws Failure when the disk is full. */
    void add (const juce::AudioBuffer<float>& buffer, int start, int numFrames);

    /** Call once, after the last add(); throws Failure when the kept audio cannot be read. */
    TargetResult deliver (const Writer& write);

private:
    /** One pass of gain and limiter over the kept audio, handing out aligned frames. */
    void runPass (double gainDb, const Writer& write);

    /** Integrated loudness of the kept audio after gain and limiter. */
    double measurePass (double gainDb);

    LoudnessTarget target;
    juce::File output;
    int numChannels;
    double sampleRate;
    juce::TemporaryFile kept;
    std::unique_ptr<juce::FileOutputStream> keptStream;
    juce::int64 framesKept = 0;
    std::vector<float> interleaved;
    MeterThread processedMeter;
    TruePeakLimiter limiter;

    JUCE_DECLARE_NON_COPYABLE (LoudnessTargetStage)
};

} // namespace korvane::cli
