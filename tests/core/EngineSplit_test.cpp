// The input side of the engine: band split, stereo synthesis, spectrum feed, band levels.

#include "core/BandLevels.h"
#include "core/BandSplit.h"
#include "core/BandSplitChain.h"
#include "core/SpectrumFeed.h"
#include "core/StereoSynthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

using namespace korvane;

namespace
{
    // A fixed seed makes every run see the same samples, and differing seeds give independent
    // channels.
    std::vector<float> noise (int numSamples, unsigned seed, float amplitude = 0.5f)
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
        std::vector<float> samples ((size_t) numSamples);
        for (auto& s : samples)
            s = uniform (rng);
        return samples;
    }

    // Sample i has the phase 2π·frequency·i/sampleRate, starting at 0.
    std::vector<float> sine (int numSamples, double frequency, double sampleRate, float amplitude = 0.5f)
    {
        std::vector<float> samples ((size_t) numSamples);
        for (int i = 0; i < numSamples; ++i)
            samples[(size_t) i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);
        return samples;
    }

    // The RMS is computed over the half-open range [from, to), with the sum kept in double.
    double rms (const float* samples, int from, int to)
    {
        double sum = 0.0;
        for (int i = from; i < to; ++i)
            sum += (double) samples[i] * samples[i];
        return std::sqrt (sum / (to - from));
    }
}

// Eight blocks of 256 carry the filter state across block ends. The sum over the 11 bands must
// match the input within 1e-5 at every rate, including rates where the top corners sit near
// Nyquist.
TEST (BandSplit, ElevenBandsAddUpToTheInputAtEveryRate)
{
    for (const double rate : { 8000.0, 22050.0, 32000.0, 44100.0, 96000.0, 384000.0 })
    {
        constexpr int block = 256;
        bandSplit split;
        split.prepare (rate, block);

        const auto left = noise (block * 8, 1);
        const auto right = noise (block * 8, 2);
        float largest = 0.0f;
        for (int start = 0; start < block * 8; start += block)
        {
            split.split (left.data() + start, right.data() + start, block);
            for (int i = 0; i < block; ++i)
            {
                float sumL = 0.0f, sumR = 0.0f;
                for (int k = 0; k < numBands; ++k)
                {
                    sumL += split.bandLeft[(size_t) k][i];
                    sumR += split.bandRight[(size_t) k][i];
                }
                // Finiteness is checked separately because a NaN difference never wins std::max's
                // comparison and would not raise largest.
                ASSERT_TRUE (std::isfinite (sumL) && std::isfinite (sumR)) << rate;
                largest = std::max ({ largest, std::abs (sumL - left[(size_t) (start + i)]), std::abs (sumR - right[(size_t) (start + i)]) });
            }
        }
        EXPECT_LT (largest, 1.0e-5f) << rate;
    }
}

TEST (BandSplit, ConstantEndsInBandZeroAndTheTopOctaveInBandTen)
{
    // The lowest corner's float coefficients give band 0 a DC gain a little
    // off 1; band 1 takes the difference.
    constexpr double rate = 44100.0;
    // Four seconds of a constant input let the filters settle, so only the last sample is judged.
    constexpr int length = 4 * 44100;
    bandSplit split;
    split.prepare (rate, length);

    const std::vector<float> constant ((size_t) length, 1.0f);
    split.split (constant.data(), constant.data(), length);
    EXPECT_NEAR (split.bandLeft[0][length - 1], 1.0f, 0.01f);
    for (int k = 1; k < numBands; ++k)
        EXPECT_NEAR (split.bandLeft[(size_t) k][length - 1], 0.0f, 0.01f) << k;

    for (const double frequency : { 19000.0, 20000.0 })
    {
        const auto tone = sine (length, frequency, rate);
        split.split (tone.data(), tone.data(), length);
        // The RMS is taken over the second half, after the onset transient. Each band's share is
        // its RMS relative to the tone's RMS.
        const double total = rms (tone.data(), length / 2, length);
        const auto share = [&] (int k) { return rms (split.bandLeft[(size_t) k], length / 2, length) / total; };
        EXPECT_GT (share (10), 0.9) << frequency;
        EXPECT_LT (share (9), 0.3) << frequency;
        for (int k = 0; k < 9; ++k)
            EXPECT_LT (share (k), 0.05) << frequency << " band " << k;
    }
}

