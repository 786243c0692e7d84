#pragma once

#include "dsp/halfCosineLanes.h"
#include "dsp/randomSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

// Slowly wandering value in -1..1: glides from one random target to the next
// along half-cosine segments of random length (minLength plus a random extra
// below lengthRange calls). A segment's first value is its start; its last
// is just short of its end, where the next segment starts.
class smoothRandom
{
public:
    explicit smoothRandom (randomSource& random);

    // Inline: the owner calls it for every sample of several sources.
    double process()
    {
        startIfIdle();
        const double w = (1.0 - std::cos (pi * step / segmentLength)) * 0.5;
        advance (1);
        return (1.0 - w) * from + w * to;
    }

    // The block form of process() for several sources that take turns at
    // every sample, as if each were called once per sample in the order
    // given: a source begins its next segment (and draws from the shared
    // generator) at the same sample and in the same order. use (at, n,
    // lanes) takes the values at..at + n - 1 of every source, n = 4 but for
    // the last values of a segment's run. The values are those of process()
    // up to the rounding of the cosine. Inline: owners build it into their
    // own loops.
    template <std::size_t count, class Use>
    static void stepTogether (const std::array<smoothRandom*, count>& sources, int numValues, Use&& use)
    {
        for (int i = 0; i < numValues;)
        {
            int run = numValues - i;
            for (auto* source : sources)
            {
                source->startIfIdle();
                run = std::min (run, source->valuesLeft());
            }
            std::array<halfCosineLanes, count> running;
            for (std::size_t k = 0; k < count; ++k)
                running[k].startAt (pi, sources[k]->step, sources[k]->segmentLength, sources[k]->from, sources[k]->to);

            int done = 0;
            for (; done + halfCosineLanes::count <= run; done += halfCosineLanes::count)
            {
                use (i + done, halfCosineLanes::count, running);
                for (auto& lanes : running)
                    lanes.turn();
            }
            if (done < run)
                use (i + done, run - done, running);

            for (auto* source : sources)
                source->advance (run);
            i += run;
        }
    }

    // The next count values of this source alone into out.
    void render (double* out, int count);

    // The steps of stepTogether(): startIfIdle() begins the next segment
    // where process() would, valuesLeft() says how many values the running
    // segment still has.
    void startIfIdle()
    {
        if (! active)
            startSegment();
    }

    int valuesLeft() const { return segmentLength - step; }

    // Written directly by the owner; lengthRange bounds the random draw.
    int minLength = 64;
    int lengthRange = 512;

private:
    static constexpr double pi = 3.14159265358979323846;

    void startSegment();

    void advance (int count)
    {
        step += count;
        if (step > segmentLength - 1)
            active = false;
    }

    randomSource& random;
    float from = 0.0f;
    float to = 0.0f;
    int step = 0;
    int segmentLength = 0;
    bool active = false;
};
