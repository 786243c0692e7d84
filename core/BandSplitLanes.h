#pragma once

#include "core/BandSplitChain.h"
#include "core/ThreeWaySplit.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvane
{

/** The band split of both channels with each channel's crossovers side by
    side in vector lanes. Lane k runs crossover k (lane 10 the remainder of
    band 10) one sample behind lane k - 1: at every step each lane takes the
    input and the running sum of the bands below it that the lane below
    handed on at the step before. Every lane does bandSplitChain's
    arithmetic in the same order, so the bands are the same to the bit. */
class bandSplitLanes
{
public:
    /** Designs and clears the crossovers and sizes the buffers for blocks
        of up to maxBlockSize samples. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Splits numSamples samples of left and right into the bands. With
        alongLeft, that split's filters advance on left as well: its
        recursions overlap the crossovers' work. */
    void split (const float* left, const float* right, int numSamples,
                const std::array<float*, numBands>& bandLeft, const std::array<float*, numBands>& bandRight,
                threeWaySplit* alongLeft = nullptr);

    using vector4 = float __attribute__ ((vector_size (4 * sizeof (float))));
    using mask4 = std::int32_t __attribute__ ((vector_size (4 * sizeof (std::int32_t))));
    static constexpr int registers = 3;
    static constexpr int lanes = 4 * registers;   // the ten crossovers, the remainder, one unused
    using laneSet = std::array<vector4, registers>;

private:
    struct laneState
    {
        laneSet v1 {}, v2 {};            // the filter states, as audioLowPass keeps them
        laneSet sum {};                  // what each lane takes away from its input at the next step
    };

    struct channel
    {
        laneState state;
        std::vector<float> reversed;     // the block's input back to front, between lanes zeros
        std::vector<float> staged;       // every lane's output, one row of lanes per step

        void prepare (int maxBlockSize);
        void load (const float* input, int numSamples);
        void unstage (const std::array<float*, numBands>& bands, int numSamples) const;
        void endBlock();
    };

    /** Step t of the block: each lane k takes sample t - k (only where
        that lies inside the block when edge is set). The state is the
        caller's copy, which stays in registers. */
    template <bool edge>
    void step (laneState& state, channel& c, int t, int numSamples) const;

    /** Every step of a block; a local copy of alongLeft (when carried) advances with it. */
    template <bool carry>
    void steps (const float* left, int numSamples, threeWaySplit* alongLeft);

    laneSet b0 {}, b1 {}, b2 {}, a1 {}, a2 {};
    channel leftLanes, rightLanes;
};

} // namespace korvane