TEST (BandSplit, LanesGiveTheChainsBandsBitForBit)
{
    // The definition, one sample at a time per channel, against the lanes,
    // across uneven blocks (shorter and longer than the pipeline), a rate
    // change and a tail of silence that leaves denormal-prone states to be
    // flushed at block ends; with and without flushing denormals.
    constexpr int maxBlock = 700;
    // b continues across rates, so the block-size pattern keeps cycling through the rate changes
    // rather than restarting.
    constexpr int blockSizes[] = { 512, 1, 9, 10, 11, 3, 700, 17, 64 };
    for (const bool flushDenormals : { true, false })
    {
        // The ScopedNoDenormals lives in the unique_ptr only in the flushing pass and lasts for
        // the whole iteration.
        std::unique_ptr<juce::ScopedNoDenormals> flush;
        if (flushDenormals)
            flush = std::make_unique<juce::ScopedNoDenormals>();

        bandSplit split;
        bandSplitChain chainLeft, chainRight;
        // Band k's left samples are stored at 2k·maxBlock and its right samples at
        // (2k+1)·maxBlock. Each slice holds the largest block.
        std::vector<float> expected ((size_t) (2 * numBands * maxBlock));
        std::array<float*, numBands> expectedLeft, expectedRight;
        for (int k = 0; k < numBands; ++k)
        {
            expectedLeft[(size_t) k] = expected.data() + (2 * k) * maxBlock;
            expectedRight[(size_t) k] = expected.data() + (2 * k + 1) * maxBlock;
        }

        int b = 0;
        for (const double rate : { 48000.0, 8000.0, 96000.0 })
        {
            split.prepare (rate, maxBlock);
            chainLeft.prepare (rate);
            chainRight.prepare (rate);

            constexpr int length = 30000;
            auto left = noise (length, 11), right = noise (length, 12, 2.0f);
            std::fill (left.begin() + 4000, left.end(), 0.0f);
            std::fill (right.begin() + 4000, right.end(), 0.0f);
            // 1e-38 is below float's smallest normal value of about 1.18e-38. The decaying states
            // therefore start out subnormal.
            right[3999] = 1.0e-38f;

            for (int start = 0; start < length; ++b)
            {
                // The last block is trimmed to the samples left, so 30000 need not divide into the
                // pattern.
                const int n = std::min (blockSizes[b % 9], length - start);
                split.split (left.data() + start, right.data() + start, n);
                for (int i = 0; i < n; ++i)
                {
                    // splitSample writes each band's output at position i of the expected slices,
                    // one channel chain at a time.
                    chainLeft.splitSample (left[(size_t) (start + i)], i, expectedLeft);
                    chainRight.splitSample (right[(size_t) (start + i)], i, expectedRight);
                }
                // endBlock is called at the same block ends the split sees, so any per-block
                // flushing happens at identical points.
                chainLeft.endBlock();
                chainRight.endBlock();

                for (size_t k = 0; k < (size_t) numBands; ++k)
                {
                    ASSERT_EQ (std::memcmp (split.bandLeft[k], expectedLeft[k], (size_t) n * sizeof (float)), 0)
                        << "rate " << rate << " band " << k << " block at " << start;
                    ASSERT_EQ (std::memcmp (split.bandRight[k], expectedRight[k], (size_t) n * sizeof (float)), 0)
                        << "rate " << rate << " band " << k << " block at " << start;
                }
                start += n;
            }
            // After 26000 silent samples, band 0 must have settled to exactly zero at the last
            // block's first sample.
            EXPECT_EQ (split.bandLeft[0][0], 0.0f);   // the tail has been flushed
        }
    }
}

