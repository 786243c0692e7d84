#pragma once

#include "dsp/halfCosineLanes.h"
#include "dsp/randomSource.h"

#include <cmath>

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
        if (! active)
            startSegment();

        const double w = (1.0 - std::cos (pi * step / segmentLength)) * 0.5;
        ++step;

        if (step > segmentLength - 1)
            active = false;

        return (1.0 - w) * from + w * to;
    }

    // Block form of process(), for owners that step several sources in
    // turn: startIfIdle() begins the next segment where process() would,
    // valuesLeft() says how many values the running segment still has,
    // lanesFromHere() gives the lanes that step through them four at a time,
    // and advance() moves on past the values taken (count <= valuesLeft()).
    // The values are those of process() up to the rounding of the cosine.
    void startIfIdle()
    {
        if (! active)
            startSegment();
    }

    int valuesLeft() const { return segmentLength - step; }

    halfCosineLanes lanesFromHere() const
    {
        halfCosineLanes lanes;
        lanes.startAt (pi, step, segmentLength, from, to);
        return lanes;
    }

    void advance (int count)
    {
        step += count;
        if (step > segmentLength - 1)
            active = false;
    }

    // The next count values into out (count <= valuesLeft()).
    void render (double* out, int count);

    // Written directly by the owner; lengthRange bounds the random draw.
    int minLength = 64;
    int lengthRange = 512;

private:
    static constexpr double pi = 3.14159265358979323846;

    void startSegment();

    randomSource& random;
    float from = 0.0f;
    float to = 0.0f;
    int step = 0;
    int segmentLength = 0;
    bool active = false;
};
