#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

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

/** A low-pass filter run on the audio thread only: the class library's IIR
    filter without its internal lock. */
using audioLowPass = juce::SingleThreadedIIRFilter;

} // namespace korvane
