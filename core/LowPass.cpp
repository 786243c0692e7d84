/*
 * Makes the split filters' low-pass coefficients with the corner capped below Nyquist.
 */
#include "core/LowPass.h"

#include <algorithm>

namespace korvane
{

juce::IIRCoefficients lowPassBelowNyquist (double sampleRate, double frequency)
{
    return juce::IIRCoefficients::makeLowPass (sampleRate, std::min (frequency, maxCornerShareOfRate * sampleRate));
}

} // namespace korvane
