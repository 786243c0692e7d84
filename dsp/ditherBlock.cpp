#include "dsp/ditherBlock.h"

#include "dsp/valueText.h"

#include <cmath>

namespace
{
// The random's seven low bits moved up by eight: a coarse 15-bit value
// (multiples of 256 up to 32512).
int32_t shiftedLowBits (int32_t r)
{
    return (r & 0x7F) << 8;
}

// Rounds v down onto the grid of stepSize (= 1 / steps); an exact negative
// multiple goes one step further down. steps is a power of two, so once
// |v * steps| reaches 2^23 the product is already whole and the result is v
// itself, which also keeps out-of-range input from overflowing the product.
float quantise (float v, float steps, float stepSize)
{
    if (v < 0.0f)
        v = v - stepSize;

    const float scaled = v * steps;

    if (! (std::fabs (scaled) < 8388608.0f))
        return v;

    return (float) (int32_t) scaled * stepSize;
}
} // namespace

ditherBlock::ditherBlock (double rate, randomSource& randomToUse)
    : sampleRate (rate), random (randomToUse)
{
    updateCoefficients();
}

void ditherBlock::Init (double rate)
{
    sampleRate = rate;
    updateCoefficients();
}

void ditherBlock::setMyParameter (int index, float value)
{
    switch (index)
    {
        case 0: bitsValue = value; break;
        case 1: typeValue = value; break;
        case 2: noiseValue = value; break;
        case 3: offsetValue = value; break;
        case 4: crushValue = value; break;
        default: break;
    }

    updateCoefficients();
}

int ditherBlock::ditherType() const
{
    return (int) ((double) typeValue * 3.9);
}

void ditherBlock::updateCoefficients()
{
    crushGain = 1.0f;
    bits = 2.0f * std::floor (8.9f * bitsValue) + 8.0f;

    if (crushing())
    {
        steps = 32.0f;
        crushGain = (1.0f - crushValue) * (1.0f - crushValue);
    }
    else
    {
        steps = (float) std::pow (2.0, (double) bits - 1.0);
    }

    offset = (4.0f * offsetValue - 1.5f) / steps;
    noiseScale = (2.0f * noiseValue) / (steps * 32767.0f);
    shaping = 0.0f;

    const int type = ditherType();

    if (type == 3)
        shaping = 0.5f;
    else if (type == 0)
        noiseScale = 0.0f;
}

std::string ditherBlock::getParameterDisplay (int index) const
{
    switch (index)
    {
        case 0: return std::to_string ((int) bits);
        case 1:
            switch (ditherType())
            {
                case 0: return "OFF";
                case 1: return "TRI";
                case 2: return "HP-TRI";
                default: return "N-SHAPE";
            }
        case 2: return valueText ("%g", (double) (4.0f * noiseValue));
        case 3: return valueText ("%1.1f", 4.0 * (double) offsetValue - 2.0);
        case 4:
            if (! crushing())
                return "OFF";
            if (crushGain < 0.0001)
                return "-80";
            return std::to_string ((int) (20.0 * std::log10 ((double) crushGain)));
        default: return {};
    }
}

void ditherBlock::processBlock (float* left, float* right, int numSamples)
{
    const float stepSize = 1.0f / steps;
    const bool freshPair = (int) (typeValue * 3.9f) == 1;
    const float quantSteps = steps, inputGain = crushGain, feedback = shaping;
    const float scale = noiseScale, roundOffset = offset;
    int32_t leftRandom = lastLeftRandom, rightRandom = lastRightRandom;
    float l1 = leftError1, l2 = leftError2, r1 = rightError1, r2 = rightError2;

    for (int i = 0; i < numSamples; ++i)
    {
        // Random subtracted from this sample's: a fresh one, crossed between the
        // channels (triangular), or else the channel's previous one.
        int32_t leftSubtracted = leftRandom, rightSubtracted = rightRandom;

        if (freshPair)
        {
            const int32_t a = random.nextRand();
            leftSubtracted = shiftedLowBits (a);
            rightSubtracted = a & 0x7FFF;
        }

        const float sL = left[i] * inputGain + feedback * (2.0f * l1 - l2);
        const float sR = right[i] * inputGain + feedback * (2.0f * r1 - r2);

        const int32_t f = random.nextRand();
        leftRandom = f & 0x7FFF;
        rightRandom = shiftedLowBits (f);

        const float vL = (float) (leftRandom - leftSubtracted) * scale + (sL + roundOffset);
        const float vR = (float) (rightRandom - rightSubtracted) * scale + (sR + roundOffset);
        const float qL = quantise (vL, quantSteps, stepSize);
        const float qR = quantise (vR, quantSteps, stepSize);

        l2 = l1;
        l1 = sL - qL;
        r2 = r1;
        r1 = sR - qR;
        left[i] = qL;
        right[i] = qR;
    }

    lastLeftRandom = leftRandom;
    lastRightRandom = rightRandom;
    leftError1 = l1;
    leftError2 = l2;
    rightError1 = r1;
    rightError2 = r2;
}
