#include "dsp/dynamicsBlock.h"

#include "dsp/valueText.h"

#include <algorithm>
#include <cmath>

namespace
{
// The exponent is formed in single precision by the caller, the power in double.
float powerOfTen (float exponent)
{
    return (float) std::pow (10.0, (double) exponent);
}

// Truncated toward zero, as a plain decimal integer ("0", never "-0").
std::string integerText (double value)
{
    return std::to_string ((long long) value);
}

// States that have decayed below this are cleared at the end of a block.
float flushed (float state)
{
    return state < 1e-10 ? 0.0f : state;
}

// Peak detector step: attacks towards a louder peak, otherwise decays.
float followPeak (float envelope, float peak, float attack, float releaseKeep)
{
    if (peak > envelope)
        return envelope + (peak - envelope) * attack;

    return envelope * releaseKeep;
}

struct GainComputer
{
    float threshold, ratio, wet;

    float gainFor (float envelope) const
    {
        if (envelope > threshold)
        {
            const float denominator = (envelope / threshold - 1.0f) * ratio + 1.0f;

            // Compressing ratios keep the denominator at 1 or above. An
            // expanding (negative) ratio drives it down to zero at
            // envelope = threshold * (1 - 1 / ratio): below that point the gain
            // rises steeply (the ceiling limits it against the held peak), at
            // and beyond it the wet signal is muted rather than given an
            // infinite or negative gain.
            return denominator > 0.0f ? wet / denominator : 0.0f;
        }

        return wet;
    }
};
} // namespace

dynamicsBlock::dynamicsBlock (double rate)
    : sampleRate (rate)
{
    updateCoefficients();
}

void dynamicsBlock::Init (double rate)
{
    sampleRate = rate;
    updateCoefficients();
}

void dynamicsBlock::setMyParameter (int index, float value)
{
    if (index >= 0 && index < numParameters)
        values[index] = value;

    updateCoefficients();
}

void dynamicsBlock::updateCoefficients()
{
    extendedMode = false;

    thresholdGain = powerOfTen (2.0f * values[threshold] - 2.0f);

    float slope = 2.5f * values[ratio] - 0.5f;
    if (slope > 1.0f)
    {
        slope = 16.0f * ((slope - 1.0f) * (slope - 1.0f)) + 1.0f;
        extendedMode = true;
    }
    if (slope < 0.0f)
    {
        slope = 0.6f * slope;
        extendedMode = true;
    }
    ratioFactor = slope;

    const float makeUpGain = powerOfTen (2.0f * values[makeUp]);
    attackFactor = powerOfTen (-2.0f * values[attack] - 0.002f);
    releaseFactor = powerOfTen (-3.0f * values[release] - 2.0f);

    ceilingGain = 0.0f;
    if ((double) values[ceiling] <= 0.98)
    {
        const int ceilingDb = (int) (30.0 * (double) values[ceiling] - 20.0);
        ceilingGain = (float) (0.99 * std::pow (10.0, (double) ((float) ceilingDb / 20.0f)));
        extendedMode = true;
    }

    gateThresholdGain = 0.0f;
    if ((double) values[gateThreshold] >= 0.02)
    {
        gateThresholdGain = powerOfTen (3.0f * values[gateThreshold] - 3.0f);
        extendedMode = true;
    }

    gateReleaseFactor = (float) (1.0 - std::pow (10.0, (double) (-3.3f * values[gateRelease] - 2.0f)));
    gateAttackFactor = powerOfTen (-3.0f * values[gateAttack] - 0.002f);

    // A low threshold tames the expansion of negative ratios.
    if (ratioFactor < 0.0f && (double) thresholdGain < 0.1)
        ratioFactor = ratioFactor * (thresholdGain * 15.0f);

    dryGain = 1.0f - values[mix];
    wetGain = makeUpGain * values[mix];
}

std::string dynamicsBlock::getParameterDisplay (int index) const
{
    const double v = index >= 0 && index < numParameters ? values[index] : 0.0;

    switch (index)
    {
        case threshold: return integerText (v * 40.0 - 40.0);
        case ratio:
        {
            const double logRemainder = std::log (1.0 - v);
            return valueText ("%1.2f", 4.0 * (logRemainder * logRemainder) + 0.5);
        }
        case makeUp: return integerText (v * 40.0);
        case attack: // microseconds for the envelope to cover half of a step
            return integerText (-301030.1 / (sampleRate * std::log10 (1.0 - (double) attackFactor)));
        case release: // half-decay time in milliseconds
            return integerText (-301.0301 / (sampleRate * std::log10 (1.0 - (double) releaseFactor)));
        case ceiling: return ceilingGain == 0.0f ? "OFF" : integerText (30.0 * v - 20.0);
        case gateThreshold: return gateThresholdGain == 0.0f ? "OFF" : integerText (60.0 * v - 60.0);
        case gateAttack: // half-way time in tens of microseconds
            return integerText ((-301030.1 / (sampleRate * std::log10 (1.0 - (double) gateAttackFactor))) * 0.1);
        case gateRelease: // time to fall by a factor of 64, in tens of milliseconds
            return integerText ((-1806.0 / (sampleRate * std::log10 ((double) gateReleaseFactor))) * 0.1);
        case mix: return integerText (v * 100.0);
        case output: return integerText ((v - 0.5) * 100.0);
        default: return {};
    }
}

// The basic path applies g + dry. The extended path also follows the held
// peak, limits g against the ceiling and applies the gate; the basic path
// leaves the held peak and the gate as they are.
template <bool extended>
void dynamicsBlock::processPath (float* left, float* right, int numSamples)
{
    const GainComputer gain { thresholdGain, ratioFactor, wetGain };
    const float attackStep = attackFactor;
    const float releaseKeep = 1.0f - releaseFactor;
    const float dry = dryGain;
    const float outputFactor = 2.0f * values[output];
    const float ceilingLevel = ceilingGain == 0.0f ? 1000.0f : ceilingGain;
    const float gateOpenLevel = gateThresholdGain;
    const float gateOpenStep = gateAttackFactor;
    const float gateCloseKeep = gateReleaseFactor;
    float env = envelope;
    float held = heldLevel;
    float gate = gateGain;

    for (int i = 0; i < numSamples; ++i)
    {
        const float l = left[i];
        const float r = right[i];
        const float peak = std::max (std::fabs (l), std::fabs (r));

        env = followPeak (env, peak, attackStep, releaseKeep);

        float t;
        if constexpr (extended)
        {
            held = peak > env ? peak : held * releaseKeep;

            float g = gain.gainFor (env);
            if (g * held > ceilingLevel)
                g = ceilingLevel / held;

            gate = env > gateOpenLevel ? gate + gateOpenStep - gate * gateOpenStep
                                       : gate * gateCloseKeep;

            t = g * gate + dry;
        }
        else
        {
            t = gain.gainFor (env) + dry;
        }

        left[i] = outputFactor * (l * t);
        right[i] = outputFactor * (r * t);
    }

    envelope = env;
    heldLevel = held;
    gateGain = gate;
}

void dynamicsBlock::processBlock (float* left, float* right, int numSamples)
{
    if (extendedMode)
        processPath<true> (left, right, numSamples);
    else
        processPath<false> (left, right, numSamples);

    envelope = flushed (envelope);
    heldLevel = flushed (heldLevel);
    gateGain = flushed (gateGain);
}
