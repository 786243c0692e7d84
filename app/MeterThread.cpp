/*
 * Measures loudness on a worker thread. add() copies audio into an 8192-frame chunk, and each full
 * chunk is copied into a queue of at most eight under a mutex. The worker pops chunks and feeds
 * them to the LoudnessMeter outside the lock. One condition variable, notified to all, wakes both
 * sides. finish() queues the partial chunk, stops and joins the worker, and only then reads the
 * figures.
 */
#include "app/MeterThread.h"

#include <algorithm>

namespace korvane::cli
{

MeterThread::MeterThread (int numChannels, double sampleRate)
    : meter (numChannels, sampleRate),
      chunk (numChannels, chunkFrames),
      worker ([this] { run(); })
{
}

MeterThread::~MeterThread()
{
    stop();
}

void MeterThread::add (const juce::AudioBuffer<float>& buffer, int start, int numFrames)
{
    while (numFrames > 0)
    {
        // E.g. 5000 frames into a chunk holding 6000: 2192 fill it and it is pushed, then 2808
        // start the next.
        const int count = std::min (numFrames, chunkFrames - chunkFilled);
        for (int ch = 0; ch < chunk.getNumChannels(); ++ch)
            chunk.copyFrom (ch, chunkFilled, buffer, ch, start, count);
        chunkFilled += count;
        start += count;
        numFrames -= count;

        if (chunkFilled == chunkFrames)
            pushChunk();
    }
}

void MeterThread::pushChunk()
{
    // Copies exactly chunkFilled frames, so the last partial chunk is not padded with silence.
    juce::AudioBuffer<float> full (chunk.getNumChannels(), chunkFilled);
    for (int ch = 0; ch < chunk.getNumChannels(); ++ch)
        full.copyFrom (ch, 0, chunk, ch, 0, chunkFilled);
    chunkFilled = 0;

    std::unique_lock<std::mutex> lock (mutex);
    changed.wait (lock, [this] { return waiting.size() < maxWaitingChunks; });
    waiting.push_back (std::move (full));
    changed.notify_all();
}

void MeterThread::run()
{
    for (;;)
    {
        juce::AudioBuffer<float> next;
        {
            std::unique_lock<std::mutex> lock (mutex);
            changed.wait (lock, [this] { return ! waiting.empty() || noMoreAudio; });
            // Empty after the wait means noMoreAudio is set, so every queued chunk is measured
            // before the thread ends.
            if (waiting.empty())
                return;
            next = std::move (waiting.front());
            waiting.pop_front();
            changed.notify_all();
        }
        meter.add (next, 0, next.getNumSamples());
    }
}

void MeterThread::stop()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        noMoreAudio = true;
        changed.notify_all();
    }
    // The joinable check lets the destructor call stop() again after finish().
    if (worker.joinable())
        worker.join();
}

LoudnessFigures MeterThread::finish()
{
    if (chunkFilled > 0)
        pushChunk();
    stop();
    return meter.figures();
}

} // namespace korvane::cli
