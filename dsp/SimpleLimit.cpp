/*
 * The limiter's block paths, each reproducing process() sample for sample. processBlocks() sends a
 * limiter whose side chain rests and whose block stays within the threshold through delayBlock(),
 * a plain copy through the look-ahead ring. The other limiters go, up to groupSize at a time,
 * through limitTogether(), which cuts their blocks into chunks and runs takeKeys(),
 * followTogether() and applyGains() on each chunk. writeIndex, holdCounter, heldPeak and
 * gainEnvelope carry over between blocks and between the two paths.
 */
#include "dsp/SimpleLimit.h"

#include "dsp/vectorClones.h"

#include <cstddef>
#include <cstring>

void SimpleLimit::FastEnvelope::setCoef()
{
    // 0.01 to the power 1 / (time constant in samples), so 99 % of a step is covered in that time:
    // 1 ms at 44100 Hz gives 0.01^(1/44.1) ≈ 0.901.
    coefficient = std::pow (0.01, 1000.0 / (timeMs * sampleRate));
}

SimpleLimit::SimpleLimit()
{
    // Also sets holdLength from the attack time: 1 ms at the followers' default 44100 Hz is 44.1,
    // truncated to 44 samples.
    setAttack (1.0);
    currentGain = 0.0;
    lookAheadLeft.assign (ringSize, 0.0f);
    lookAheadRight.assign (ringSize, 0.0f);
}

void SimpleLimit::setThresh (double dB)
{
    thresholdDb = dB;
    thresholdLinear = linearThreshold (dB);
    // Converting to float can round up past the linear threshold; one step towards zero gives the
    // largest float not above it, so staysBelowThreshold() accepts no sample whose key would
    // exceed the threshold.
    thresholdBelow = (float) thresholdLinear;
    if ((double) thresholdBelow > thresholdLinear)
        thresholdBelow = std::nextafter (thresholdBelow, 0.0f);
}

void SimpleLimit::setAttack (double ms)
{
    attackFollower.setTc (ms);
    updateHoldLength();
}

void SimpleLimit::setRelease (double ms)
{
    releaseFollower.setTc (ms);
}

double SimpleLimit::getThresh() const
{
    return thresholdDb;
}

double SimpleLimit::getAttack() const
{
    return attackFollower.getTc();
}

double SimpleLimit::getRelease() const
{
    return releaseFollower.getTc();
}

uint32_t SimpleLimit::getLatency() const
{
    return holdLength;
}

void SimpleLimit::setSampleRate (double sampleRate)
{
    attackFollower.setSampleRate (sampleRate);
    releaseFollower.setSampleRate (sampleRate);
    updateHoldLength();
}

double SimpleLimit::getSampleRate() const
{
    return attackFollower.getSampleRate();
}

void SimpleLimit::initRuntime()
{
    holdCounter = 0;
    // With peak and envelope at the threshold, restsAtThreshold() can hold at once, so a quiet
    // first block can take the delay-only path.
    heldPeak = thresholdLinear;
    gainEnvelope = thresholdLinear;
    writeIndex = 0;
    std::fill (lookAheadLeft.begin(), lookAheadLeft.end(), 0.0f);
    std::fill (lookAheadRight.begin(), lookAheadRight.end(), 0.0f);
}

void SimpleLimit::updateHoldLength()
{
    holdLength = lookAheadSamples (attackFollower.getTc(), attackFollower.getSampleRate());
}

uint32_t SimpleLimit::lookAheadSamples (double attackMs, double sampleRate)
{
    const double samples = attackMs * 0.001 * sampleRate;
    // 100 ms at 48000 Hz gives 4800, clamped to 2047; a NaN or negative time fails both tests and
    // gives 0.
    if (samples >= ringSize - 1)
        return ringSize - 1;
    if (samples > 0.0)
        return static_cast<uint32_t> (samples);
    return 0;
}

uint32_t SimpleLimit::holdCounterAfter (uint32_t counter, uint32_t holdLength, uint32_t steps)
{
    // A counter that already stands at or above the hold length restarts at the first step.
    if (holdLength == 0 || steps == 0)
        return holdLength == 0 ? 0 : counter;
    // The first step lifts such a counter to the hold length and restarts it at 0, leaving steps -
    // 1 ordinary steps.
    if (counter >= holdLength)
        return (steps - 1) % holdLength;
    // Counter 10, holdLength 44, 100 steps: it wraps at steps 34 and 78 and ends at 110 % 44 = 22.
    return (counter + steps) % holdLength;
}

