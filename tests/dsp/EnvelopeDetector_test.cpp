/*
 * Checks a one-pole follower whose run (input, state) moves state towards input by a fixed
 * per-step coefficient. The tests cover three behaviours: after ms * sampleRate / 1000 steps
 * towards zero, exp (-1) of a unit step remains, whether the coefficient comes from the
 * constructor or from setTc or setSampleRate; one step from 3 towards 1 with coefficient exp (-1)
 * lands at 1 + 2 exp (-1); and a state equal to its input stays put.
 */
#include "dsp/EnvelopeDetector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Remaining fraction of a unit step after `steps` follower steps towards 0.
double remainingAfter (const EnvelopeDetector& follower, int steps)
{
    double state = 1.0;
    for (int n = 0; n < steps; ++n)
        follower.run (0.0, state);
    return state;
}

TEST (EnvelopeDetector, TimeConstantCoversSixtyThreePercentOfAStep)
{
    struct Case
    {
        double ms;
        double sampleRate;
        int steps; // ms * sampleRate / 1000
    };
    const Case cases[] = { { 1.0, 48000.0, 48 }, { 10.0, 44100.0, 441 }, { 10.0, 48000.0, 480 },
                           { 50.0, 44100.0, 2205 }, { 0.5, 96000.0, 48 } };
    for (const Case& c : cases)
    {
        const EnvelopeDetector follower (c.ms, c.sampleRate);
        EXPECT_NEAR (remainingAfter (follower, c.steps), std::exp (-1.0), 1e-12) << c.ms << " ms at " << c.sampleRate;
    }
}

TEST (EnvelopeDetector, SettersRecomputeTheCoefficient)
{
    EnvelopeDetector follower (1.0, 44100.0);
    follower.setTc (10.0);
    EXPECT_EQ (follower.getTc(), 10.0);
    EXPECT_NEAR (remainingAfter (follower, 441), std::exp (-1.0), 1e-12);

    follower.setSampleRate (48000.0);
    EXPECT_EQ (follower.getSampleRate(), 48000.0);
    EXPECT_NEAR (remainingAfter (follower, 480), std::exp (-1.0), 1e-12);
}

TEST (EnvelopeDetector, StepMovesTheStateTowardsTheInput)
{
    const EnvelopeDetector follower (1.0, 1000.0); // coefficient exp (-1)
    double state = 3.0;
    follower.run (1.0, state);
    EXPECT_NEAR (state, 1.0 + std::exp (-1.0) * 2.0, 1e-15);

    double settled = 0.25;
    // A settled state must come back exactly equal, so holding a level adds no drift from
    // rounding.
    follower.run (0.25, settled);
    EXPECT_EQ (settled, 0.25);
}
} // namespace
