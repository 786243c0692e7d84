/*
 * Runs the eleven-band split of both channels as a diagonal pipeline across vector lanes. load
 * writes each channel's block back to front into a zero-padded buffer. steps then runs numSamples
 * + 10 steps, each advancing every lane's filter by one sample and writing a row of lane outputs
 * into staged. The filter and running-sum states are copied into locals for the loop and written
 * back after it. split calls load, steps, endBlock and unstage in that order; unstage reads each
 * band out along the diagonal.
 */
#include "core/BandSplitLanes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace korvane
{

namespace
{
    using vector4 = bandSplitLanes::vector4;
    using mask4 = bandSplitLanes::mask4;
    using laneSet = bandSplitLanes::laneSet;
    constexpr int lanes = bandSplitLanes::lanes;
    constexpr int registers = bandSplitLanes::registers;

    vector4 loadFour (const float* source)
    {
        vector4 v;
        std::memcpy (&v, source, sizeof v);
        return v;
    }

    void storeFour (float* target, vector4 v)
    {
        std::memcpy (target, &v, sizeof v);
    }

    /** Every lane moved up by one, zero into lane 0. */
    laneSet shiftedUp (const laneSet& x)
    {
        // The 12 lanes read as one row: lane 3 of x[0] becomes lane 0 of the second result, so
        // each lane's handed-on sum reaches lane k + 1, and lane 11's is dropped.
        const vector4 zero {};
        return { __builtin_shufflevector (zero, x[0], 0, 4, 5, 6),
                 __builtin_shufflevector (x[0], x[1], 3, 4, 5, 6),
                 __builtin_shufflevector (x[1], x[2], 3, 4, 5, 6) };
    }

    constexpr mask4 laneIndex[registers] = { { 0, 1, 2, 3 }, { 4, 5, 6, 7 }, { 8, 9, 10, 11 } };

    /** Lanes that pass their input on unfiltered: the remainder (and the unused lane). */
    constexpr mask4 passLanes = { 0, 0, -1, -1 };
}

void bandSplitLanes::prepare (double sampleRate, int maxBlockSize)
{
    // Clearing first leaves lanes 10 and 11 with zero coefficients, so their filter states stay
    // zero.
    for (auto* set : { &b0, &b1, &b2, &a1, &a2 })
        *set = {};

    for (int k = 0; k < numCrossovers; ++k)
    {
        const auto design = lowPassBelowNyquist (sampleRate, crossoverFrequencies[(std::size_t) k]);
        // Crossover k sits in register k / 4, lane k % 4: crossover 9 goes to register 2, lane 1.
        const auto r = (std::size_t) (k / 4);
        const int lane = k % 4;
        b0[r][lane] = design.coefficients[0];
        b1[r][lane] = design.coefficients[1];
        b2[r][lane] = design.coefficients[2];
        a1[r][lane] = design.coefficients[3];
        a2[r][lane] = design.coefficients[4];
    }

    leftLanes.prepare (maxBlockSize);
    rightLanes.prepare (maxBlockSize);
}

void bandSplitLanes::channel::prepare (int maxBlockSize)
{
    state = {};
    // There are lanes zeros before the block and lanes zeros after it, so the 12-float reads of
    // the first and last steps stay in bounds.
    reversed.assign ((std::size_t) (maxBlockSize + 2 * lanes), 0.0f);
    staged.assign ((std::size_t) ((maxBlockSize + numCrossovers) * lanes), 0.0f);
}

void bandSplitLanes::channel::load (const float* input, int numSamples)
{
    // reversed[lanes + numSamples - 1 - i] holds input[i], so that the lanes
    // read at step t, from lanes + numSamples - 1 - t on, hold input[t - k]
    // in lane k, and zeros where t - k lies outside the block.
    float* backwards = reversed.data() + lanes;
    for (int i = 0; i < numSamples; ++i)
        backwards[numSamples - 1 - i] = input[i];
    std::fill (backwards + numSamples, backwards + numSamples + lanes, 0.0f);
    state.sum = {};
}

void bandSplitLanes::channel::unstage (const std::array<float*, numBands>& bands, int numSamples) const
{
    // Lane k produced sample i at step i + k.
    for (int k = 0; k < numBands; ++k)
    {
        // Lane k's output for sample i is at (i + k) * lanes + k, which is k * (lanes + 1) + i *
        // lanes; k = 2, i = 3 gives 62.
        const float* column = staged.data() + k * (lanes + 1);
        float* band = bands[(std::size_t) k];
        for (int i = 0; i < numSamples; ++i)
            band[i] = column[i * lanes];
    }
}

void bandSplitLanes::channel::endBlock()
{
    // audioLowPass::endBlock() on every lane.
#if JUCE_INTEL
    const vector4 below { -1.0e-8f, -1.0e-8f, -1.0e-8f, -1.0e-8f };
    const vector4 above { 1.0e-8f, 1.0e-8f, 1.0e-8f, 1.0e-8f };
    const vector4 zero {};
    // A state whose magnitude is at most 1e-8 becomes zero; every other state keeps its value.
    for (auto* set : { &state.v1, &state.v2 })
        for (auto& v : *set)
            v = (v < below) | (v > above) ? v : zero;
#endif
}

// Inlined into the block loop, so that the lane states stay the loop's own
// locals rather than memory behind a reference.
template <bool edge>
__attribute__ ((always_inline)) inline void bandSplitLanes::step (laneState& state, channel& c, int t, int numSamples) const
{
    // Twelve floats read from here give lane k the sample t - k, or a padding zero.
    const float* input = c.reversed.data() + lanes + numSamples - 1 - t;
    float* output = c.staged.data() + t * lanes;
    laneSet handedOn;

    for (std::size_t r = 0; r < (std::size_t) registers; ++r)
    {
        const vector4 in = loadFour (input + 4 * r) - state.sum[r];
        // A transposed direct form biquad runs on the input less the bands below: out comes from
        // v1, then the next v1 and v2 are formed.
        const vector4 out = b0[r] * in + state.v1[r];
        const vector4 v1 = b1[r] * in - a1[r] * out + state.v2[r];
        const vector4 v2 = b2[r] * in - a2[r] * out;

        if constexpr (edge)
        {
            // Only lanes whose sample t - k lies inside the block step.
            const mask4 delay = mask4 { t, t, t, t } - laneIndex[r];
            // Lane k steps only when 0 <= t - k < numSamples; at t = 2, only lanes 0 to 2 do.
            const mask4 inside = (delay >= mask4 {}) & (delay < mask4 { numSamples, numSamples, numSamples, numSamples });
            state.v1[r] = inside ? v1 : state.v1[r];
            state.v2[r] = inside ? v2 : state.v2[r];
        }
        else
        {
            state.v1[r] = v1;
            state.v2[r] = v2;
        }

        // In the last register (lanes 8 to 11), the selection takes in for lanes 10 and 11, so
        // band 10 is the input less every lower band.
        const vector4 band = r + 1 == (std::size_t) registers ? (passLanes ? in : out) : out;
        storeFour (output + 4 * r, band);
        // This adds the lane's band to its sum; after the shift, lane k + 1 takes that sum at the
        // next step.
        handedOn[r] = state.sum[r] + band;
    }

    state.sum = shiftedUp (handedOn);
}

template <bool carry>
void bandSplitLanes::steps (const float* left, int numSamples, threeWaySplit* alongLeft)
{
    // Lane k is busy from step k to step numSamples - 1 + k; in between
    // every lane is.
    const int steps = numSamples + numCrossovers;
    // With numSamples = 4, fullFrom is 4, the middle loop is skipped and steps 4 to 13 run with
    // edges. Lane 11 steps unmasked in the middle loop, but its zero coefficients keep it at zero.
    const int fullFrom = std::min (numCrossovers, numSamples);
    laneState leftState = leftLanes.state, rightState = rightLanes.state;
    threeWaySplit along;
    if constexpr (carry)
        along = *alongLeft;
    int t = 0;
    for (; t < fullFrom; ++t)
    {
        step<true> (leftState, leftLanes, t, numSamples);
        step<true> (rightState, rightLanes, t, numSamples);
        if constexpr (carry)
            along.advance (left[t]);
    }
    for (; t < numSamples; ++t)
    {
        step<false> (leftState, leftLanes, t, numSamples);
        step<false> (rightState, rightLanes, t, numSamples);
        if constexpr (carry)
            along.advance (left[t]);
    }
    for (; t < steps; ++t)
    {
        step<true> (leftState, leftLanes, t, numSamples);
        step<true> (rightState, rightLanes, t, numSamples);
    }
    leftLanes.state = leftState;
    rightLanes.state = rightState;
    if constexpr (carry)
    {
        along.endBlock();
        *alongLeft = along;
    }
}

void bandSplitLanes::split (const float* left, const float* right, int numSamples,
                            const std::array<float*, numBands>& bandLeft, const std::array<float*, numBands>& bandRight,
                            threeWaySplit* alongLeft)
{
    leftLanes.load (left, numSamples);
    rightLanes.load (right, numSamples);

    if (alongLeft != nullptr)
        steps<true> (left, numSamples, alongLeft);
    else
        steps<false> (left, numSamples, alongLeft);

    leftLanes.endBlock();
    rightLanes.endBlock();
    leftLanes.unstage (bandLeft, numSamples);
    rightLanes.unstage (bandRight, numSamples);
}

} // namespace korvane
