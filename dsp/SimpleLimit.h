#pragma once

#include "dsp/EnvelopeDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Stereo look-ahead peak limiter, computing in double.
//
// The side chain holds each new peak for the length of the look-ahead (a
// louder sample replaces it at once) and a smoothed envelope attacks towards
// the held peak, so the gain is already down when the delayed peak leaves the
// look-ahead ring. The look-ahead equals the attack
// time at the current sample rate; getLatency() reports it in samples.
// The step does not clip: a caller that needs a hard ceiling clamps itself.
class SimpleLimit
{
public:
    // Follower whose time constant is the time to cover 99 % of a step.
    class FastEnvelope : public EnvelopeDetector
    {
    public:
        using EnvelopeDetector::EnvelopeDetector;
        void setCoef() override;
    };

    SimpleLimit();
    virtual ~SimpleLimit() = default;
    SimpleLimit (const SimpleLimit&) = delete;
    SimpleLimit& operator= (const SimpleLimit&) = delete;

    virtual void setThresh (double dB);
    // Sets the attack follower and the look-ahead length (attack time at the
    // current sample rate, at most ringSize - 1 samples).
    virtual void setAttack (double ms);
    virtual void setRelease (double ms);
    virtual double getThresh() const;
    virtual double getAttack() const;
    virtual double getRelease() const;
    // Look-ahead delay in samples.
    virtual uint32_t getLatency() const;
    // Sets both followers' rate and recomputes the look-ahead length from the
    // attack time. Does not allocate.
    virtual void setSampleRate (double sampleRate);
    virtual double getSampleRate() const;
    // Restarts the side chain at the threshold and clears the look-ahead ring.
    virtual void initRuntime();

    // One stereo sample in place. Non-finite input samples count as silence.
    void process (double& left, double& right) { limitBlock (&left, &right, 1); }

    // numSamples stereo samples in place, each stepped as process() steps it.
    void processBlock (double* left, double* right, int numSamples)
    {
        if (restsAtThreshold() && staysBelowThreshold (left, right, numSamples))
            delayBlock (left, right, numSamples);
        else
            limitBlock (left, right, numSamples);
    }

    // The full step of every sample: the side chain's running state stays in
    // locals for the whole block.
    void limitBlock (double* left, double* right, int numSamples)
    {
        uint32_t counter = holdCounter;
        double peak = heldPeak;
        double envelope = gainEnvelope;
        double gain = currentGain;
        uint32_t write = writeIndex;

        for (int i = 0; i < numSamples; ++i)
        {
            const double inLeft = std::isfinite (left[i]) ? left[i] : 0.0;
            const double inRight = std::isfinite (right[i]) ? right[i] : 0.0;

            double key = std::max (std::fabs (inLeft), std::fabs (inRight));
            key = std::max (key, thresholdLinear);

            ++counter;
            if (counter >= holdLength || key > peak)
            {
                counter = 0;
                peak = key;
            }

            if (peak > envelope)
                attackFollower.run (peak, envelope);
            else
                releaseFollower.run (peak, envelope);

            // A raised threshold leaves the envelope below it for a while; the
            // limiter then passes the signal at unity instead of boosting it.
            gain = std::min (thresholdLinear / envelope, 1.0);

            // Writing before reading keeps the delay equal to holdLength, also
            // when it is zero.
            lookAheadLeft[write] = inLeft;
            lookAheadRight[write] = inRight;
            const uint32_t readIndex = (write - holdLength) & ringMask;
            left[i] = lookAheadLeft[readIndex] * gain;
            right[i] = lookAheadRight[readIndex] * gain;
            write = (write + 1) & ringMask;
        }

        holdCounter = counter;
        heldPeak = peak;
        gainEnvelope = envelope;
        currentGain = gain;
        writeIndex = write;
    }

    static constexpr uint32_t ringSize = 2048;

    // The linear threshold of a threshold in dB.
    static double linearThreshold (double dB) { return std::exp (dB * 0.11512925464970228); }
    // The look-ahead in samples of an attack time at a rate: truncated
    // towards zero, at most ringSize - 1.
    static uint32_t lookAheadSamples (double attackMs, double sampleRate);
    // The hold counter after steps steps that each count it up and restart it
    // on reaching holdLength (the steps of a side chain at rest).
    static uint32_t holdCounterAfter (uint32_t counter, uint32_t holdLength, uint32_t steps);

    // Gain applied at the last processed sample (0 before the first one);
    // read by the owner for metering.
    double currentGain = 0.0;

private:
    void updateHoldLength();

    // With the held peak at the threshold, an envelope that one more step
    // towards it leaves where it is (followers with a coefficient above 0.5
    // stop one rounding step short of their target) and no higher than the
    // threshold, and no sample above the threshold, every step holds the
    // threshold as the peak, leaves the envelope where it is and applies a
    // gain of exactly 1: the block is a plain delay, and only the hold
    // counter moves.
    bool restsAtThreshold() const
    {
        if (! (std::isnormal (thresholdLinear) && heldPeak == thresholdLinear))
            return false;
        double next = gainEnvelope;
        (heldPeak > gainEnvelope ? attackFollower : releaseFollower).run (heldPeak, next);
        return next == gainEnvelope && thresholdLinear / gainEnvelope >= 1.0;
    }

    bool staysBelowThreshold (const double* left, const double* right, int numSamples) const;

    // What limitBlock() does to a block that stays below a resting side chain.
    void delayBlock (double* left, double* right, int numSamples);

    double thresholdDb = 0.0;
    double thresholdLinear = 1.0;
    uint32_t holdLength = 44;
    uint32_t holdCounter = 0;
    double heldPeak = 1.0;
    FastEnvelope attackFollower { 1.0, 44100.0 };
    FastEnvelope releaseFollower { 10.0, 44100.0 };
    double gainEnvelope = 1.0;
    uint32_t ringMask = ringSize - 1;
    uint32_t writeIndex = 0;
    std::vector<double> lookAheadLeft;
    std::vector<double> lookAheadRight;
};
