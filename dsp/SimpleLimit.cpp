#include "dsp/SimpleLimit.h"

void SimpleLimit::FastEnvelope::setCoef()
{
    coefficient = std::pow (0.01, 1000.0 / (timeMs * sampleRate));
}

SimpleLimit::SimpleLimit()
{
    setAttack (1.0);
    currentGain = 0.0;
    lookAheadLeft.assign (ringSize, 0.0);
    lookAheadRight.assign (ringSize, 0.0);
}

void SimpleLimit::setThresh (double dB)
{
    thresholdDb = dB;
    thresholdLinear = linearThreshold (dB);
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
    heldPeak = thresholdLinear;
    gainEnvelope = thresholdLinear;
    writeIndex = 0;
    std::fill (lookAheadLeft.begin(), lookAheadLeft.end(), 0.0);
    std::fill (lookAheadRight.begin(), lookAheadRight.end(), 0.0);
}

void SimpleLimit::updateHoldLength()
{
    holdLength = lookAheadSamples (attackFollower.getTc(), attackFollower.getSampleRate());
}

uint32_t SimpleLimit::lookAheadSamples (double attackMs, double sampleRate)
{
    const double samples = attackMs * 0.001 * sampleRate;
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
    if (counter >= holdLength)
        return (steps - 1) % holdLength;
    return (counter + steps) % holdLength;
}

bool SimpleLimit::staysBelowThreshold (const double* left, const double* right, int numSamples) const
{
    // Non-finite samples count as silence; the comparison is false for NaN.
    bool below = true;
    for (int i = 0; i < numSamples; ++i)
        below &= ! (std::fabs (left[i]) > thresholdLinear) & ! (std::fabs (right[i]) > thresholdLinear);
    return below;
}

void SimpleLimit::delayBlock (double* left, double* right, int numSamples)
{
    if (numSamples <= 0)
        return;

    // The look-ahead ring as a delay line, in chunks short enough that a
    // chunk's writes never reach the samples its reads still need.
    const int longestChunk = (int) (ringSize - holdLength);
    uint32_t write = writeIndex;
    for (int done = 0; done < numSamples;)
    {
        const int chunk = std::min (numSamples - done, longestChunk);
        double* chunkLeft = left + done;
        double* chunkRight = right + done;
        for (int i = 0; i < chunk; ++i)
        {
            const uint32_t index = (write + (uint32_t) i) & ringMask;
            lookAheadLeft[index] = std::isfinite (chunkLeft[i]) ? chunkLeft[i] : 0.0;
            lookAheadRight[index] = std::isfinite (chunkRight[i]) ? chunkRight[i] : 0.0;
        }
        for (int i = 0; i < chunk; ++i)
        {
            const uint32_t index = (write + (uint32_t) i - holdLength) & ringMask;
            chunkLeft[i] = lookAheadLeft[index];
            chunkRight[i] = lookAheadRight[index];
        }
        write = (write + (uint32_t) chunk) & ringMask;
        done += chunk;
    }
    writeIndex = write;

    holdCounter = holdCounterAfter (holdCounter, holdLength, (uint32_t) numSamples);
    currentGain = 1.0;
}
