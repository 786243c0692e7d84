#pragma once

// One-pole envelope follower. The time constant is the time the follower
// needs to cover 63 % (1 - 1/e) of a step; subclasses may give the time
// constant another meaning by overriding setCoef().
class EnvelopeDetector
{
public:
    EnvelopeDetector (double ms, double sampleRate);
    virtual ~EnvelopeDetector() = default;

    virtual void setTc (double ms);
    virtual double getTc() const;
    virtual void setSampleRate (double sampleRate);
    virtual double getSampleRate() const;
    virtual void setCoef();

    // One follower step: moves state towards in.
    void run (double in, double& state) const
    {
        state = in + coefficient * (state - in);
    }

protected:
    double sampleRate;
    double timeMs;
    double coefficient;
};
