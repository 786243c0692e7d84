/*
 * Wraps one libebur128 state per stream. add() turns JUCE's per-channel buffer into interleaved
 * frames in a reused vector and feeds them to the library. figures() asks it for per-channel
 * peaks, turned into dB, and for the integrated loudness and range, mapping library failures and
 * silence to -inf. Creation is serialised behind a mutex, while each meter is then used on its
 * own.
 */
#include "app/LoudnessMeter.h"

#include "app/Errors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace korvane::cli
{

namespace
{
    // Each query in figures() and shortTermLufs() fails unless its mode is set here.
    constexpr int mode = EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_HISTOGRAM;

    double decibels (double linear)
    {
        // Zero maps to -inf rather than a log error; e.g. 0.5 gives about -6.02 dB.
        return linear > 0.0 ? 20.0 * std::log10 (linear) : -std::numeric_limits<double>::infinity();
    }

    /** Loudness as libebur128 reports it, with its silence value as -inf. */
    double loudnessOrSilence (int error, double value)
    {
        return error == EBUR128_SUCCESS && std::isfinite (value) ? value : -std::numeric_limits<double>::infinity();
    }

    /** ebur128_init fills tables shared by every meter of the library, so
        meters on several render threads are created one at a time. */
    ebur128_state* createState (int channels, double sampleRate)
    {
        static std::mutex sharedTables;
        const std::lock_guard<std::mutex> lock (sharedTables);
        // The rate is rounded to whole hertz; a null state here is turned into a Failure by the
        // constructor.
        return ebur128_init ((unsigned int) channels, (unsigned long) std::lround (sampleRate), mode);
    }

    using PeakQuery = int (*) (ebur128_state*, unsigned int, double*);

    double highestPeak (ebur128_state* state, int numChannels, PeakQuery query)
    {
        // Starting at 0 means that if no channel answers, or all are silent, the result is -inf.
        double highest = 0.0;
        for (int ch = 0; ch < numChannels; ++ch)
        {
            double peak = 0.0;
            if (query (state, (unsigned int) ch, &peak) == EBUR128_SUCCESS)
                highest = std::max (highest, peak);
        }
        return decibels (highest);
    }
}

void interleave (const juce::AudioBuffer<float>& buffer, int start, int numFrames, int numChannels, std::vector<float>& out)
{
    // Frame i of channel ch lands at i * numChannels + ch; e.g. stereo frame 3, channel 1 is index
    // 7.
    out.resize ((size_t) (numFrames * numChannels));
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float* source = buffer.getReadPointer (ch, start);
        for (int i = 0; i < numFrames; ++i)
            out[(size_t) (i * numChannels + ch)] = source[i];
    }
}

LoudnessMeter::LoudnessMeter (int channels, double rate)
    : state (createState (channels, rate)),
      numChannels (channels),
      sampleRate (rate)
{
    if (state == nullptr)
        throw Failure ("cannot measure loudness at " + std::to_string (sampleRate) + " Hz");
}

LoudnessMeter::~LoudnessMeter()
{
    // ebur128_destroy takes the pointer's address and also sets it to null.
    ebur128_destroy (&state);
}

void LoudnessMeter::add (const juce::AudioBuffer<float>& buffer, int start, int numFrames)
{
    interleave (buffer, start, numFrames, numChannels, interleaved);
    ebur128_add_frames_float (state, interleaved.data(), (size_t) numFrames);
    framesAdded += numFrames;
}

LoudnessFigures LoudnessMeter::figures() const
{
    LoudnessFigures f;
    f.samplePeakDb = highestPeak (state, numChannels, ebur128_sample_peak);
    f.truePeakDb = highestPeak (state, numChannels, ebur128_true_peak);

    double value = 0.0;
    const int integratedError = ebur128_loudness_global (state, &value);
    f.integratedLufs = loudnessOrSilence (integratedError, value);

    value = 0.0;
    // A failed range gives 0.0, not -inf; the report relies on hasRange() to print null.
    f.rangeLu = ebur128_loudness_range (state, &value) == EBUR128_SUCCESS ? value : 0.0;
    // The length set here is what hasIntegrated() and hasRange() test.
    f.seconds = (double) framesAdded / sampleRate;
    return f;
}

double LoudnessMeter::shortTermLufs() const
{
    constexpr juce::int64 shortTermMs = 3000;
    const auto elapsedMs = (juce::int64) (1000.0 * (double) framesAdded / sampleRate);
    // Clamped to 1..3000 ms, e.g. 0.5 s of audio gives a 500 ms window; with no audio yet it asks
    // for 1 ms, and an error becomes -inf.
    const auto windowMs = juce::jlimit<juce::int64> (1, shortTermMs, elapsedMs);
    double value = 0.0;
    const int error = ebur128_loudness_window (state, (unsigned long) windowMs, &value);
    return loudnessOrSilence (error, value);
}

} // namespace korvane::cli
