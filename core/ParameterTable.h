#pragma once

#include <array>

namespace korvane
{

constexpr int numParameters = 85;
constexpr int numBands = 11;

/** One row of the parameter table: the index is the row's position. */
struct ParameterSpec
{
    const char* id;          // stable identifier (LV2 symbol, VST3 id, command line)
    const char* shortName;   // what hosts that show readable names display
    float factoryValue;      // shared by the factory programs unless a program overrides it
    const char* drives;      // what the value drives, for people
};

const std::array<ParameterSpec, numParameters>& parameterTable();

/** Index of the parameter with this identifier, or -1. */
int findParameter (const char* id);

/** Named indices, for code that addresses single parameters. */
namespace param
{
    constexpr int bandIntensity0 = 0;
    constexpr int bandLimiterOn0 = 11;
    constexpr int bandOutputGain0 = 22;
    constexpr int inputGain = 33;
    constexpr int outputGain = 34;
    constexpr int masterIntensity = 35;
    constexpr int outputLimiterOn = 36;
    constexpr int reserved37 = 37;
    constexpr int bandLimiterRelease = 38;
    constexpr int modulationOn = 39;
    constexpr int modulationDepth = 40;
    constexpr int rightDelayOn = 41;
    constexpr int stereoSynthOn = 42;
    constexpr int stereoSynthAngle = 43;
    constexpr int stereoSynthMix = 44;
    constexpr int internalProgramLetter = 45;
    constexpr int internalProgramNumber = 46;
    constexpr int modulationStyle = 47;
    constexpr int compAttack = 48;
    constexpr int compRelease = 49;
    constexpr int compRatio = 50;
    constexpr int compThreshold = 51;
    constexpr int compOutput = 52;
    constexpr int compMix = 53;
    constexpr int reserved54 = 54;
    constexpr int gateThreshold = 55;
    constexpr int gateAttack = 56;
    constexpr int gateRelease = 57;
    constexpr int limiterBypass = 58;
    constexpr int limiterThreshold = 59;
    constexpr int limiterRelease = 60;
    constexpr int limiterAttack = 61;
    constexpr int limiterOutput = 62;
    constexpr int ditherOffset = 63;
    constexpr int ditherWordLength = 64;
    constexpr int ditherType = 65;
    constexpr int ditherBypass = 66;
    constexpr int mbLowDrive = 67;
    constexpr int mbMidDrive = 68;
    constexpr int mbHighDrive = 69;
    constexpr int mbAttack = 70;
    constexpr int mbRelease = 71;
    constexpr int mbMix = 72;
    constexpr int mbLowGain = 73;
    constexpr int mbMidGain = 74;
    constexpr int mbHighGain = 75;
    constexpr int mbLowCrossover = 76;
    constexpr int mbHighCrossover = 77;
    constexpr int mbBypass = 78;
    constexpr int reserved79 = 79;
    constexpr int bassAmount = 80;
    constexpr int bassBypass = 81;
    constexpr int bassMode = 82;
    constexpr int reserved83 = 83;
    constexpr int mbBeforeSplit = 84;
}

} // namespace korvane
