#pragma once

#include "core/LowPass.h"

namespace korvane
{

/** Splits a signal into three parts with two second-order low-passes in a
    chain: low is the low-pass at the lower corner, mid the low-pass at the
    upper corner of what low leaves, and high the rest. */
class threeWaySplit
{
public:
    /** Designs both filters for the rate and clears them. */
    void prepare (double sampleRate, double lowerCorner, double upperCorner)
    {
        lowFilter.setCoefficients (lowPassBelowNyquist (sampleRate, lowerCorner));
        midFilter.setCoefficients (lowPassBelowNyquist (sampleRate, upperCorner));
        lowFilter.reset();
        midFilter.reset();
    }

    /** One sample into its three parts; call endBlock() after a block. */
    void splitSample (float in, float& low, float& mid, float& high) noexcept
    {
        low = lowFilter.processSample (in);
        mid = midFilter.processSample (in - low);
        high = in - low - mid;
    }

    /** The filters' step for one sample when its parts are not needed. */
    void advance (float in) noexcept
    {
        midFilter.processSample (in - lowFilter.processSample (in));
    }

    void endBlock() noexcept
    {
        lowFilter.endBlock();
        midFilter.endBlock();
    }

private:
    audioLowPass lowFilter, midFilter;
};

} // namespace korvane
