#pragma once

#include "dsp/EnvelopeDetector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// Stereo look-ahead peak limiter on float samples, its side chain and gain
// computed in double (each output sample is the delayed float sample times
// the double gain, rounded to float).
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

    // One stereo sample in place: the definition of the limiter's step.
    // Non-finite input samples count as silence.
    void process (float& left, float& right)
    {
        const float inLeft = std::isfinite (left) ? left : 0.0f;
        const float inRight = std::isfinite (right) ? right : 0.0f;

        double key = std::max (std::fabs ((double) inLeft), std::fabs ((double) inRight));
        key = std::max (key, thresholdLinear);

        ++holdCounter;
        if (holdCounter >= holdLength || key > heldPeak)
        {
            holdCounter = 0;
            heldPeak = key;
        }

        if (heldPeak > gainEnvelope)
            attackFollower.run (heldPeak, gainEnvelope);
        else
            releaseFollower.run (heldPeak, gainEnvelope);

        // A raised threshold leaves the envelope below it for a while; the
        // limiter then passes the signal at unity instead of boosting it.
        currentGain = std::min (thresholdLinear / gainEnvelope, 1.0);

        // Writing before reading keeps the delay equal to holdLength, also
        // when it is zero.
        lookAheadLeft[writeIndex] = inLeft;
        lookAheadRight[writeIndex] = inRight;
        const uint32_t readIndex = (writeIndex - holdLength) & ringMask;
        left = (float) (lookAheadLeft[readIndex] * currentGain);
        right = (float) (lookAheadRight[readIndex] * currentGain);
        writeIndex = (writeIndex + 1) & ringMask;
    }

    // numSamples stereo samples in place, each stepped as process() steps it.
    void processBlock (float* left, float* right, int numSamples)
    {
        SimpleLimit* self = this;
        processBlocks (&self, &left, &right, 1, numSamples);
    }

    // processBlock() for count limiters, each on its own block of numSamples
    // samples: delayIfResting(), then limitBlocks() for the rest.
    static void processBlocks (SimpleLimit* const* limiters, float* const* left, float* const* right, int count,
                               int numSamples);

    // When the side chain rests and every sample of the block lies within
    // the threshold, delays the block as process() would step it and
    // returns true; otherwise changes nothing and returns false.
    bool delayIfResting (float* left, float* right, int numSamples)
    {
        if (! (restsAtThreshold() && staysBelowThreshold (left, right, numSamples)))
            return false;
        delayBlock (left, right, numSamples);
        return true;
    }

    // The full step of every sample for count limiters, each on its own
    // block, a chunk at a time in three passes (the side chain's keys with
    // the ring written, the envelope, then the gains applied to the ring's
    // delayed samples), the envelope recurrences of up to groupSize
    // limiters side by side.
    static void limitBlocks (SimpleLimit* const* limiters, float* const* left, float* const* right, int count,
                             int numSamples);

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

    // True when every sample lies within +-threshold (false for a non-finite one).
    bool staysBelowThreshold (const float* left, const float* right, int numSamples) const;

    // What process() does to each sample of a block that stays below a
    // resting side chain.
    void delayBlock (float* left, float* right, int numSamples);

    static constexpr int groupSize = 4;
    static constexpr int chunkSize = 128;
    using chunkValues = std::array<double, chunkSize>;

    // The full step of up to groupSize limiters, each on its own block.
    static void limitTogether (SimpleLimit* const* limiters, float* const* left, float* const* right, int count,
                               int numSamples);

    // The envelope recurrence of count limiters side by side over
    // numSamples <= chunkSize steps: each one's keys in, its envelopes out.
    template <int count>
    static void followTogether (SimpleLimit* const* limiters, chunkValues* keysToEnvelopes, int numSamples);

    // The first pass of a chunk: the input, non-finite samples as silence,
    // into the ring from writeIndex on, and the side chain's key of each
    // sample into keys.
    void takeKeys (const float* left, const float* right, int numSamples, double* keys);

    // The last pass of a chunk: the ring's samples holdLength behind
    // writeIndex, times the gains of the envelopes, into left and right;
    // moves writeIndex on.
    void applyGains (float* left, float* right, int numSamples, const double* envelopes);

    // Calls piece (ringLeft, ringRight, offset, count) for each contiguous
    // piece of the numSamples ring slots from slot first on (numSamples <=
    // ringSize): the slots of block samples offset to offset + count - 1.
    template <typename Piece>
    void forRingPieces (uint32_t first, int numSamples, Piece&& piece);

    // The longest stretch whose writes into the ring never reach a slot
    // that the stretch still has to read.
    int longestRingStretch() const { return (int) (ringSize - holdLength); }

    double thresholdDb = 0.0;
    double thresholdLinear = 1.0;
    float thresholdBelow = 1.0f;   // the largest float not above thresholdLinear
    uint32_t holdLength = 44;
    uint32_t holdCounter = 0;
    double heldPeak = 1.0;
    FastEnvelope attackFollower { 1.0, 44100.0 };
    FastEnvelope releaseFollower { 10.0, 44100.0 };
    double gainEnvelope = 1.0;
    uint32_t ringMask = ringSize - 1;
    uint32_t writeIndex = 0;
    std::vector<float> lookAheadLeft;
    std::vector<float> lookAheadRight;
};
