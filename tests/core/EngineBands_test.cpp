// The band stage: treatment, band limiters with their clamps, meters, summing.

#include "core/BandStage.h"
#include "core/FactoryPrograms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using namespace korvane;

namespace
{
    // Every figure below assumes this rate; the look-ahead and the delays in TreatmentOfOneBand
    // are sample counts at 44.1 kHz.
    constexpr double rate = 44100.0;
    // ReportsLookAheadAsLatency re-prepares at 96 kHz and expects 96 samples, so the look-ahead is
    // a fixed time, not a fixed count.
    constexpr int lookAhead = 44;  // 1 ms at 44.1 kHz

    /** Settings of factory program 0 with the band treatment switched to pass-through. */
    processorSettings neutralSettings()
    {
        // Starts from a full parameter set so every index has a value, then switches off
        // intensity, modulation and every band limiter.
        auto values = factoryPrograms()[0].values;
        values[param::masterIntensity] = 0.0f;
        values[param::modulationOn] = 0.0f;
        for (int k = 0; k < numBands; ++k)
        {
            values[(size_t) (param::bandLimiterOn0 + k)] = 0.0f;
            // Per TreatmentOfOneBand's "unity" case, 0.5 is the unity output gain, while 0.25
            // would halve a band.
            values[(size_t) (param::bandOutputGain0 + k)] = 0.5f;
        }
        processorSettings settings;
        settings.take (values);
        // These are set after take, and 0.5 and 0.25 are the unity EQ gain and unity width used by
        // the "unity" cases below.
        settings.bandEqGain.fill (0.5f);
        settings.bandWidth.fill (0.25f);
        return settings;
    }

    /** A band stage with its meters and eleven stereo bands of one block. */
    struct bandRig
    {
        // One buffer holds both channels of all eleven bands, so a band's samples can be read back
        // after processing.
        explicit bandRig (int blockSize) : block (blockSize), storage ((size_t) (2 * numBands * blockSize)), left ((size_t) blockSize),
                                           right ((size_t) blockSize)
        {
            // Prepared in the body, after storage and the pointer arrays are built, with the rate
            // used by every test.
            stage.prepare (rate, block);
            for (int k = 0; k < numBands; ++k)
            {
                // Band k's left channel starts at 2k blocks and its right at 2k+1, so with a block
                // of 256, band 1's left starts at float 512.
                bandLeft[(size_t) k] = storage.data() + (2 * k) * block;
                bandRight[(size_t) k] = storage.data() + (2 * k + 1) * block;
            }
        }

        // Bands are processed in place, which is why tests read the treated band back from
        // bandLeft and bandRight, and their sum lands in left and right.
        void run (const processorSettings& settings) { stage.process (bandLeft, bandRight, block, settings, left.data(), right.data()); }

        int block;
        randomSource random;
        bandMeter<double> limiterGain;
        bandMeter<bool> clip;
        // The stage keeps references to random, limiterGain and clip, so those three must stay
        // declared above it and be built first.
        bandStage stage { random, limiterGain, clip };
        std::vector<float> storage;
        std::array<float*, numBands> bandLeft, bandRight;
        std::vector<float> left, right;
    };

    // Runs between -0.2 and 0.4, below the 0.5 clip threshold, with an offset so the two channels
    // differ even where the sine crosses zero.
    float ramp (int i) { return 0.3f * std::sin (0.05f * (float) i) + 0.1f; }
}

TEST (BandStage, ReportsLookAheadAsLatency)
{
    bandRig rig (16);
    EXPECT_EQ (rig.stage.getLatency(), (uint32_t) lookAhead);
    rig.stage.prepare (96000.0, 16);
    EXPECT_EQ (rig.stage.getLatency(), 96u);
}

