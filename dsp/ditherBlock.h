#pragma once

#include "dsp/randomSource.h"

#include <cstdint>
#include <string>

// Word-length reduction of both channels to 8..24 bits (or a coarse 32-step
// quantiser with an input attenuator) with triangular dither, optional
// second-order error feedback (noise shaping) and a rounding offset.
// Dither types: 0 off, 1 triangular (two fresh random values per sample,
// crossed between the channels), 2 high-pass triangular (each channel's noise
// is the difference of this and the previous sample's random), 3 high-pass
// triangular with noise shaping.
// Block-local parameters (all 0..1): 0 word length, 1 dither type, 2 noise
// amount, 3 offset, 4 crush.
class ditherBlock
{
public:
    ditherBlock (double sampleRate, randomSource& random);

    void Init (double sampleRate);
    void setMyParameter (int index, float value);
    std::string getParameterDisplay (int index) const;

    // In place; a mono stream passes the same pointer twice.
    void processBlock (float* left, float* right, int numSamples);

private:
    void updateCoefficients();
    int ditherType() const;
    bool crushing() const { return crushValue > 0.1; }

    double sampleRate;
    float bitsValue = 0.5f;
    float typeValue = 0.88f;
    float noiseValue = 0.5f;
    float offsetValue = 0.5f;
    float crushValue = 0.0f;
    float noiseScale;                // difference of random integers -> signal units
    int32_t lastLeftRandom = 0;
    int32_t lastRightRandom = 0;
    float shaping;                   // error-feedback factor
    float leftError1 = 0.0f, leftError2 = 0.0f;    // most recent first
    float rightError1 = 0.0f, rightError2 = 0.0f;
    float offset;                    // added before quantising
    float bits;                      // word length
    float steps;                     // quantisation steps per unit amplitude
    float crushGain;                 // applied to the input
    randomSource& random;
};
