#pragma once

#include <string>

// Broadband stereo compressor with an optional output ceiling and a gate, all
// driven by one peak detector linked across both channels. Single precision.
//
// Gain computer, with e the detector envelope and T the threshold:
//   e > T:  g = wet / ((e / T - 1) * ratio + 1),  otherwise g = wet.
// A ratio factor of 1 holds the envelope at the threshold, 0..1 gives a
// gentler slope, above 1 the output falls as the input rises, and below 0 the
// gain rises above the threshold (expansion) up to the pole where the
// denominator reaches 0; from there on the wet signal is muted (g = 0).
//
// The basic path applies g + dry to both channels. The extended path (ceiling
// on, gate on, or a ratio factor outside 0..1) also keeps a slowly released
// peak, limits g * peak to the ceiling and multiplies g by the gate gain.
class dynamicsBlock
{
public:
    // Block-local parameter indices; every value is 0..1.
    enum Index
    {
        threshold = 0,
        ratio,
        makeUp,
        attack,
        release,
        ceiling,
        gateThreshold,
        gateAttack,
        gateRelease,
        mix,
        output
    };

    static constexpr int numParameters = 11;

    explicit dynamicsBlock (double sampleRate);

    // Stores the rate and recomputes the coefficients; keeps the detector,
    // held-peak and gate states.
    void Init (double sampleRate);

    // Stores the value when the index is 0..10, then recomputes every
    // coefficient (also for an index outside that range).
    void setMyParameter (int index, float value);

    // Text shown beside the control; empty for an index outside 0..10.
    std::string getParameterDisplay (int index) const;

    // In place; a mono stream passes the same pointer twice.
    void processBlock (float* left, float* right, int numSamples);

private:
    void updateCoefficients();
    template <bool extended>
    void processPath (float* left, float* right, int numSamples);

    double sampleRate;
    float values[numParameters] = { 0.6f, 0.4f, 0.1f, 0.18f, 0.55f, 1.0f, 0.0f, 0.1f, 0.5f, 1.0f, 0.5f };
    float thresholdGain = 0.0f;
    float ratioFactor = 0.0f;
    float envelope = 0.0f;          // detector state: linear peak envelope
    float heldLevel = 0.0f;         // state: slowly released peak, for the ceiling
    float attackFactor = 0.0f;
    float releaseFactor = 0.0f;     // the envelope decays by (1 - releaseFactor) per sample
    float wetGain = 0.0f;           // make-up gain times mix
    float ceilingGain = 0.0f;       // 0 = off
    float gateThresholdGain = 0.0f; // 0 = off
    float gateReleaseFactor = 0.0f; // per-sample multiplier of the gate gain while closed
    float dryGain = 0.0f;
    float gateGain = 0.0f;          // state: 0..1
    float gateAttackFactor = 0.0f;
    bool extendedMode = false;
};
