/*
 * Three-band compressor on one component of the stereo pair. The sum L + R, or L - R in side mode,
 * is split by a one-pole low-pass into a high part, and by two more cascaded one-pole low-passes
 * into mid and low parts. Each part runs through its compressorBand and the three are summed. The
 * other component bypasses the bands, scaled by the other-level setting, and mix blends the result
 * with the dry input. setMyParameter stores a value and calls updateCoefficients, which rederives
 * every band's factors and the split coefficients.
 */
#include "dsp/multibandBlock.h"

#include "dsp/valueText.h"

#include <cmath>

namespace
{
enum class Listen { lowBand, midBand, highBand, allBands };

// The listen mode is a choice written as index / 10.
Listen listenChoice (float value)
{
    switch ((int) (10.0 * (double) value))
    {
        case 0: return Listen::lowBand;
        case 1:
        case 2: return Listen::midBand;
        case 3:
        case 4: return Listen::highBand;
        // For example, 0.25 scales to 2.5 and truncates to 2, which selects the mid band; values
        // of 0.5 and above select all bands.
        default: return Listen::allBands;
    }
}

float powerOfTen (double exponent)
{
    return (float) std::pow (10.0, exponent);
}

// Make-up gain of a band: grows with its threshold setting (cubed) and falls
// with the attack, times the band's output level (-20..+20 dB).
float makeUpGain (float threshold, double attack, double output)
{
    const float cube = threshold * threshold * threshold;
    // For example, threshold 0.5, attack 0 and output 0.5 give 0.125 * 4 + 0.5 = 1, times 10^0, so
    // the gain is 1.
    return (float) (((double) cube * (4.0 - 2.0 * attack) + 0.5) * std::pow (10.0, 2.0 * output - 1.0));
}

// Approximate -3 dB point in Hz of a split with coefficient a.
double splitFrequency (double a, double sampleRate, double curve, double slope, double offset)
{
    return (std::pow (a, 8.2) * curve + (a * slope + offset)) * (sampleRate * a);
}

// States that have decayed below this are cleared at the end of a block.
bool isNegligible (float state)
{
    return std::fabs (state) < 1e-10;
}
} // namespace

multibandBlock::multibandBlock (double rate)
    : sampleRate (rate)
{
    updateCoefficients();
}

void multibandBlock::Init (double rate)
{
    sampleRate = rate;
    updateCoefficients();
}

void multibandBlock::setMyParameter (int index, float value)
{
    // Indices below mixIndex go to values and mixIndex goes to mix; every call, valid index or
    // not, recomputes all coefficients.
    if (index >= 0 && index < mixIndex)
        values[index] = value;
    else if (index == mixIndex)
        mix = value;

    updateCoefficients();
}

void multibandBlock::updateCoefficients()
{
    const double attack = values[attackIndex];
    const double release = values[releaseIndex];

    // A threshold setting of 0..1 maps to a factor of 0.1 to about 31.6.
    low.factor = powerOfTen (2.5 * (double) values[lowThreshold] - 1.0);

    // The low band's time constants depend most steeply on the setting: at attack 1, low is about
    // 0.0028, mid about 0.0089 and high about 0.028, so the high band reacts fastest.
    low.attack = powerOfTen (-2.5 * attack - 0.05);
    mid.attack = powerOfTen (-2.0 * attack - 0.05);
    high.attack = powerOfTen (-1.5 * attack - 0.05);
    low.gain = makeUpGain (values[lowThreshold], attack, values[lowOutput]);
    mid.gain = makeUpGain (values[midThreshold], attack, values[midOutput]);
    high.gain = makeUpGain (values[highThreshold], attack, values[highOutput]);

    low.release = powerOfTen (-3.5 * release - 2.0);
    mid.release = powerOfTen (-3.0 * release - 2.0);
    high.release = powerOfTen (-2.5 * release - 2.0);

    mid.factor = powerOfTen (2.5 * (double) values[midThreshold] - 1.0);
    high.factor = powerOfTen (2.5 * (double) values[highThreshold] - 1.0);

    // Listening to one band zeroes the other two bands' gains and keeps the bypassed component
    // out.
    otherGain = 0.0f;
    switch (listenChoice (values[listenMode]))
    {
        case Listen::lowBand: mid.gain = high.gain = 0.0f; break;
        case Listen::midBand: low.gain = high.gain = 0.0f; break;
        case Listen::highBand: low.gain = mid.gain = 0.0f; break;
        case Listen::allBands: otherGain = values[otherLevel]; break;
    }

    // Over the setting's 0..1, the low split runs from 0.02 to 0.2 and the high split from about
    // 0.089 to 0.89. Each complement keeps its one-pole stage's gain at 1 for a constant input.
    lowSplit = powerOfTen ((double) values[lowSplitIndex] - 1.7);
    lowSplitComplement = 1.0f - lowSplit;
    highSplit = powerOfTen ((double) values[highSplitIndex] - 1.05);
    highSplitComplement = 1.0f - highSplit;

    sideMode = values[component] > 0.5f;
}