TEST (StereoSynthesis, FullMixAtZeroAngleCrossesDelayedParts)
{
    // Oracle: the same split with the class library's filters, and the delays by index.
    constexpr double rate = 44100.0;
    constexpr int length = 2048;
    const auto input = noise (length, 3);

    juce::IIRFilter lowFilter, midFilter;
    // The oracle uses a first low-pass at 250 Hz for the low part. Mid is a 1500 Hz low-pass of
    // what remains, and high is what remains after that, so the three parts sum to the input.
    lowFilter.setCoefficients (juce::IIRCoefficients::makeLowPass (rate, 250.0));
    midFilter.setCoefficients (juce::IIRCoefficients::makeLowPass (rate, 1500.0));
    std::vector<float> low (input), mid ((size_t) length), high ((size_t) length);
    lowFilter.processSamples (low.data(), length);
    for (size_t i = 0; i < (size_t) length; ++i)
        mid[i] = input[i] - low[i];
    midFilter.processSamples (mid.data(), length);
    for (size_t i = 0; i < (size_t) length; ++i)
        high[i] = input[i] - low[i] - mid[i];
    // Before the delay has filled, a delayed part reads 0, modelling delay lines that start empty.
    const auto late = [] (const std::vector<float>& part, int i, int delay) { return i >= delay ? part[(size_t) (i - delay)] : 0.0f; };

    stereoSynthesis synthesis;
    synthesis.prepare (rate, length);
    std::vector<float> left (input), right = noise (length, 4);
    // The left input is noise 3, and the right input is separate noise 4.
    synthesis.process (left.data(), right.data(), length, true, 0.5f, 1.0f);

    for (int i = 0; i < length; ++i)
    {
        const size_t s = (size_t) i;
        // Neither expected output uses the right input. Both channels are built from the left
        // input's parts, with mid delayed 30 samples on each side and low and high swapped between
        // the channels.
        ASSERT_NEAR (left[s], high[s] + late (mid, i, 30) + late (low, i, 60), 1.0e-6f) << i;
        ASSERT_NEAR (right[s], low[s] + late (mid, i, 30) + late (high, i, 60), 1.0e-6f) << i;
    }
}

TEST (StereoSynthesis, SwitchedOffLeavesBothChannelsAlone)
{
    stereoSynthesis synthesis;
    synthesis.prepare (44100.0, 512);
    const auto inputLeft = noise (512, 5), inputRight = noise (512, 6);
    auto left = inputLeft, right = inputRight;
    // While switched off, the angle and mix arguments must not touch either channel.
    synthesis.process (left.data(), right.data(), 512, false, 0.2f, 0.9f);
    EXPECT_EQ (left, inputLeft);
    EXPECT_EQ (right, inputRight);
}