template <typename Piece>
void SimpleLimit::forRingPieces (uint32_t first, int numSamples, Piece&& piece)
{
    // From slot 2040 with 20 samples: slots 2040..2047 take samples 0..7, then slots 0..11 take
    // samples 8..19.
    const int firstCount = std::min (numSamples, (int) (ringSize - first));
    piece (lookAheadLeft.data() + first, lookAheadRight.data() + first, 0, firstCount);
    if (firstCount < numSamples)
        piece (lookAheadLeft.data(), lookAheadRight.data(), firstCount, numSamples - firstCount);
}

bool SimpleLimit::staysBelowThreshold (const float* left, const float* right, int numSamples) const
{
    // Four samples side by side against the largest float within the
    // threshold; a comparison with NaN is false. A sample outside leaves
    // its lane of outside non-zero (the threshold is positive where the
    // side chain rests).
    using vector4 = float __attribute__ ((vector_size (4 * sizeof (float))));
    const vector4 above = { thresholdBelow, thresholdBelow, thresholdBelow, thresholdBelow };
    const vector4 below = -above;
    vector4 outside = {};
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        vector4 l, r;
        std::memcpy (&l, left + i, sizeof (l));
        std::memcpy (&r, right + i, sizeof (r));
        // Lane-wise select: a lane that meets a sample out of range or NaN takes the positive
        // threshold and keeps it for the rest of the loop.
        outside = ((l <= above) & (l >= below) & (r <= above) & (r >= below)) ? outside : above;
    }
    bool within = outside[0] == 0.0f && outside[1] == 0.0f && outside[2] == 0.0f && outside[3] == 0.0f;
    for (; i < numSamples; ++i)
        within = within && std::fabs (left[i]) <= thresholdBelow && std::fabs (right[i]) <= thresholdBelow;
    return within;
}

void SimpleLimit::delayBlock (float* left, float* right, int numSamples)
{
    if (numSamples <= 0)
        return;

    for (int done = 0; done < numSamples;)
    {
        // Within ringSize - holdLength samples the writes never reach a slot that a later read of
        // the same stretch still needs, so the stretch is written whole before it is read back.
        const int count = std::min (numSamples - done, longestRingStretch());
        float* stretchLeft = left + done;
        float* stretchRight = right + done;
        forRingPieces (writeIndex, count, [=] (float* ringLeft, float* ringRight, int offset, int n)
        {
            std::copy_n (stretchLeft + offset, n, ringLeft);
            std::copy_n (stretchRight + offset, n, ringRight);
        });
        // Reading after writing follows process()'s order, so with holdLength 0 the block comes
        // back unchanged.
        forRingPieces ((writeIndex - holdLength) & ringMask, count, [=] (float* ringLeft, float* ringRight, int offset, int n)
        {
            std::copy_n (ringLeft, n, stretchLeft + offset);
            std::copy_n (ringRight, n, stretchRight + offset);
        });
        writeIndex = (writeIndex + (uint32_t) count) & ringMask;
        done += count;
    }

    // At rest only the hold counter moves, and the gain is exactly 1.
    holdCounter = holdCounterAfter (holdCounter, holdLength, (uint32_t) numSamples);
    currentGain = 1.0;
}

void SimpleLimit::processBlocks (SimpleLimit* const* limiters, float* const* left, float* const* right, int count,
                                 int numSamples)
{
    // The limiters that do not rest, a group at a time.
    std::array<SimpleLimit*, groupSize> group;
    std::array<float*, groupSize> groupLeft, groupRight;
    int grouped = 0;
    for (int k = 0; k < count; ++k)
    {
        // A resting limiter finishes here on its own; the others are gathered, and each full group
        // is limited at once before the arrays refill from index 0.
        if (limiters[k]->delayIfResting (left[k], right[k], numSamples))
            continue;

        group[(std::size_t) grouped] = limiters[k];
        groupLeft[(std::size_t) grouped] = left[k];
        groupRight[(std::size_t) grouped] = right[k];
        if (++grouped == groupSize)
        {
            limitBlocks (group.data(), groupLeft.data(), groupRight.data(), grouped, numSamples);
            grouped = 0;
        }
    }
    if (grouped > 0)
        limitBlocks (group.data(), groupLeft.data(), groupRight.data(), grouped, numSamples);
}