std::string multibandBlock::getParameterDisplay (int index) const
{
    const double v = index == mixIndex ? (double) mix
                   : index >= 0 && index < mixIndex ? (double) values[index] : 0.0;

    switch (index)
    {
        case listenMode:
        {
            // The order matches Listen, whose value indexes this table.
            static const char* const names[] = { "LOW", "MID", "HIGH", "OUT" };
            return names[(int) listenChoice (values[listenMode])];
        }
        // For example, a low split setting of 0.5 gives a = 10^-1.2, about 0.0631, which shows as
        // about 288 Hz at 44100 Hz.
        case lowSplitIndex: return valueText ("%1.0f", splitFrequency (lowSplit, sampleRate, 0.5, 0.09, 0.098));
        case highSplitIndex: return valueText ("%1.0f", splitFrequency (highSplit, sampleRate, 0.9, 0.15, 0.015));
        case lowThreshold:
        case midThreshold:
        case highThreshold: return valueText ("%1.1f", 30.0 * v);
        case lowOutput:
        case midOutput:
        case highOutput: return valueText ("%1.1f", 40.0 * v - 20.0);
        case attackIndex: // half-way time of the mid band in tens of microseconds
            return valueText ("%1.1f", (-301030.1 / (sampleRate * std::log10 (1.0 - (double) mid.attack))) * 0.1);
        case releaseIndex: // half-decay time of the mid band in tens of milliseconds
            return valueText ("%1.1f", (-301.0301 / (sampleRate * std::log10 (1.0 - (double) mid.release))) * 0.1);
        case otherLevel: return valueText ("%1.1f", 200.0 * v);
        case component: return sideMode ? "S" : "M";
        case mixIndex: return valueText ("%1.1f", 100.0 * v);
        default: return {};
    }
}

void multibandBlock::processBlock (float* left, float* right, int numSamples)
{
    // Side mode negates R: J = -R, and the right output takes o - y = -(y - o).
    const float sign = sideMode ? -1.0f : 1.0f;
    const float aL = lowSplit, aLKeep = lowSplitComplement;
    const float aH = highSplit, aHKeep = highSplitComplement;
    const float other = otherGain;
    const float wet = mix;
    const float dry = 1.0f - mix;
    // These are copies of the bands; only their envelopes are written back after the loop, so any
    // other field they change is dropped.
    compressorBand lo = low, md = mid, hi = high;
    float hs = highSplitStage, ls1 = lowSplitStage1, ls2 = lowSplitStage2;

    for (int i = 0; i < numSamples; ++i)
    {
        const float l = left[i];
        const float r = right[i];
        // In mid mode s = L + R and o comes from L - R; in side mode the two swap.
        const float j = sign * r;

        const float s = l + j;
        hs = hs * aHKeep + aH * s;
        const float highPart = s - hs;
        ls1 = aL * hs + ls1 * aLKeep;
        ls2 = aL * ls1 + ls2 * aLKeep;
        // highPart + midPart + ls2 add back to s exactly, and the low band is ls2 itself. For
        // example, s = 1, hs = 0.8 and ls2 = 0.5 give 0.2 + 0.3 + 0.5.
        const float midPart = hs - ls2;

        const float o = (l - j) * other;
        const float y = hi.process (highPart) + (lo.process (ls2) + md.process (midPart));

        left[i] = dry * l + (y + o) * wet;
        right[i] = dry * r + (sign * (y - o)) * wet;
    }

    low.envelope = isNegligible (lo.envelope) ? 0.0f : lo.envelope;
    mid.envelope = isNegligible (md.envelope) ? 0.0f : md.envelope;
    high.envelope = isNegligible (hi.envelope) ? 0.0f : hi.envelope;

    // The three split stages are cleared together, judged by ls1 alone.
    const bool splitSettled = isNegligible (ls1);
    highSplitStage = splitSettled ? 0.0f : hs;
    lowSplitStage1 = splitSettled ? 0.0f : ls1;
    lowSplitStage2 = splitSettled ? 0.0f : ls2;
}
