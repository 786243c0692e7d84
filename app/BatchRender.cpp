/*
 * Runs render jobs on a pool of worker threads while the calling thread reports outcomes strictly
 * in job order. Workers claim indices from a shared atomic counter, store each outcome in its slot
 * under a mutex and signal the condition variable. The caller wakes on that signal or every 100 ms
 * and reports total frames through onTick. It then hands each consecutive finished outcome to
 * onDone, and all workers are joined before it returns.
 */
#include "app/BatchRender.h"

#include "app/Interrupts.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace korvane::cli
{

namespace
{
    RenderOutcome runJob (const RenderJob& job, const RenderSettings& settings, std::atomic<juce::int64>& progress)
    {
        RenderOutcome outcome;
        try
        {
            // Jobs claimed after an interruption end here at once, marked interrupted, instead of
            // starting a render.
            stopIfInterrupted();
            outcome.report = renderFile (job, settings, progress);
        }
        catch (const Interrupted& e)
        {
            outcome.interrupted = true;
            outcome.error = e.what();
        }
        catch (const std::exception& e)
        {
            // Any other exception becomes an error outcome, since one escaping a worker thread
            // would terminate the program.
            outcome.error = e.what();
        }
        return outcome;
    }
}

void renderAll (const std::vector<RenderJob>& jobs, const RenderSettings& settings, int threads,
                const std::function<void (size_t, const RenderOutcome&)>& onDone,
                const std::function<void (juce::int64)>& onTick)
{
    std::vector<std::optional<RenderOutcome>> outcomes (jobs.size());
    std::atomic<size_t> nextJob { 0 };
    std::atomic<juce::int64> framesDone { 0 };
    std::mutex mutex;
    std::condition_variable finished;

    auto work = [&]
    {
        // The post-increment gives each index to exactly one worker; once a worker draws past the
        // end, it stops.
        for (size_t i = nextJob++; i < jobs.size(); i = nextJob++)
        {
            auto outcome = runJob (jobs[i], settings, framesDone);
            const std::lock_guard<std::mutex> lock (mutex);
            outcomes[i] = std::move (outcome);
            finished.notify_one();
        }
    };

    std::vector<std::thread> workers;
    // There is at least one worker and never more workers than jobs; with no jobs no thread starts
    // and the loop below does not run.
    const size_t numWorkers = std::min (jobs.size(), (size_t) std::max (1, threads));
    for (size_t t = 0; t < numWorkers; ++t)
        workers.emplace_back (work);

    for (size_t reported = 0; reported < jobs.size();)
    {
        {
            std::unique_lock<std::mutex> lock (mutex);
            // The timeout wakes the caller even when nothing has finished, so onTick keeps
            // reporting frames during long renders.
            finished.wait_for (lock, std::chrono::milliseconds (100), [&] { return outcomes[reported].has_value(); });
        }
        onTick (framesDone.load());

        for (;;)
        {
            std::optional<RenderOutcome> outcome;
            {
                const std::lock_guard<std::mutex> lock (mutex);
                if (reported == jobs.size() || ! outcomes[reported])
                    break;
                outcome = std::move (outcomes[reported]);
            }
            // onDone runs outside the lock so workers can keep storing outcomes, but a slow
            // earlier job holds back the reports of later ones.
            onDone (reported++, *outcome);
        }
    }

    for (auto& worker : workers)
        worker.join();
}

} // namespace korvane::cli
