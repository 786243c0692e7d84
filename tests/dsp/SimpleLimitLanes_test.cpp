/*
 * Runs a SimpleLimitLanes set side by side with one SimpleLimit per lane, giving both the same
 * settings and signals. After every block each lane's gain must equal its single's, and at the end
 * of a stretch every output sample must match bit for bit. Stretches change thresholds, attack,
 * rate and restart between them. The set takes interleaved stereo buffers where sample i of lane k
 * sits at index i * lanes + k, while each single gets its own contiguous copy.
 */
#include "dsp/SimpleLimitLanes.h"

#include "tests/dsp/noiseSignal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

namespace
{
constexpr int lanes = SimpleLimitLanes::lanes;
// Thresholds for an engaged limiter just under 0 dB, and for one set so high that no signal here
// reaches it.
constexpr double onDb = -0.01;
constexpr double offDb = 100.0;

// One stretch of the stream: settings taken before it, then a signal whose
// level differs per lane.
struct Stretch
{
    const char* what;
    // Lane k takes thresholdsDb[k % 3], so neighbouring lanes differ whenever the three entries
    // do.
    std::array<double, 3> thresholdsDb;   // lanes cycle through these
    double attackMs, sampleRate, amplitude;
    std::size_t length;
    // When set, initRuntime runs on the set and on every single before the stretch; otherwise
    // state carries over the new settings.
    bool restart;
};
} // namespace

// Every lane against its own SimpleLimit with the same settings, to the bit:
// limiting, released, resting (the whole set then runs as a delay), with
// non-finite samples, a shorter look-ahead and a new rate on the way.
TEST (SimpleLimitLanes, EveryLaneGivesWhatItsSimpleLimitGives)
{
    const Stretch stretches[] = {
        { "all off, quiet: rests", { offDb, offDb, offDb }, 1.0, 44100.0, 0.5, 3000, false },
        { "mixed, loud", { onDb, offDb, -6.0 }, 1.0, 44100.0, 3.0, 2000, false },
        { "all off again", { offDb, offDb, offDb }, 1.0, 44100.0, 0.8, 4000, false },
        { "shorter look-ahead", { offDb, onDb, offDb }, 0.4, 44100.0, 1.5, 1500, false },
        { "new rate, no restart", { onDb, onDb, offDb }, 1.0, 96000.0, 2.0, 3000, false },
        { "restart, silence", { offDb, offDb, offDb }, 1.0, 96000.0, 0.0, 5000, true },
        { "on again", { onDb, -3.0, onDb }, 1.0, 96000.0, 1.2, 2000, false },
    };

    SimpleLimitLanes set;
    std::vector<SimpleLimit> singles (lanes);
    set.setSampleRate (44100.0);
    set.initRuntime();
    for (int k = 0; k < lanes; ++k)
    {
        singles[(std::size_t) k].setSampleRate (44100.0);
        singles[(std::size_t) k].initRuntime();
        // A distinct release per lane, e.g. 13 ms for lane 2, makes a lane that reads its
        // neighbour's settings show up as a mismatch.
        const double releaseMs = 5.0 + 4.0 * k;
        singles[(std::size_t) k].setRelease (releaseMs);
        set.setRelease (k, releaseMs);
    }

    constexpr int blockSizes[] = { 512, 1, 37, 2048, 3, 100 };
    // Incremented for every lane and channel, so all signals differ yet every run repeats.
    unsigned seed = 3;
    std::size_t b = 0;
    for (const auto& stretch : stretches)
    {
        SCOPED_TRACE (stretch.what);
        for (int k = 0; k < lanes; ++k)
        {
            auto& single = singles[(std::size_t) k];
            const double dB = stretch.thresholdsDb[(std::size_t) k % 3];
            single.setThresh (dB);
            set.setThresh (k, dB);
            single.setAttack (stretch.attackMs);
            single.setSampleRate (stretch.sampleRate);
            if (stretch.restart)
                single.initRuntime();
        }
        set.setAttack (stretch.attackMs);
        set.setSampleRate (stretch.sampleRate);
        if (stretch.restart)
            set.initRuntime();

        // Lane k at (k + 1) / lanes of the stretch's level.
        std::vector<double> left (stretch.length * lanes), right (stretch.length * lanes);
        std::vector<std::vector<double>> laneLeft, laneRight;
        for (int k = 0; k < lanes; ++k)
        {
            const double amplitude = stretch.amplitude * (k + 1) / lanes;
            laneLeft.push_back (testSignal::noise (stretch.length, amplitude, seed++));
            laneRight.push_back (testSignal::noise (stretch.length, amplitude, seed++));
            // Each lane carries a NaN a third of the way in on the left and minus infinity halfway
            // on the right, so both paths meet non-finite input.
            laneLeft.back()[stretch.length / 3] = std::numeric_limits<double>::quiet_NaN();
            laneRight.back()[stretch.length / 2] = -std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < stretch.length; ++i)
            {
                left[i * lanes + (std::size_t) k] = laneLeft.back()[i];
                right[i * lanes + (std::size_t) k] = laneRight.back()[i];
            }
        }

        // b is not reset between stretches, so block sizes keep cycling through the six lengths
        // and block boundaries fall at different points in each stretch.
        for (std::size_t start = 0; start < stretch.length; ++b)
        {
            const std::size_t n = std::min ((std::size_t) blockSizes[b % 6], stretch.length - start);
            set.processBlock (left.data() + start * lanes, right.data() + start * lanes, (int) n);
            for (int k = 0; k < lanes; ++k)
            {
                auto& single = singles[(std::size_t) k];
                single.processBlock (laneLeft[(std::size_t) k].data() + start, laneRight[(std::size_t) k].data() + start, (int) n);
                // Comparing gains block by block locates the first divergence instead of only the
                // final output.
                ASSERT_EQ (set.currentGain (k), single.currentGain) << "lane " << k << " block at " << start;
            }
            start += n;
        }

        for (int k = 0; k < lanes; ++k)
            for (std::size_t i = 0; i < stretch.length; ++i)
            {
                // Both paths process in place, so the interleaved buffers and the per-lane copies
                // now hold outputs and must agree exactly.
                ASSERT_EQ (left[i * lanes + (std::size_t) k], laneLeft[(std::size_t) k][i]) << "lane " << k << " sample " << i;
                ASSERT_EQ (right[i * lanes + (std::size_t) k], laneRight[(std::size_t) k][i]) << "lane " << k << " sample " << i;
            }
    }
}
