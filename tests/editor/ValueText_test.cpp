// The readouts of the band strip: output gains in decibels, intensities in percent.

#include "editor/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST (ValueText, OutputGainsReadInDecibelsOfTheirAmplitude)
{
    struct Case { float gain; const char* text; };
    const Case cases[] {
        { 0.5f, "0.0" },       // unity
        { 1.0f, "+6.0" },      // twice the amplitude
        { 0.25f, "-6.0" },
        { 0.05f, "-20.0" },    // the quietest value with a number
        { 0.0499f, "inf" },
        { 0.0f, "inf" },
        { 0.503f, "0.1" },     // a boost under 0.1 dB has no sign
        { 0.5058f, "+0.1" },
        { 0.49f, "-0.2" },
        { 0.8f, "+4.1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gain);
        EXPECT_EQ (korvane::decibelText (c.gain), c.text);
    }

    // The readout is 20 log10 of the factor the band stage applies.
    for (float gain = 0.06f; gain <= 1.0f; gain += 0.0137f)
        EXPECT_NEAR (korvane::decibelText (gain).getDoubleValue(), 20.0 * std::log10 (2.0 * gain), 0.05) << gain;
}

TEST (ValueText, IntensitiesReadInPercent)
{
    EXPECT_EQ (korvane::percentText (0.5f), "50");
    EXPECT_EQ (korvane::percentText (1.0f), "100");
    EXPECT_EQ (korvane::percentText (0.0f), "0");
    EXPECT_EQ (korvane::percentText (0.756f), "76");
}

} // namespace
