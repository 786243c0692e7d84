#pragma once

#include "app/LoudnessMeter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace korvane::cli
{

/** A LoudnessMeter that measures on a thread of its own: the caller only copies
    audio into it, so a render measures its input and output while it processes.
    At most a few chunks wait at a time; add() blocks while the meter catches up. */
class MeterThread
{
public:
    MeterThread (int numChannels, double sampleRate);
    ~MeterThread();

    /** Queues frames [start, start + numFrames) of the first numChannels channels. */
    void add (const juce::AudioBuffer<float>& buffer, int start, int numFrames);

    /** Waits until everything added is measured, then gives the figures. */
    LoudnessFigures finish();

private:
    void pushChunk();
    void run();
    void stop();

    static constexpr int chunkFrames = 8192;
    static constexpr size_t maxWaitingChunks = 8;

    LoudnessMeter meter;
    juce::AudioBuffer<float> chunk;
    int chunkFilled = 0;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<juce::AudioBuffer<float>> waiting;
    bool noMoreAudio = false;
    std::thread worker;

    JUCE_DECLARE_NON_COPYABLE (MeterThread)
};

} // namespace korvane::cli