TEST (BandStage, NeutralBandsSumToTheirInputLateByTheLookAhead)
{
    // With no intensity only the dry bands pass: the delayed paths of bands 0-2 have weight 0.
    bandRig rig (256);
    for (int k = 0; k < numBands; ++k)
        for (int i = 0; i < rig.block; ++i)
        {
            // Each band carries a shifted ramp divided by 11, so the sum of all eleven bands stays
            // within the ramp's own range.
            rig.bandLeft[(size_t) k][i] = ramp (i + 7 * k) / 11.0f;
            rig.bandRight[(size_t) k][i] = -ramp (i + 3 * k) / 11.0f;
        }
    // The sums are taken before run, because processing overwrites the band buffers.
    std::vector<float> inLeft ((size_t) rig.block), inRight ((size_t) rig.block);
    for (int i = 0; i < rig.block; ++i)
        for (int k = 0; k < numBands; ++k)
        {
            inLeft[(size_t) i] += rig.bandLeft[(size_t) k][i];
            inRight[(size_t) i] += rig.bandRight[(size_t) k][i];
        }

    rig.run (neutralSettings());
    for (int i = 0; i < rig.block; ++i)
    {
        // The delay line starts empty, so the first 44 output samples are zero and sample 44
        // carries input 0.
        const float expectedLeft = i < lookAhead ? 0.0f : inLeft[(size_t) (i - lookAhead)];
        const float expectedRight = i < lookAhead ? 0.0f : inRight[(size_t) (i - lookAhead)];
        ASSERT_NEAR (rig.left[(size_t) i], expectedLeft, 1.0e-6f) << i;
        ASSERT_NEAR (rig.right[(size_t) i], expectedRight, 1.0e-6f) << i;
    }
    // With every limiter off, each band's gain meter must read exactly 1.0, not merely close to
    // it.
    for (int k = 0; k < numBands; ++k)
        EXPECT_EQ (rig.limiterGain[(size_t) k].load(), 1.0) << k;
}

TEST (BandStage, TreatmentOfOneBand)
{
    struct Case
    {
        const char* what;
        int band;
        float eqGain, width, outGain;
        int delay;          // of the treated path: bands 0, 1, 2 are 5, 2 and 1 samples late at 44.1 kHz
        // Output = coefficient times the delayed left input plus coefficient times the delayed
        // right input; width 0 gives (l + r) / 2 on both sides.
        float leftFromLeft, leftFromRight, rightFromLeft, rightFromRight;
    };
    const Case cases[] = {
        { "full intensity, unity: band 0 is its delay line", 0, 0.5f, 0.25f, 0.5f, 5, 1.0f, 0.0f, 0.0f, 1.0f },
        { "band 2's delay", 2, 0.5f, 0.25f, 0.5f, 1, 1.0f, 0.0f, 0.0f, 1.0f },
        { "width 0 makes the band mono", 5, 0.5f, 0.0f, 0.5f, 0, 0.5f, 0.5f, 0.5f, 0.5f },
        { "double width, gain and output", 6, 1.0f, 0.5f, 0.25f, 0, 1.5f, -0.5f, -0.5f, 1.5f },
    };

    for (const auto& c : cases)
    {
        bandRig rig (200);
        auto settings = neutralSettings();
        // Both the master and the band's own intensity go to 1, so only the band under test is
        // treated; the others stay pass-through.
        settings.values[param::masterIntensity] = 1.0f;
        settings.values[(size_t) (param::bandIntensity0 + c.band)] = 1.0f;
        settings.values[(size_t) (param::bandOutputGain0 + c.band)] = c.outGain;
        settings.bandEqGain[(size_t) c.band] = c.eqGain;
        settings.bandWidth[(size_t) c.band] = c.width;

        std::vector<float> inLeft ((size_t) rig.block), inRight ((size_t) rig.block);
        for (int i = 0; i < rig.block; ++i)
        {
            // The inputs are recorded in a copy because the band buffer is overwritten in place.
            inLeft[(size_t) i] = rig.bandLeft[(size_t) c.band][i] = ramp (i);
            inRight[(size_t) i] = rig.bandRight[(size_t) c.band][i] = ramp (i + 40);
        }
        rig.run (settings);

        for (int i = 0; i < rig.block; ++i)
        {
            // For band 0, with a delay of 5, sample 49 is input 0 and every earlier sample is
            // zero.
            const int source = i - lookAhead - c.delay;
            const float l = source < 0 ? 0.0f : inLeft[(size_t) source];
            const float r = source < 0 ? 0.0f : inRight[(size_t) source];
            ASSERT_NEAR (rig.bandLeft[(size_t) c.band][i], c.leftFromLeft * l + c.leftFromRight * r, 1.0e-6f) << c.what << " " << i;
            ASSERT_NEAR (rig.bandRight[(size_t) c.band][i], c.rightFromLeft * l + c.rightFromRight * r, 1.0e-6f) << c.what << " " << i;
        }
    }
}

