/*
 * Runs twelve look-ahead limiters side by side, two lanes per vector register of doubles. The
 * setters turn per-lane thresholds and time constants into lane-wise coefficient tables through
 * SimpleLimit's helpers, and initRuntime() resets the side chain and clears the delay rings.
 * processBlock() picks one of two paths. When every lane is at rest and the block stays under
 * threshold, delayBlock() only passes samples through the look-ahead ring; otherwise limitBlock()
 * runs the peak hold, envelope and gain. Both paths advance the same writeIndex and rings, so
 * blocks may alternate between them.
 */
#include "dsp/SimpleLimitLanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
    using vector2 = SimpleLimitLanes::vector2;
    using mask2 = SimpleLimitLanes::mask2;
    constexpr int lanes = SimpleLimitLanes::lanes;
    constexpr int width = SimpleLimitLanes::width;
    // Wrapping indices with this mask relies on SimpleLimit::ringSize being a power of two.
    constexpr auto ringMask = SimpleLimit::ringSize - 1;

    vector2 splat (double x) { return vector2 { x, x }; }

    vector2 loadTwo (const double* source)
    {
        vector2 v;
        // memcpy reads two adjacent doubles without requiring the source to meet the vector type's
        // alignment.
        std::memcpy (&v, source, sizeof v);
        return v;
    }

    void storeTwo (double* target, vector2 v)
    {
        std::memcpy (target, &v, sizeof v);
    }

    vector2 magnitude (vector2 x)
    {
        // Only the sign bit is set in -0.0, so masking it off gives the absolute value lane by
        // lane: -2.5 becomes 2.5.
        return (vector2) ((mask2) x & ~(mask2) splat (-0.0));
    }

    // std::max and std::min lane by lane, with their choice on equal and
    // unordered operands.
    vector2 larger (vector2 a, vector2 b) { return a < b ? b : a; }
    vector2 smaller (vector2 a, vector2 b) { return b < a ? b : a; }

    // Non-finite samples count as silence.
    vector2 finiteOrZero (vector2 x) { return x - x == splat (0.0) ? x : splat (0.0); }
}

// Release followers start at 10 ms and 44.1 kHz. Thresholds start at 0 dB and attack at 1 ms.
SimpleLimitLanes::SimpleLimitLanes()
    : releaseFollowers { {
          { 10.0, 44100.0 }, { 10.0, 44100.0 }, { 10.0, 44100.0 }, { 10.0, 44100.0 }, { 10.0, 44100.0 }, { 10.0, 44100.0 },
          { 10.0, 44100.0 }, { 10.0, 44100.0 }, { 10.0, 44100.0 }, { 10.0, 44100.0 }, { 10.0, 44100.0 }, { 10.0, 44100.0 },
      } }
{
    for (int lane = 0; lane < lanes; ++lane)
        setThresh (lane, 0.0);
    setAttack (1.0);
    // With the peak and envelope equal to the threshold, the rest test can pass from the very
    // first block.
    heldPeak = threshold;
    gainEnvelope = threshold;
    lookAheadLeft.assign ((std::size_t) (SimpleLimit::ringSize * lanes), 0.0);
    lookAheadRight.assign ((std::size_t) (SimpleLimit::ringSize * lanes), 0.0);
}

void SimpleLimitLanes::setThresh (int lane, double dB)
{
    // Lane 5 maps to register 2, element 1.
    threshold[(std::size_t) (lane / width)][lane % width] = SimpleLimit::linearThreshold (dB);
}

void SimpleLimitLanes::setRelease (int lane, double ms)
{
    // All lanes' coefficients are recomputed, not just this one.
    releaseFollowers[(std::size_t) lane].setTc (ms);
    setCoefficients();
}

void SimpleLimitLanes::setAttack (double ms)
{
    attackFollower.setTc (ms);
    // holdLength is both the peak hold and the output delay reported by getLatency().
    holdLength = SimpleLimit::lookAheadSamples (attackFollower.getTc(), attackFollower.getSampleRate());
    setCoefficients();
}

