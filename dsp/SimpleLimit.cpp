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
    thresholdLinear = std::exp (dB * 0.11512925464970228);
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
    // Truncated towards zero; the ring holds at most ringMask samples of delay.
    const double samples = attackFollower.getTc() * 0.001 * attackFollower.getSampleRate();
    if (samples >= ringMask)
        holdLength = ringMask;
    else if (samples > 0.0)
        holdLength = static_cast<uint32_t> (samples);
    else
        holdLength = 0;
}