TEST (BandStage, ClipFlagsDescribeTheLastSampleOfTheBlock)
{
    // Band outputs are the inputs 44 samples late: the flag reads the input at block - 45.
    constexpr int block = 128;
    // 128 - 1 - 44 = 83: input sample 83 reaches output sample 127, the last of the block.
    constexpr int last = block - 1 - lookAhead;
    bandRig rig (block);
    const auto fill = [&] (int band, float early, float late)
    {
        for (int i = 0; i < block; ++i)
            rig.bandLeft[(size_t) band][i] = i <= last ? early : late;
    };
    fill (0, 0.6f, 0.6f);    // loud throughout: flagged
    fill (1, -0.6f, 0.1f);   // negative peak at the sample that leaves last: flagged
    fill (2, 0.1f, 0.6f);    // loud only in what is still inside the look-ahead: not flagged
    // The threshold is strict: a magnitude of exactly 0.5 is not flagged.
    fill (3, 0.5f, 0.5f);    // exactly 0.5 is not above it
    fill (4, 0.6f, 0.6f);
    // Band 4 is loud at every sample except 83, and it is not flagged, so the flag depends on that
    // one sample alone.
    rig.bandLeft[4][last] = 0.2f; // loud except at the sample that leaves last
    for (int i = 0; i < block; ++i)
        rig.bandRight[5][i] = 0.9f; // the right channel never counts

    rig.run (neutralSettings());
    // Only bands 0 and 1 are loud at sample 83 of the left channel.
    const bool expected[numBands] = { true, true, false, false, false, false, false, false, false, false, false };
    for (int k = 0; k < numBands; ++k)
        EXPECT_EQ (rig.clip[(size_t) k].load(), expected[k]) << k;
}

TEST (BandStage, LimitersHoldBandsBelowFullScaleEngagedOrNot)
{
    constexpr int block = 2048;
    // 0.0001 counts as engaged, like 1.0: any value above zero switches a band limiter on.
    for (const float limiterOn : { 0.0f, 0.0001f, 1.0f })
    {
        bandRig rig (block);
        auto settings = neutralSettings();
        settings.values[(size_t) param::bandLimiterOn0 + 3] = limiterOn;
        for (int i = 0; i < block; ++i)
        {
            // Both channels overload band 3: a sine peaking at 2 on the left and a constant -1.5
            // on the right.
            rig.bandLeft[3][i] = 2.0f * std::sin (0.01f * (float) i);
            rig.bandRight[3][i] = -1.5f;
        }
        rig.run (settings);

        float peak = 0.0f;
        for (int i = 0; i < block; ++i)
            peak = std::max ({ peak, std::abs (rig.bandLeft[3][i]), std::abs (rig.bandRight[3][i]) });
        // The peak stays at or below 0.9999 in all three cases, whether the limiter is off or on.
        EXPECT_LE (peak, 0.9999f) << limiterOn;

        if (limiterOn > 0.0f)
        {
            // Engaged: the gain comes down before the peaks leave the look-ahead,
            // and the steady overload on the right ends at the threshold, below the clamp.
            EXPECT_LT (rig.limiterGain[3].load(), 0.75) << limiterOn;
            // Above -0.99885 means the limiter, not the clamp, holds the right channel at the end
            // of the block.
            EXPECT_GT (rig.bandRight[3][block - 1], -0.99885f) << limiterOn;
            EXPECT_LT (rig.bandRight[3][block - 1], -0.5f) << limiterOn;
        }
        else
        {
            // Not engaged: unity gain, the clamp alone holds the band.
            EXPECT_EQ (rig.limiterGain[3].load(), 1.0);
            // The clamp holds -1.5 at exactly -0.9999 as a float.
            EXPECT_EQ (rig.bandRight[3][block - 1], (float) -0.9999);
        }
    }
}

