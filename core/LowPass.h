#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <iterator>

namespace korvane
{

/** Highest corner frequency of the split filters, as a share of the sample
    rate. A second-order bilinear low-pass with its corner at or above Nyquist
    has its poles on or outside the unit circle; the bound leaves every corner
    used at 44.1 kHz and above (16 kHz at most) where it is. */
constexpr double maxCornerShareOfRate = 0.4;

/** Second-order Butterworth low-pass (bilinear transform) at frequency, or at
    maxCornerShareOfRate of the rate when frequency lies above that. */
juce::IIRCoefficients lowPassBelowNyquist (double sampleRate, double frequency);

/** A second-order IIR filter run on the audio thread only (transposed direct
    form II in float). Stepped sample by sample, so that a caller can run
    several filters side by side, and ended with endBlock() after each block,
    it gives exactly what the class library's IIR filter gives for the block,
    without that filter's lock. */
class audioLowPass
{
public:
    void setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept
    {
        std::copy (std::begin (newCoefficients.coefficients), std::end (newCoefficients.coefficients), std::begin (c));
    }

    void reset() noexcept { v1 = v2 = 0.0f; }

    /** One sample; call endBlock() after the last sample of a block. */
    float processSample (float in) noexcept
    {
        const float out = c[0] * in + v1;
        v1 = c[1] * in - c[3] * out + v2;
        v2 = c[2] * in - c[4] * out;
        return out;
    }

    /** Sets a state that has decayed below about -160 dB to zero. */
    void endBlock() noexcept
    {
        JUCE_SNAP_TO_ZERO (v1);
        JUCE_SNAP_TO_ZERO (v2);
    }

private:
    float c[5] {};   // b0, b1, b2, a1, a2 (normalised by a0)
    float v1 = 0.0f, v2 = 0.0f;
};

} // namespace korvane
