/*
 * Tests a stereo ring delay whose length comes from a time in milliseconds and a sample rate,
 * never below one sample. Default construction gives 4410 slots of silence. setSize drops the
 * fractional sample, clamps zero, negative and NaN times to one slot, and clears and restarts the
 * ring.
 */
#include "dsp/delayBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Runs `count` delay steps on the line and checks that each output pair is
// the input pair from `length` steps earlier (zero before that).
void expectDelayOfLength (delayBuffer& line, int count)
{
    const int length = line.length;
    std::vector<float> inLeft, inRight;
    for (int n = 0; n < count; ++n)
    {
        const float left = static_cast<float> (n + 1);
        const float right = -0.5f * static_cast<float> (n + 1);

        ASSERT_GE (line.writeIndex, 0);
        ASSERT_LT (line.writeIndex, length);
        // Both channels are read at writeIndex before process overwrites that slot. So the value
        // read is the oldest one held, which must be the pair from length steps ago.
        const float outLeft = line.leftChannel[line.writeIndex];
        const float outRight = line.rightChannel[line.writeIndex];
        line.process (left, right);
        inLeft.push_back (left);
        inRight.push_back (right);

        const int source = n - length;
        EXPECT_EQ (outLeft, source >= 0 ? inLeft[static_cast<size_t> (source)] : 0.0f) << "step " << n;
        EXPECT_EQ (outRight, source >= 0 ? inRight[static_cast<size_t> (source)] : 0.0f) << "step " << n;
    }
}

TEST (delayBuffer, ConstructedWith4410SamplesOfSilence)
{
    delayBuffer line;
    EXPECT_EQ (line.length, 4410);
    EXPECT_EQ (line.writeIndex, 0);
    expectDelayOfLength (line, 9000);
}

TEST (delayBuffer, LengthFromTimeAndRate)
{
    struct Case
    {
        float ms;
        double sampleRate;
        int length;
    };
    // Length is ms * rate / 1000 with the fraction dropped: 0.12 * 44100 / 1000 = 5.29 gives 5,
    // and 2.65 gives 2, not 3. Anything under one sample, including zero, negative and NaN times,
    // gives one slot.
    const Case cases[] = {
        { 0.12f, 44100.0, 5 },  // 5.29
        { 0.06f, 44100.0, 2 },  // 2.65
        { 0.03f, 44100.0, 1 },  // 1.32
        { 0.03f, 22050.0, 1 },  // 0.66 raised to one sample
        { 0.12f, 96000.0, 11 }, // 11.52
        { 0.12f, 192000.0, 23 },
        { 100.0f, 48000.0, 4800 },
        { 0.0f, 44100.0, 1 },
        { -3.0f, 44100.0, 1 },
        { std::numeric_limits<float>::quiet_NaN(), 44100.0, 1 },
    };
    for (const Case& c : cases)
    {
        delayBuffer line;
        line.setSize (c.ms, c.sampleRate);
        EXPECT_EQ (line.length, c.length) << c.ms << " ms at " << c.sampleRate;
        EXPECT_EQ (line.writeIndex, 0);
    }
}

TEST (delayBuffer, DelaysByItsLengthWithoutInterpolation)
{
    for (int length : { 1, 2, 5, 11 })
    {
        SCOPED_TRACE (length);
        delayBuffer line;
        // At 1000 Hz one millisecond is one sample, so length + 0.5 ms asks for a half sample
        // more. The half is dropped, and the outputs must equal earlier inputs exactly, with no
        // blend of neighbours.
        line.setSize (static_cast<float> (length) + 0.5f, 1000.0);
        ASSERT_EQ (line.length, length);
        expectDelayOfLength (line, 4 * length + 3);
    }
}

TEST (delayBuffer, SetSizeClearsAndRestarts)
{
    delayBuffer line;
    line.setSize (0.12f, 44100.0);
    for (int n = 0; n < 7; ++n)
        line.process (1.0f, 1.0f);

    // Setting the same size again still resets. The seven writes of 1.0 wrapped the five-slot
    // ring, yet the helper expects zeros for the first five outputs.
    line.setSize (0.12f, 44100.0);
    EXPECT_EQ (line.writeIndex, 0);
    expectDelayOfLength (line, 20);
}
} // namespace