TEST (BandModulation, StyleIsChosenByExactValue)
{
    struct Case { float style; float depthA; int levelMin; };
    // 0, 0.5 and 1 each give their own row, and 0.25, 0.4999 and 1e-7 all give a fourth row, so
    // only those exact values select the first three rows.
    const Case cases[] = { { 0.0f, 0.047f, 36800 }, { 0.5f, 0.042f, 42800 }, { 1.0f, 0.014f, 1250 },
                           { 0.25f, 0.077f, 26800 }, { 0.4999f, 0.077f, 26800 }, { 1.0e-7f, 0.077f, 26800 } };
    for (const auto& c : cases)
    {
        const auto& style = bandModulation::styleFor (c.style);
        EXPECT_EQ (style.depthA, c.depthA) << c.style;
        EXPECT_EQ (style.levelMin, c.levelMin) << c.style;
    }
}

TEST (BandModulation, MovesBandsWithinTheStyleDepth)
{
    // Depth D scales every style depth: a band's level stays within
    // (1 + 2 depthA D)(1 + 2 depthW D)(1 + 2 depthG D) of its input.
    randomSource random (5);
    // Seeded so the run is repeatable.
    bandModulation modulation (random);
    constexpr int block = 4096;
    modulation.prepare (block);
    // Every sample starts at 1.0, so its distance from 1 afterwards is the gain the modulation
    // applied.
    std::vector<float> storage ((size_t) (2 * numBands * block), 1.0f);
    std::array<float*, numBands> left, right;
    for (int k = 0; k < numBands; ++k)
    {
        left[(size_t) k] = storage.data() + (2 * k) * block;
        right[(size_t) k] = storage.data() + (2 * k + 1) * block;
    }

    // Style 1.0 and D = 0.5, so 2D is 1 and each factor (1 + 2 depth D) reduces to (1 + depth) in
    // the bound below.
    modulation.process (left, right, block, 1.0f, 0.5f);
    const auto& style = bandModulation::styleFor (1.0f);
    const float bound = (1 + style.depthA) * (1 + style.depthW) * (1 + style.depthG) - 1;
    float largest = 0.0f;
    for (const float s : storage)
        largest = std::max (largest, std::abs (s - 1.0f));
    // At least a fifth of the bound must be reached, so a modulation that does nothing fails.
    EXPECT_GT (largest, 0.2f * bound);
    EXPECT_LE (largest, bound * 1.0001f);
}

namespace
{
    /** The modulation sample by sample with each source's own cosine, as defined. */
    struct sampleBySampleModulation
    {
        explicit sampleBySampleModulation (randomSource& random)
        {
            // The sources are built from the shared generator in this order: all left, all right,
            // all width, then two global; the comparison test also checks the generator state at
            // the end.
            for (auto* group : { &modLeft, &modRight, &modWidth })
                for (int k = 0; k < numBands; ++k)
                    group->emplace_back (random);
            modGlobal.emplace_back (random);
            modGlobal.emplace_back (random);
        }

