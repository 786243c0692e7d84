/*
 * Moves each band's left and right level and its balance with smoothly changing random values,
 * then multiplies every band by two whole-signal gains that all bands share. bandModulation holds
 * three smoothRandom sources per band plus two global ones, all drawing from one randomSource.
 * process looks up the style's row, writes that row's segment lengths into every source, and hands
 * everything to modulate. modulate steps the sources in groups through stepTogether and applies
 * their values a few samples at a time. prepare must run first with the largest block size,
 * because it sizes the buffers that hold the global gains.
 */
#include "core/BandModulation.h"

#include "dsp/vectorClones.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace korvane
{

namespace
{
    // Sets the segment length bounds this source uses; process rewrites them on every call, so a
    // change of style takes effect on the next block.
    void setLengths (smoothRandom& source, int minLength, int lengthRange)
    {
        source.minLength = minLength;
        source.lengthRange = lengthRange;
    }

    using lanes = halfCosineLanes;
    using floats = float __attribute__ ((vector_size (lanes::count * sizeof (float))));

    // memcpy reads lanes::count floats without any alignment or aliasing requirement on the band
    // buffer.
    floats load (const float* from)
    {
        floats v;
        std::memcpy (&v, from, sizeof (v));
        return v;
    }

    void storeTo (float* to, floats v)
    {
        std::memcpy (to, &v, sizeof (v));
    }

    /** One band's level (left and right) and balance movement, in place. */
    struct bandMovement
    {
        // Each block builds this from the style row and the depth argument, so levelScale is twice
        // the row's level depth.
        double levelScale, balanceScale, depth;   // 2 * depthA, 2 * depthW, D

        /** Four samples. */
        void apply (float* left, float* right, const std::array<lanes, 3>& sources) const
        {
            // a, b and c hold the current values of the left, right and width sources, one per
            // lane.
            lanes::vector a, b, c;
            sources[0].values (a);
            sources[1].values (b);
            sources[2].values (c);
            // Gain is 1 + 2 * depthA * value * D. For example, with depthA 0.047, D 1 and a value
            // of 0.5, the gain is 1.047.
            const auto gainLeft = 1.0 + levelScale * a * depth;
            const auto gainRight = 1.0 + levelScale * b * depth;
            // Balance moves the two sides in opposite directions: w = 0.02 scales left by 0.98 and
            // right by 1.02.
            const auto w = __builtin_convertvector (balanceScale * c * depth, floats);
            const auto l = __builtin_convertvector (__builtin_convertvector (load (left), lanes::vector) * gainLeft, floats);
            const auto r = __builtin_convertvector (__builtin_convertvector (load (right), lanes::vector) * gainRight, floats);
            storeTo (left, l * (1.0f - w));
            storeTo (right, r * (1.0f + w));
        }

        /** n <= 4 samples: fewer than four go through a padded copy. */
        void operator() (float* left, float* right, int n, const std::array<lanes, 3>& sources) const
        {
            // A full group is processed in place. A shorter tail is copied into zero-padded
            // arrays, so apply can still read and write four lanes without running past the end of
            // the band buffer.
            if (n == lanes::count)
                return apply (left, right, sources);
            float someLeft[lanes::count] {}, someRight[lanes::count] {};
            std::copy_n (left, n, someLeft);
            std::copy_n (right, n, someRight);
            apply (someLeft, someRight, sources);
            std::copy_n (someLeft, n, left);
            std::copy_n (someRight, n, right);
        }
    };

    /** Every band's movement, then the whole-signal gains on all bands. */
    VECTOR_CLONES void modulate (std::array<smoothRandom, numBands>& modLeft, std::array<smoothRandom, numBands>& modRight,
                                 std::array<smoothRandom, numBands>& modWidth, smoothRandom& modGlobalLeft,
                                 smoothRandom& modGlobalRight, const std::array<float*, numBands>& bandLeft,
                                 const std::array<float*, numBands>& bandRight, float* gainLeft, float* gainRight,
                                 int numSamples, float depthA, float depthW, float depthG, float D)
    {
        // One band after the other: band k's sources run through the whole
        // block before band k + 1's, all drawing from the same generator.
        const bandMovement movement { 2 * depthA, 2 * depthW, D };
        // Bands must go in index order: the sources share one generator, so another order would
        // change every random value drawn.
        for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
        {
            float* left = bandLeft[k];
            float* right = bandRight[k];
            // stepTogether hands the callback an offset and a chunk length, and the three sources
            // of band k advance together through the block.
            smoothRandom::stepTogether<3> ({ &modLeft[k], &modRight[k], &modWidth[k] }, numSamples,
                             [&] (int at, int n, const std::array<lanes, 3>& sources)
                             { movement (left + at, right + at, n, sources); });
        }

        // The whole-signal gains are the same for every band.
        smoothRandom::stepTogether<2> ({ &modGlobalLeft, &modGlobalRight }, numSamples,
                         [&] (int at, int n, const std::array<lanes, 2>& sources)
                         {
                             lanes::vector valuesLeft, valuesRight;
                             sources[0].values (valuesLeft);
                             sources[1].values (valuesRight);
                             const auto a = __builtin_convertvector (valuesLeft, floats);
                             const auto b = __builtin_convertvector (valuesRight, floats);
                             // Only the first n lanes are written, so a short final chunk stays
                             // inside the gain buffers.
                             for (int j = 0; j < n; ++j)
                             {
                                 gainLeft[at + j] = 1 + 2 * depthG * a[j] * D;
                                 gainRight[at + j] = 1 + 2 * depthG * b[j] * D;
                             }
                         });
        // The global gains are applied only after every band has moved, so gainLeft and gainRight
        // must hold numSamples entries; prepare's maxBlockSize sets their size.
        for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
            for (int i = 0; i < numSamples; ++i)
            {
                bandLeft[k][i] *= gainLeft[i];
                bandRight[k][i] *= gainRight[i];
            }
    }

    // The braced list builds one smoothRandom per index in order, each one taking its state from
    // the same randomSource.
    template <std::size_t... index>
    std::array<smoothRandom, sizeof... (index)> makeSources (randomSource& random, std::index_sequence<index...>)
    {
        return { { ((void) index, smoothRandom (random))... } };
    }
}

const bandModulation::modulationStyle& bandModulation::styleFor (float style)
{
    // Each row holds the level, width and global depths, followed by the min and range segment
    // lengths that setSegmentLengths hands out.
    static constexpr modulationStyle rows[] = {
        { 0.047f, 0.035f, 0.028f, 36800, 67500, 26000, 67000, 29000, 66500 },  // style 0
        { 0.042f, 0.04f, 0.023f, 42800, 65500, 72000, 47000, 1400, 500 },      // style 0.5
        { 0.014f, 0.014f, 0.014f, 1250, 1000, 1250, 1000, 1250, 1000 },        // style 1
        { 0.077f, 0.065f, 0.058f, 26800, 7500, 26000, 7000, 29000, 6500 },     // any other value
    };

    // The comparisons are exact, so any value other than exactly 0, 0.5 or 1 (for example 0.3 or
    // 0.49) selects the last row.
    if (style == 0.0f)
        return rows[0];
    if (style == 0.5f)
        return rows[1];
    if (style == 1.0f)
        return rows[2];
    return rows[3];
}

bandModulation::bandModulation (randomSource& random)
    : modLeft (makeSources (random, std::make_index_sequence<numBands>())),
      modRight (makeSources (random, std::make_index_sequence<numBands>())),
      modWidth (makeSources (random, std::make_index_sequence<numBands>())),
      modGlobalLeft (random),
      modGlobalRight (random)
{
}

// The contents do not matter, because modulate overwrites each gain before it uses it; only the
// size has to cover the largest block.
void bandModulation::prepare (int maxBlockSize)
{
    for (auto& gains : globalGains)
        gains.assign ((std::size_t) maxBlockSize, 0.0f);
}

void bandModulation::setSegmentLengths (const modulationStyle& row)
{
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
    {
        setLengths (modLeft[k], row.levelMin, row.levelRange);
        setLengths (modRight[k], row.levelMin, row.levelRange);
        setLengths (modWidth[k], row.widthMin, row.widthRange);
    }
    setLengths (modGlobalLeft, row.globalMin, row.globalRange);
    setLengths (modGlobalRight, row.globalMin, row.globalRange);
}

void bandModulation::process (const std::array<float*, numBands>& bandLeft, const std::array<float*, numBands>& bandRight,
                              int numSamples, float style, float depth)
{
    // The row is looked up again on every block, so a change of style also changes the segment
    // lengths and depths from the next block onward.
    const modulationStyle& row = styleFor (style);
    setSegmentLengths (row);

    modulate (modLeft, modRight, modWidth, modGlobalLeft, modGlobalRight, bandLeft, bandRight, globalGains[0].data(),
              globalGains[1].data(), numSamples, row.depthA, row.depthW, row.depthG, depth);
}

} // namespace korvane