TEST (StereoSynthesis, SplitAdvancedAlongTheBandSplitWhileOffIsItsOwnToTheBit)
{
    // Uneven blocks (none, shorter and longer than the crossover lanes) and
    // a silent tail where the filters' states decay towards denormals.
    constexpr double rate = 44100.0;
    constexpr int maxBlock = 512;
    // The blocks include a zero-length block. The signal is padded with zeros to 18 blocks of
    // maxBlock, so the later blocks run the filters on silence.
    const int blocks[] = { 0, 1, 7, 10, 11, 512, 3, 300, 512, 512, 512, 512, 512, 512, 512, 512, 512, 512 };
    auto signal = noise (2048, 7);
    signal.resize (std::size (blocks) * maxBlock, 0.0f);
    // The other channel is noise of the full padded length, so it never goes silent.
    const auto other = noise ((int) signal.size(), 8);

    stereoSynthesis ownSplit, carriedSplit;
    ownSplit.prepare (rate, maxBlock);
    carriedSplit.prepare (rate, maxBlock);
    bandSplit carrying, plain;
    carrying.prepare (rate, maxBlock);
    plain.prepare (rate, maxBlock);

    size_t at = 0;
    for (const int length : blocks)
    {
        std::vector<float> left (signal.begin() + (long) at, signal.begin() + (long) at + length);
        std::vector<float> right (other.begin() + (long) at, other.begin() + (long) at + length);
        at += (size_t) length;

        ownSplit.process (left.data(), right.data(), length, false, 0.3f, 0.8f);
        // carrying advances carriedSplit's parts during its own split. ownSplit advances its parts
        // separately in process while switched off.
        carrying.split (left.data(), right.data(), length, &carriedSplit.parts());
        plain.split (left.data(), right.data(), length);
        for (size_t k = 0; k < (size_t) numBands; ++k)
        {
            // Carrying the parts must not alter the bands themselves, compared bit for bit with a
            // plain split.
            ASSERT_EQ (0, std::memcmp (carrying.bandLeft[k], plain.bandLeft[k], sizeof (float) * (size_t) length)) << k;
            ASSERT_EQ (0, std::memcmp (carrying.bandRight[k], plain.bandRight[k], sizeof (float) * (size_t) length)) << k;
        }

        // Switched on now, both give the same to the bit.
        std::vector<float> ownLeft (signal.begin(), signal.begin() + maxBlock), ownRight (other.begin(), other.begin() + maxBlock);
        auto carriedLeft = ownLeft, carriedRight = ownRight;
        // Fresh instances get copies of the parts each round, so switching on does not disturb the
        // running pair.
        stereoSynthesis ownNow, carriedNow;
        ownNow.prepare (rate, maxBlock);
        carriedNow.prepare (rate, maxBlock);
        ownNow.parts() = ownSplit.parts();
        carriedNow.parts() = carriedSplit.parts();
        ownNow.process (ownLeft.data(), ownRight.data(), maxBlock, true, 0.3f, 0.8f);
        carriedNow.process (carriedLeft.data(), carriedRight.data(), maxBlock, true, 0.3f, 0.8f);
        ASSERT_EQ (0, std::memcmp (ownLeft.data(), carriedLeft.data(), sizeof (float) * maxBlock)) << "after " << at;
        ASSERT_EQ (0, std::memcmp (ownRight.data(), carriedRight.data(), sizeof (float) * maxBlock)) << "after " << at;
    }
}

namespace
{
    /** The transform's packing of a Hann-windowed frame, by direct summation in double. */
    std::vector<double> windowedTransform (const float* frame)
    {
        // The window divides by 511 rather than spectrumSize.
        std::vector<double> windowed (spectrumSize), packed (spectrumSize);
        for (int j = 0; j < spectrumSize; ++j)
            windowed[(size_t) j] = (1.0 - std::cos (juce::MathConstants<double>::twoPi * j / 511)) * 0.5 * frame[j];
        // The real part of bin k goes to index k for 0..N/2. The imaginary part goes to N/2+k for
        // bins 1..N/2-1; bins 0 and N/2 have no imaginary entry.
        for (int k = 0; k <= spectrumSize / 2; ++k)
        {
            double re = 0.0, im = 0.0;
            for (int n = 0; n < spectrumSize; ++n)
            {
                const double angle = juce::MathConstants<double>::twoPi * k * n / spectrumSize;
                re += windowed[(size_t) n] * std::cos (angle);
                im += windowed[(size_t) n] * std::sin (angle);
            }
            packed[(size_t) k] = re;
            if (k > 0 && k < spectrumSize / 2)
                packed[(size_t) (spectrumSize / 2 + k)] = im;
        }
        return packed;
    }

