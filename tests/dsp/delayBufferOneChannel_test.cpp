/*
 * Tests a single-channel ring delay. Construction and setSize clamp the requested length to at
 * least one slot and reset the write index to zero. process returns the sample written exactly
 * length calls earlier, or zero until the ring has filled once.
 */
#include "dsp/delayBufferOneChannel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Runs `count` steps and checks that each output is the input from `length`
// steps earlier (zero before that) and that the ring uses exactly `length` slots.
void expectDelayOfLength (delayBufferOneChannel& line, int count)
{
    const int length = line.length;
    std::vector<float> inputs;
    for (int n = 0; n < count; ++n)
    {
        ASSERT_GE (line.writeIndex, 0);
        ASSERT_LT (line.writeIndex, length);
        // The write index must be n % length: with length 10, step 23 is at slot 3, so the ring
        // wraps after exactly length writes.
        EXPECT_EQ (line.writeIndex, n % length);

        const float input = 0.25f * static_cast<float> (n + 1);
        const float output = line.process (input);
        inputs.push_back (input);

        // A negative source means the slot still holds its initial zero.
        const int source = n - length;
        EXPECT_EQ (output, source >= 0 ? inputs[static_cast<size_t> (source)] : 0.0f) << "step " << n;
    }
}

TEST (delayBufferOneChannel, LengthFromConstructorAndSetSize)
{
    struct Case
    {
        int requested;
        int length;
    };
    // Zero and negative requests both clamp to one slot. resized always starts at 50, so each case
    // shows setSize replacing an earlier, different length.
    const Case cases[] = { { 60, 60 }, { 30, 30 }, { 50, 50 }, { 10, 10 }, { 1, 1 }, { 0, 1 }, { -7, 1 } };
    for (const Case& c : cases)
    {
        delayBufferOneChannel constructed (c.requested);
        EXPECT_EQ (constructed.length, c.length) << c.requested;

        delayBufferOneChannel resized (50);
        resized.setSize (c.requested);
        EXPECT_EQ (resized.length, c.length) << c.requested;
        EXPECT_EQ (resized.writeIndex, 0);
    }
}

TEST (delayBufferOneChannel, DelaysByItsLength)
{
    for (int length : { 1, 2, 10, 30, 60 })
    {
        SCOPED_TRACE (length);
        delayBufferOneChannel line (length);
        // 3 * length + 5 steps wrap the ring at least three times, so outputs after the silent
        // start are checked too.
        expectDelayOfLength (line, 3 * length + 5);
    }
}

TEST (delayBufferOneChannel, LengthOneReturnsThePreviousSample)
{
    delayBufferOneChannel line (1);
    EXPECT_EQ (line.process (3.0f), 0.0f);
    EXPECT_EQ (line.process (-2.0f), 3.0f);
    EXPECT_EQ (line.process (7.5f), -2.0f);
}

TEST (delayBufferOneChannel, SetSizeClearsAndRestarts)
{
    delayBufferOneChannel line (50);
    for (int n = 0; n < 73; ++n)
        line.process (1.0f);

    // After 73 writes of 1.0 every slot holds 1.0, so the helper's expected zeros for the first
    // ten outputs show that setSize clears the old contents.
    line.setSize (10);
    EXPECT_EQ (line.writeIndex, 0);
    expectDelayOfLength (line, 25);
}
} // namespace
