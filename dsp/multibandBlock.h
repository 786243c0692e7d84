#pragma once

#include <cmath>
#include <string>

// Three-band compressor working on one component of a stereo pair: the mid
// (L + R), or the side (L - R) in side mode. The other component passes with a
// fixed gain. Single precision.
//
// The bands come from a complementary split of one-pole low-passes:
//   hs = one-pole(s, aH), ls1 = one-pole(hs, aL), ls2 = one-pole(ls1, aL)
//   high = s - hs, mid = hs - ls2, low = ls2      (low + mid + high = s)
// Each band has its own peak envelope e, a gain 1 / (k e + 1) and a make-up
// gain that grows with the band's threshold setting. The coefficients do not
// depend on the sample rate, which only enters the display texts.
class multibandBlock
{
public:
    // Block-local parameter indices; every value is 0..1.
    enum Index
    {
        listenMode = 0,
        lowSplitIndex,
        highSplitIndex,
        lowThreshold,
        midThreshold,
        highThreshold,
        lowOutput,
        midOutput,
        highOutput,
        attackIndex,
        releaseIndex,
        otherLevel,
        component, // side above 0.5
        mixIndex
    };

    static constexpr int numParameters = 14;

    explicit multibandBlock (double sampleRate);

    // Stores the rate (for the display texts) and recomputes the coefficients;
    // keeps the envelopes and split states.
    void Init (double sampleRate);

    // Stores the value when the index is 0..13, then recomputes every
    // coefficient (also for an index outside that range).
    void setMyParameter (int index, float value);

    // Text shown beside the control; empty for an index outside 0..13.
    std::string getParameterDisplay (int index) const;

    // In place; a mono stream passes the same pointer twice.
    void processBlock (float* left, float* right, int numSamples);

private:
    // One band's detector and gain.
    struct compressorBand
    {
        float envelope = 1.0f;  // state: peak envelope
        float factor = 0.0f;    // k of the gain 1 / (k envelope + 1)
        float attack = 0.0f;    // per-sample attack coefficient
        float release = 0.0f;   // the envelope decays by (1 - release) per sample
        float gain = 0.0f;      // make-up gain (0 when muted by the listen mode)

        // Follows |x| and returns x times the band's gain and make-up.
        float process (float x)
        {
            const float level = std::fabs (x);
            envelope = level > envelope ? envelope + (level - envelope) * attack
                                        : envelope * (1.0f - release);
            return x * (1.0f / (factor * envelope + 1.0f)) * gain;
        }
    };

    void updateCoefficients();

    double sampleRate;
    float values[numParameters - 1] = { 1.0f, 0.103f, 0.878f, 0.54f, 0.0f, 0.6f, 0.5f, 0.5f, 0.5f,
                                        0.22f, 0.602f, 0.55f, 0.4f };
    compressorBand low, mid, high;
    float lowSplit = 0.0f;            // coefficient aL of the two low-split stages
    float lowSplitStage1 = 0.0f;      // state
    float lowSplitComplement = 0.0f;  // 1 - aL
    float highSplit = 0.0f;           // coefficient aH of the high-split stage
    float highSplitStage = 0.0f;      // state
    float highSplitComplement = 0.0f; // 1 - aH
    float lowSplitStage2 = 0.0f;      // state
    float otherGain = 0.0f;           // gain of the passed component (0 when one band is listened to)
    bool sideMode = false;
    float mix = 1.0f;                 // parameter 13
};