void SimpleLimitLanes::setSampleRate (double sampleRate)
{
    attackFollower.setSampleRate (sampleRate);
    for (auto& follower : releaseFollowers)
        follower.setSampleRate (sampleRate);
    // A new rate changes the look-ahead in samples as well as the coefficients.
    holdLength = SimpleLimit::lookAheadSamples (attackFollower.getTc(), attackFollower.getSampleRate());
    setCoefficients();
}

void SimpleLimitLanes::setCoefficients()
{
    for (int lane = 0; lane < lanes; ++lane)
    {
        attackCoefficient[(std::size_t) (lane / width)][lane % width] = attackFollower.getCoefficient();
        releaseCoefficient[(std::size_t) (lane / width)][lane % width] = releaseFollowers[(std::size_t) lane].getCoefficient();
    }
}

void SimpleLimitLanes::initRuntime()
{
    holdCounter = {};
    heldPeak = threshold;
    gainEnvelope = threshold;
    writeIndex = 0;
    std::fill (lookAheadLeft.begin(), lookAheadLeft.end(), 0.0);
    std::fill (lookAheadRight.begin(), lookAheadRight.end(), 0.0);
}

void SimpleLimitLanes::processBlock (double* left, double* right, int numSamples)
{
    // The cheap state check runs first; the sample scan happens only when it passes.
    if (restsAtThreshold() && staysBelowThreshold (left, right, numSamples))
        delayBlock (left, right, numSamples);
    else
        limitBlock (left, right, numSamples);
}

bool SimpleLimitLanes::restsAtThreshold() const
{
    // As SimpleLimit::restsAtThreshold(), for every lane.
    for (int lane = 0; lane < lanes; ++lane)
    {
        const auto r = (std::size_t) (lane / width);
        const int k = lane % width;
        const double t = threshold[r][k];
        const double peak = heldPeak[r][k];
        const double envelope = gainEnvelope[r][k];
        const double coefficient = peak > envelope ? attackCoefficient[r][k] : releaseCoefficient[r][k];
        // The threshold must be normal, the peak exactly at it, the envelope a fixed point of its
        // own update, and the gain t / envelope at least 1. Limiting under-threshold input from
        // here keeps key = peak = t and gives gain 1, so plain delay yields the same output.
        if (! (std::isnormal (t) && peak == t && peak + coefficient * (envelope - peak) == envelope && t / envelope >= 1.0))
            return false;
    }
    return true;
}

bool SimpleLimitLanes::staysBelowThreshold (const double* left, const double* right, int numSamples) const
{
    mask2 above {};
    for (int i = 0; i < numSamples; ++i)
        for (std::size_t r = 0; r < (std::size_t) registers; ++r)
        {
            const auto offset = (std::size_t) (i * lanes) + width * r;
            // Masks are ORed over every sample and register, so a lane over threshold in either
            // channel sets its element.
            above |= (magnitude (loadTwo (left + offset)) > threshold[r]) | (magnitude (loadTwo (right + offset)) > threshold[r]);
        }
    // One element per position stands for all registers; any flagged element sends the whole block
    // to limitBlock().
    for (int k = 0; k < width; ++k)
        if (above[k] != 0)
            return false;
    return true;
}

