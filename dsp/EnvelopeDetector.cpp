/*
 * Each setter stores its value and calls the virtual setCoef(), so a subclass override decides how
 * time constant and sample rate become the coefficient.
 */
#include "dsp/EnvelopeDetector.h"

#include <cmath>

namespace
{
double timeConstantCoefficient (double ms, double sampleRate)
{
    // 1 ms at 44100 Hz gives exp (-1000 / 44100) ≈ 0.9776.
    return std::exp (-1000.0 / (ms * sampleRate));
}
}

EnvelopeDetector::EnvelopeDetector (double ms, double rate)
    : sampleRate (rate), timeMs (ms), coefficient (timeConstantCoefficient (ms, rate))
{
}

void EnvelopeDetector::setTc (double ms)
{
    timeMs = ms;
    setCoef();
}

double EnvelopeDetector::getTc() const
{
    return timeMs;
}

void EnvelopeDetector::setSampleRate (double rate)
{
    sampleRate = rate;
    setCoef();
}

double EnvelopeDetector::getSampleRate() const
{
    return sampleRate;
}

void EnvelopeDetector::setCoef()
{
    coefficient = timeConstantCoefficient (timeMs, sampleRate);
}