        void process (const std::array<float*, numBands>& bandLeft, const std::array<float*, numBands>& bandRight,
                      int numSamples, float style, float D)
        {
            // Segment lengths come from the style row before each block, so a style change takes
            // effect at the next block.
            const auto& row = bandModulation::styleFor (style);
            for (size_t k = 0; k < (size_t) numBands; ++k)
            {
                for (auto* source : { &modLeft[k], &modRight[k] })
                    std::tie (source->minLength, source->lengthRange) = std::tie (row.levelMin, row.levelRange);
                std::tie (modWidth[k].minLength, modWidth[k].lengthRange) = std::tie (row.widthMin, row.widthRange);
            }
            for (auto& source : modGlobal)
                std::tie (source.minLength, source.lengthRange) = std::tie (row.globalMin, row.globalRange);

            // Each band runs its own level and width sources for the whole block; w lowers the
            // left channel and raises the right by the same amount.
            for (size_t k = 0; k < (size_t) numBands; ++k)
                for (int i = 0; i < numSamples; ++i)
                {
                    bandLeft[k][i] *= 1 + 2 * row.depthA * modLeft[k].process() * D;
                    bandRight[k][i] *= 1 + 2 * row.depthA * modRight[k].process() * D;
                    const auto w = (float) (2 * row.depthW * modWidth[k].process() * D);
                    bandLeft[k][i] *= 1 - w;
                    bandRight[k][i] *= 1 + w;
                }
            // The two global sources advance once per sample and scale every band alike: one for
            // all left channels, one for all right channels.
            for (int i = 0; i < numSamples; ++i)
            {
                const auto gl = (float) modGlobal[0].process();
                const auto gr = (float) modGlobal[1].process();
                for (size_t k = 0; k < (size_t) numBands; ++k)
                {
                    bandLeft[k][i] *= 1 + 2 * row.depthG * gl * D;
                    bandRight[k][i] *= 1 + 2 * row.depthG * gr * D;
                }
            }
        }

        std::vector<smoothRandom> modLeft, modRight, modWidth, modGlobal;
    };
}

TEST (BandModulation, BlockArraysFollowTheSourcesSampleBySample)
{
    // Styles with segments of about 1,250 to 2,250 samples, so that the
    // sources of a band end their segments inside blocks at different
    // samples and draw from the shared generator in an order that matters.
    constexpr int maxBlock = 4096;
    // Two generators with the same seed, one for each implementation, so matching output also
    // needs matching draws.
    randomSource random (5), again (5);
    bandModulation modulation (random);
    modulation.prepare (maxBlock);
    sampleBySampleModulation reference (again);

    // Four blocks per band: output and expected output, left and right.
    std::vector<float> storage ((size_t) (4 * numBands * maxBlock));
    std::array<float*, numBands> left, right, expectedLeft, expectedRight;
    for (size_t k = 0; k < (size_t) numBands; ++k)
    {
        left[k] = storage.data() + (4 * k) * maxBlock;
        right[k] = storage.data() + (4 * k + 1) * maxBlock;
        expectedLeft[k] = storage.data() + (4 * k + 2) * maxBlock;
        expectedRight[k] = storage.data() + (4 * k + 3) * maxBlock;
    }

    // Sizes of 1 and 333 split segments at odd points, so segment ends fall inside blocks.
    constexpr int blockSizes[] = { 512, 4096, 1, 333, 2048 };
    float largest = 0.0f;
    for (int b = 0; b < 60; ++b)
    {
        const int n = blockSizes[b % 5];
        // The style changes after 30 blocks, so the segment lengths change while segments are
        // running.
        const float style = b < 30 ? 1.0f : 0.5f;
        for (size_t k = 0; k < (size_t) numBands; ++k)
            for (int i = 0; i < n; ++i)
                left[k][i] = right[k][i] = expectedLeft[k][i] = expectedRight[k][i] = ramp (i + b) * (float) (k + 1);

        modulation.process (left, right, n, style, 0.8f);
        reference.process (expectedLeft, expectedRight, n, style, 0.8f);
        for (size_t k = 0; k < (size_t) numBands; ++k)
            for (int i = 0; i < n; ++i)
            {
                largest = std::max (largest, std::abs (left[k][i] - expectedLeft[k][i]) / (float) (k + 1));
                largest = std::max (largest, std::abs (right[k][i] - expectedRight[k][i]) / (float) (k + 1));
            }
    }
    // Within a float rounding step of the band values (at most about 0.4 here).
    EXPECT_LT (largest, 1.0e-7f);
    // Equal next draws show that both implementations took the same number of values from their
    // generators.
    EXPECT_EQ (random.nextFloat(), again.nextFloat());
}