void SimpleLimitLanes::limitBlock (double* left, double* right, int numSamples)
{
    const vector2 hold = splat ((double) holdLength);
    const vector2 one = splat (1.0);

    // The lanes do not meet: each register of lanes runs through the whole
    // block on its own, its state in locals that stay in registers.
    for (std::size_t r = 0; r < (std::size_t) registers; ++r)
    {
        const auto column = width * r;
        const vector2 t = threshold[r], attack = attackCoefficient[r], release = releaseCoefficient[r];
        // State stays in locals for the whole block and is written back after the loop.
        vector2 counter = holdCounter[r], peak = heldPeak[r], envelope = gainEnvelope[r], g = gain[r];
        // Every register starts from the same writeIndex, which is advanced only once the block is
        // done.
        uint32_t write = writeIndex;

        for (int i = 0; i < numSamples; ++i)
        {
            double* rowLeft = left + i * lanes + column;
            double* rowRight = right + i * lanes + column;
            const vector2 inLeft = finiteOrZero (loadTwo (rowLeft));
            const vector2 inRight = finiteOrZero (loadTwo (rowRight));

            vector2 key = larger (magnitude (inLeft), magnitude (inRight));
            // Key never drops below the threshold, so the envelope stays at or above it.
            key = larger (key, t);

            counter += 1.0;
            // A peak is held for holdLength samples unless a larger key replaces it sooner.
            const mask2 restart = (counter >= hold) | (key > peak);
            counter = restart ? splat (0.0) : counter;
            peak = restart ? key : peak;

            // One-pole smoothing toward the held peak uses the attack coefficient when rising and
            // release otherwise.
            envelope = peak + (peak > envelope ? attack : release) * (envelope - peak);
            // Example: t = 0.5 and envelope = 0.8 give a gain of 0.625; an envelope below t gives
            // a capped gain of 1.
            g = smaller (t / envelope, one);

            // Writing before reading keeps the delay equal to the look-ahead, also when it is zero.
            const uint32_t readIndex = (write - holdLength) & ringMask;
            storeTwo (lookAheadLeft.data() + write * lanes + column, inLeft);
            storeTwo (lookAheadRight.data() + write * lanes + column, inRight);
            storeTwo (rowLeft, loadTwo (lookAheadLeft.data() + readIndex * lanes + column) * g);
            storeTwo (rowRight, loadTwo (lookAheadRight.data() + readIndex * lanes + column) * g);
            write = (write + 1) & ringMask;
        }

        holdCounter[r] = counter;
        heldPeak[r] = peak;
        gainEnvelope[r] = envelope;
        gain[r] = g;
    }
    writeIndex = (writeIndex + (uint32_t) numSamples) & ringMask;
}

void SimpleLimitLanes::delayBlock (double* left, double* right, int numSamples)
{
    if (numSamples <= 0)
        return;

    // As SimpleLimit::delayBlock(), a row of lanes at a time.
    const int longestChunk = (int) (SimpleLimit::ringSize - holdLength);
    uint32_t write = writeIndex;
    for (int done = 0; done < numSamples;)
    {
        const int chunk = std::min (numSamples - done, longestChunk);
        // The whole chunk is written before any row is read, matching limitBlock's
        // write-before-read order.
        for (int i = 0; i < chunk; ++i)
        {
            const auto row = (std::size_t) ((done + i) * lanes);
            const auto index = (std::size_t) (((write + (uint32_t) i) & ringMask) * lanes);
            for (std::size_t r = 0; r < (std::size_t) registers; ++r)
            {
                storeTwo (lookAheadLeft.data() + index + width * r, finiteOrZero (loadTwo (left + row + width * r)));
                storeTwo (lookAheadRight.data() + index + width * r, finiteOrZero (loadTwo (right + row + width * r)));
            }
        }
        for (int i = 0; i < chunk; ++i)
        {
            const auto row = (std::size_t) ((done + i) * lanes);
            const auto index = (std::size_t) (((write + (uint32_t) i - holdLength) & ringMask) * lanes);
            std::copy_n (lookAheadLeft.data() + index, lanes, left + row);
            std::copy_n (lookAheadRight.data() + index, lanes, right + row);
        }
        write = (write + (uint32_t) chunk) & ringMask;
        done += chunk;
    }
    writeIndex = write;

    // heldPeak and gainEnvelope stay as they are, since the limiting path would leave them
    // unchanged at rest; only the hold counters move on by numSamples.
    for (auto& counters : holdCounter)
        for (int k = 0; k < width; ++k)
            counters[k] = SimpleLimit::holdCounterAfter ((uint32_t) counters[k], holdLength, (uint32_t) numSamples);
    // currentGain() then reports unity, matching the plain delay.
    gain.fill (splat (1.0));
}
