#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <ebur128.h>

#include <vector>

namespace korvane::cli
{

/** Peak and loudness figures of one signal. Levels in dB; silence gives -inf. */
struct LoudnessFigures
{
    double samplePeakDb = 0.0;   // dBFS
    double truePeakDb = 0.0;     // dBTP, 4x oversampled
    double integratedLufs = 0.0; // EBU R128 integrated loudness
    double rangeLu = 0.0;        // EBU R128 loudness range
    double seconds = 0.0;        // length of the audio measured

    /** Integrated loudness needs one 400 ms gating block, loudness range a 3 s window. */
    bool hasIntegrated() const { return seconds >= 0.4; }
    bool hasRange() const { return seconds >= 3.0; }
};

/** Frames [start, start + numFrames) of the first numChannels channels of a
    buffer, interleaved into `out` (resized to fit). */
void interleave (const juce::AudioBuffer<float>& buffer, int start, int numFrames, int numChannels, std::vector<float>& out);

/** EBU R128 loudness, loudness range, sample and true peak of a stream of audio,
    measured by libebur128. A mono stream is measured as one channel, as
    BS.1770 weighs a mono file. */
class LoudnessMeter
{
public:
    LoudnessMeter (int numChannels, double sampleRate);
    ~LoudnessMeter();

    /** Adds frames [start, start + numFrames) of the first numChannels channels. */
    void add (const juce::AudioBuffer<float>& buffer, int start, int numFrames);

    LoudnessFigures figures() const;

    /** Loudness of the last 3 seconds, or of all so far while that is shorter
        (LUFS; -inf while silent). */
    double shortTermLufs() const;

private:
    ebur128_state* state = nullptr;
    int numChannels;
    double sampleRate;
    juce::int64 framesAdded = 0;
    std::vector<float> interleaved;

    JUCE_DECLARE_NON_COPYABLE (LoudnessMeter)
};

} // namespace korvane::cli