    void expectSpectrumOf (const spectrumData& output, const float* frame, const char* what)
    {
        const auto expected = windowedTransform (frame);
        // The double-precision reference allows a 2e-4 difference from the float transform.
        for (size_t j = 0; j < (size_t) spectrumSize; ++j)
            ASSERT_NEAR (output[j].load(), expected[j], 2.0e-4) << what << " value " << j;
    }

    bool allZero (const spectrumData& output)
    {
        for (const auto& value : output)
            if (value.load() != 0.0f)
                return false;
        return true;
    }
}

TEST (SpectrumFeed, OneTransformPerFrameWhereverTheBlocksEnd)
{
    spectrumData output;
    spectrumFeed feed (output);
    feed.prepare();
    const auto signal = noise (4 * spectrumSize, 7);

    // Blocks of 100: the first frame completes in the sixth block.
    for (int b = 0; b < 5; ++b)
        feed.feed (signal.data() + 100 * b, 100);
    // Until a whole frame has arrived, nothing may be written, so the output stays all zero.
    EXPECT_TRUE (allZero (output));
    feed.feed (signal.data() + 500, 100);
    expectSpectrumOf (output, signal.data(), "first frame");

    // A fresh start, then two frames in one block: the second one is shown, and
    // the next frame starts right after them.
    feed.prepare();
    // Two complete frames in one block give two transforms, and the output shows the later one.
    feed.feed (signal.data(), 2 * spectrumSize);
    expectSpectrumOf (output, signal.data() + spectrumSize, "second frame");
    // One sample short of a frame leaves the previous spectrum in place. The next single sample
    // then completes the third frame.
    feed.feed (signal.data() + 2 * spectrumSize, spectrumSize - 1);
    expectSpectrumOf (output, signal.data() + spectrumSize, "incomplete third frame");
    feed.feed (signal.data() + 3 * spectrumSize - 1, 1);
    expectSpectrumOf (output, signal.data() + 2 * spectrumSize, "third frame");
}

TEST (BandLevels, SettleAtFourTimesTheAverageMagnitudeAndDecayToZero)
{
    // Band k is fed ±0.01(k+1), an average magnitude of 0.01(k+1). The expected settled level is
    // four times that; for band 2, 4 × 0.03 gives 0.12.
    bandMeter<double> power;
    bandLevels levels (power);
    constexpr int block = 64;
    std::vector<float> storage ((size_t) (numBands * block));
    std::array<float*, numBands> bands;
    for (int k = 0; k < numBands; ++k)
        bands[(size_t) k] = storage.data() + k * block;

    // Band k alternates between +a_k and -a_k: its average magnitude is a_k.
    const auto fill = [&] (float scale)
    {
        for (int k = 0; k < numBands; ++k)
            for (int i = 0; i < block; ++i)
                bands[(size_t) k][i] = (i % 2 == 0 ? 1.0f : -1.0f) * scale * 0.01f * (float) (k + 1);
    };

    fill (1.0f);
    // 400 blocks of 64 samples give the levels time to settle within 1e-6.
    for (int b = 0; b < 400; ++b)
        levels.measure (bands, block);
    for (int k = 0; k < numBands; ++k)
        EXPECT_NEAR (power[(size_t) k].load(), 4.0 * 0.01 * (k + 1), 1.0e-6) << k;

    // Below 0.0001 a band counts as silent: its level swings down, never below 0, and rests at 0.
    fill (0.0f);
    bool reachedZero = false;
    for (int b = 0; b < 400; ++b)
    {
        levels.measure (bands, block);
        for (int k = 0; k < numBands; ++k)
            ASSERT_GE (power[(size_t) k].load(), 0.0) << k;
        // Only the top band is watched for reaching zero. The final loop then requires every band
        // to rest at exactly 0.
        reachedZero = reachedZero || power[numBands - 1].load() == 0.0;
    }
    EXPECT_TRUE (reachedZero);
    for (int k = 0; k < numBands; ++k)
        EXPECT_EQ (power[(size_t) k].load(), 0.0) << k;
}
