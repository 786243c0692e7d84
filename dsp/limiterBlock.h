#pragma once

#include <string>

// Broadband gain-riding limiter without look-ahead (no latency). One smoothed
// gain, driven by the mono sum |L + R|, is applied to both channels, followed
// by an output gain. Two detector laws:
//  - hard (mode value <= 0.5): a feedback regulator that pulls the gain down in
//    proportion to how far the gained half-sum exceeds the threshold and lets
//    it recover toward 1 otherwise;
//  - soft (mode value > 0.5): the gain follows the static curve 1 / (1 + k x).
// Block-local parameters (all 0..1): 0 threshold, 1 output, 2 release,
// 3 attack, 4 mode.
class limiterBlock
{
public:
    explicit limiterBlock (double sampleRate);

    void Init (double sampleRate);
    void setMyParameter (int index, float value);
    std::string getParameterDisplay (int index) const;

    // In place; a mono stream passes the same pointer twice.
    void processBlock (float* left, float* right, int numSamples);

private:
    void updateCoefficients();
    bool softLaw() const { return modeValue > 0.5f; }

    double sampleRate;
    float thresholdValue = 0.6f;
    float outputValue = 0.6f;
    float attackValue = 0.15f;
    float releaseValue = 0.5f;
    float modeValue = 0.4f;
    float thresholdGain;  // threshold (hard law) or slope k (soft law)
    float gain = 1.0f;    // gain applied to the last sample
    float attackFactor;
    float releaseFactor;
    float outputLevel;
};
