#pragma once

#include "app/RenderFile.h"

#include <functional>
#include <optional>
#include <vector>

namespace korvane::cli
{

/** The end of one job: its report, or the message of what went wrong. */
struct RenderOutcome
{
    std::optional<RenderReport> report;
    juce::String error;
    bool interrupted = false;  // stopped, or never started, because of an interrupt
};

/** Renders every job on up to `threads` worker threads, each file with its own
    processor; a failing file does not stop the others. On the calling thread,
    `onDone` gets each outcome in job order as soon as it and all jobs before
    it have finished, and `onTick` gets the input frames done so far about ten
    times a second. After an interrupt no further job starts. */
void renderAll (const std::vector<RenderJob>& jobs, const RenderSettings& settings, int threads,
                const std::function<void (size_t job, const RenderOutcome&)>& onDone,
                const std::function<void (juce::int64 framesDone)>& onTick);

} // namespace korvane::cli