VECTOR_CLONES void SimpleLimit::limitTogether (SimpleLimit* const* limiters, float* const* left, float* const* right, int count,
                                 int numSamples)
{
    // Every limiter of the group steps through the same chunk bounds, so a chunk must fit values
    // and every member's ring stretch.
    int longestChunk = chunkSize;
    for (int g = 0; g < count; ++g)
        longestChunk = std::min (longestChunk, limiters[g]->longestRingStretch());

    std::array<chunkValues, groupSize> values;
    for (int done = 0; done < numSamples;)
    {
        const int n = std::min (numSamples - done, longestChunk);
        // takeKeys() writes the ring from writeIndex without moving it; applyGains() then reads
        // holdLength behind that same index and moves it on.
        for (int g = 0; g < count; ++g)
            limiters[g]->takeKeys (left[g] + done, right[g] + done, n, values[(std::size_t) g].data());

        // count never exceeds groupSize, so the default case stands for 4.
        switch (count)
        {
            case 1: followTogether<1> (limiters, values.data(), n); break;
            case 2: followTogether<2> (limiters, values.data(), n); break;
            case 3: followTogether<3> (limiters, values.data(), n); break;
            default: followTogether<4> (limiters, values.data(), n); break;
        }

        for (int g = 0; g < count; ++g)
            limiters[g]->applyGains (left[g] + done, right[g] + done, n, values[(std::size_t) g].data());
        done += n;
    }
}

void SimpleLimit::limitBlocks (SimpleLimit* const* limiters, float* const* left, float* const* right, int count,
                               int numSamples)
{
    for (int first = 0; first < count; first += groupSize)
        limitTogether (limiters + first, left + first, right + first, std::min (groupSize, count - first), numSamples);
}

template <int count>
void SimpleLimit::followTogether (SimpleLimit* const* limiters, chunkValues* keysToEnvelopes, int numSamples)
{
    static_assert (count <= groupSize);
    uint32_t counter[count], holdLength[count];
    double peak[count], envelope[count];
    // State goes into local arrays so the inner loop has a fixed count and runs the limiters side
    // by side; it is written back after the chunk.
    for (int g = 0; g < count; ++g)
    {
        counter[g] = limiters[g]->holdCounter;
        holdLength[g] = limiters[g]->holdLength;
        peak[g] = limiters[g]->heldPeak;
        envelope[g] = limiters[g]->gainEnvelope;
    }

    // process()'s side chain without branches: both followers step, the
    // direction picks one.
    for (int i = 0; i < numSamples; ++i)
        for (int g = 0; g < count; ++g)
        {
            double& value = keysToEnvelopes[g][(std::size_t) i];
            const double key = value;
            ++counter[g];
            // The hold rule of process(): restart when the counter reaches holdLength or a louder
            // key arrives.
            const bool restart = counter[g] >= holdLength[g] || key > peak[g];
            counter[g] = restart ? 0 : counter[g];
            peak[g] = restart ? key : peak[g];

            // Both followers step from the same envelope and the comparison picks one, the same
            // result as process()'s branch without branching.
            double attacked = envelope[g];
            double released = envelope[g];
            limiters[g]->attackFollower.run (peak[g], attacked);
            limiters[g]->releaseFollower.run (peak[g], released);
            envelope[g] = peak[g] > envelope[g] ? attacked : released;
            value = envelope[g];
        }

    for (int g = 0; g < count; ++g)
    {
        limiters[g]->holdCounter = counter[g];
        limiters[g]->heldPeak = peak[g];
        limiters[g]->gainEnvelope = envelope[g];
    }
}

void SimpleLimit::takeKeys (const float* left, const float* right, int numSamples, double* keys)
{
    const double threshold = thresholdLinear;
    forRingPieces (writeIndex, numSamples, [&] (float* ringLeft, float* ringRight, int offset, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Non-finite samples become silence in both the ring and the key, as in process().
            const float inLeft = std::isfinite (left[offset + i]) ? left[offset + i] : 0.0f;
            const float inRight = std::isfinite (right[offset + i]) ? right[offset + i] : 0.0f;
            ringLeft[i] = inLeft;
            ringRight[i] = inRight;
            // The larger magnitude is exact in float.
            keys[offset + i] = std::max ((double) std::max (std::fabs (inLeft), std::fabs (inRight)), threshold);
        }
    });
}

void SimpleLimit::applyGains (float* left, float* right, int numSamples, const double* envelopes)
{
    const double threshold = thresholdLinear;
    forRingPieces ((writeIndex - holdLength) & ringMask, numSamples, [&] (float* ringLeft, float* ringRight, int offset, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Capped at 1: an envelope below a raised threshold passes the signal at unity.
            const double gain = std::min (threshold / envelopes[offset + i], 1.0);
            left[offset + i] = (float) (ringLeft[i] * gain);
            right[offset + i] = (float) (ringRight[i] * gain);
        }
    });
    writeIndex = (writeIndex + (uint32_t) numSamples) & ringMask;
    // limitTogether() only passes non-empty chunks, so the last envelope exists and gives the gain
    // metered after the block.
    currentGain = std::min (threshold / envelopes[numSamples - 1], 1.0);
}
