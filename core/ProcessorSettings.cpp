/*
 * Copies each block's parameter values into the settings and derives the switches, modulation
 * depth, stereo synthesis values and band curves that the audio stages read from them.
 */
#include "core/ProcessorSettings.h"

#include "core/InternalPrograms.h"

namespace korvane
{

void processorSettings::take (const std::array<float, numParameters>& parameterValues)
{
    values = parameterValues;

    // The processor's own switches are on whenever their value is not 0.
    modEnabled = values[param::modulationOn] != 0.0f;
    // Depth, angle and mix pass through unchanged from their parameter values.
    modDepth = values[param::modulationDepth];
    delayRightEnabled = values[param::rightDelayOn] != 0.0f;
    synthEnabled = values[param::stereoSynthOn] != 0.0f;
    synthAngle = values[param::stereoSynthAngle];
    synthMix = values[param::stereoSynthMix];
    // Every band gets the same release, the one bandLimiterRelease value.
    bandRelease.fill (values[param::bandLimiterRelease]);

    const auto curves = findInternalProgram (internalProgramIndex (values[param::internalProgramLetter]),
                                             internalProgramIndex (values[param::internalProgramNumber]));
    if (curves)
    {
        bandEqGain = curves->eqGain;
        bandWidth = curves->width;
    }
}

} // namespace korvane
