#include "dsp/ChebyshevBandPass.h"
#include "tests/dsp/toneMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

// The design the bass enhancer uses: prototype order 4, 1 dB ripple, band from 0 Hz to twice the centre.
Dsp::ChebyIBandPass lowBand (double upperEdgeHz, double sampleRate)
{
    Dsp::Spec spec;
    spec.order = 4;
    spec.sampleRate = 1.0;
    spec.passbandRippleDb = 1.0;
    spec.centreFrequency = upperEdgeHz / 2.0 / sampleRate;
    spec.bandWidth = upperEdgeHz / sampleRate;

    Dsp::ChebyIBandPass filter;
    filter.Setup (spec);
    return filter;
}

double gainDb (const Dsp::ChebyIBandPass& filter, double hz, double sampleRate)
{
    return toneMeasure::dB (std::abs (filter.getCascade().response (2.0 * pi * hz / sampleRate)));
}

TEST (ChebyIPrototype, PolesAndNormalGainMatchTheClassicTables)
{
    struct Case
    {
        int order;
        std::vector<std::complex<double>> poles; // published 1 dB ripple values, lower half plane first
        double normalGain;
    };
    const Case cases[] = {
        { 4, { { -0.1395, -0.9834 }, { -0.3369, -0.4073 }, { -0.3369, 0.4073 }, { -0.1395, 0.9834 } }, std::pow (10.0, -0.05) },
        { 3, { { -0.2471, -0.9660 }, { -0.4942, 0.0 }, { -0.2471, 0.9660 } }, 1.0 },
    };

    for (const Case& c : cases)
    {
        const Dsp::Layout layout = Dsp::ChebyI::Design (c.order, 1.0);
        ASSERT_EQ (layout.poles.count, c.order);
        ASSERT_EQ (layout.zeros.count, c.order);
        for (int i = 0; i < c.order; ++i)
        {
            EXPECT_NEAR (layout.poles.root[i].real(), c.poles[(size_t) i].real(), 1e-4) << "order " << c.order << " pole " << i;
            EXPECT_NEAR (layout.poles.root[i].imag(), c.poles[(size_t) i].imag(), 1e-4) << "order " << c.order << " pole " << i;
            EXPECT_TRUE (std::isinf (layout.zeros.root[i].real()));
        }
        EXPECT_DOUBLE_EQ (layout.normalW, 0.0);
        EXPECT_NEAR (layout.normalGain, c.normalGain, 1e-12);
    }
}

// Gains of the designed cascade for the bass enhancer's bands.
TEST (ChebyIBandPassResponse, GainTable)
{
    struct Row
    {
        double upperEdgeHz;
        double sampleRate;
        double hz;
        double expectedDb;
        double tolerance;
    };

    // Figures quoted to two decimals get 0.01 dB, those quoted to one decimal 0.06 dB;
    // at 96 kHz the figures hold to a further 0.05 dB.
    const Row rows[] = {
        { 200, 44100, 20, -0.86, 0.01 },   { 200, 44100, 100, -0.27, 0.01 }, { 200, 44100, 200, -1.00, 0.01 },
        { 200, 44100, 250, -12.5, 0.06 },  { 200, 44100, 300, -21.6, 0.06 }, { 200, 44100, 400, -33.9, 0.06 },
        { 200, 44100, 1000, -67.8, 0.06 },

        { 200, 48000, 20, -0.86, 0.01 },   { 200, 48000, 100, -0.27, 0.01 }, { 200, 48000, 200, -1.00, 0.01 },
        { 200, 48000, 250, -12.5, 0.06 },  { 200, 48000, 300, -21.6, 0.06 }, { 200, 48000, 400, -33.9, 0.06 },
        { 200, 48000, 1000, -67.8, 0.06 },

        { 200, 96000, 20, -0.86, 0.06 },   { 200, 96000, 100, -0.27, 0.06 }, { 200, 96000, 200, -1.00, 0.06 },
        { 200, 96000, 250, -12.5, 0.11 },  { 200, 96000, 300, -21.6, 0.11 }, { 200, 96000, 400, -33.9, 0.11 },
        { 200, 96000, 1000, -67.8, 0.11 },

        // 100 Hz band (mode 0) and 300 Hz band (modes 2 and 3): -1 dB at the edge, -21.6 dB at 1.5 times it.
        { 100, 44100, 100, -1.00, 0.01 },  { 100, 44100, 150, -21.6, 0.06 },
        { 300, 44100, 300, -1.00, 0.01 },  { 300, 44100, 450, -21.6, 0.06 },
    };

    std::printf ("  edge Hz  rate Hz   freq Hz   expected dB  measured dB\n");
    for (const Row& r : rows)
    {
        const double measured = gainDb (lowBand (r.upperEdgeHz, r.sampleRate), r.hz, r.sampleRate);
        std::printf ("  %7.0f  %7.0f  %8.0f  %11.2f  %11.3f\n", r.upperEdgeHz, r.sampleRate, r.hz, r.expectedDb, measured);
        EXPECT_NEAR (measured, r.expectedDb, r.tolerance) << r.upperEdgeHz << " Hz band at " << r.sampleRate << " Hz, " << r.hz << " Hz";
    }
}

TEST (ChebyIBandPassResponse, At96kHzTheGainsStayWithin005dBOfThoseAt44kHz)
{
    for (double hz : { 20.0, 50.0, 100.0, 150.0, 200.0, 250.0, 300.0, 400.0, 1000.0 })
        EXPECT_NEAR (gainDb (lowBand (200, 96000), hz, 96000), gainDb (lowBand (200, 44100), hz, 44100), 0.05) << hz << " Hz";
}

// Over the whole range of sample rates and the three band edges: every section is strictly stable, the
// gain at DC is exactly zero, and the band edge sits at -1 dB.
TEST (ChebyIBandPassResponse, StableWithZeroAtDcAcrossSampleRates)
{
    std::vector<double> rates = { 8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000, 352800, 384000 };
    for (double rate = 8000; rate <= 384000; rate += 97)
        rates.push_back (rate);

    for (double rate : rates)
    {
        for (double edge : { 100.0, 200.0, 300.0 })
        {
            const Dsp::ChebyIBandPass filter = lowBand (edge, rate);
            const Dsp::Cascade& cascade = filter.getCascade();
            ASSERT_EQ (cascade.numStages, 4);

            for (int i = 0; i < cascade.numStages; ++i)
            {
                // Denominator 1 - a1 z^-1 - a2 z^-2 has both roots inside the unit circle exactly when
                // these three hold; with a1 near 2 and a2 near -1 the sums are exact in double.
                const Dsp::Biquad& s = cascade.stages[i];
                EXPECT_GT (1.0 - s.a1 - s.a2, 0.0) << rate << " Hz, edge " << edge << ", stage " << i;
                EXPECT_GT (1.0 + s.a1 - s.a2, 0.0) << rate << " Hz, edge " << edge << ", stage " << i;
                EXPECT_LT (std::abs (s.a2), 1.0) << rate << " Hz, edge " << edge << ", stage " << i;
            }

            const std::complex<double> dc = cascade.response (0.0);
            EXPECT_EQ (dc.real(), 0.0) << rate << " Hz, edge " << edge;
            EXPECT_EQ (dc.imag(), 0.0) << rate << " Hz, edge " << edge;
            EXPECT_NEAR (gainDb (filter, edge, rate), -1.0, 0.01) << rate << " Hz, edge " << edge;
        }
    }
}

TEST (ChebyIBandPassSections, NumeratorsAreMinusOnePlusZMinus2WithTheGainInStageZero)
{
    const Dsp::ChebyIBandPass filter = lowBand (200, 44100);
    const Dsp::Cascade& cascade = filter.getCascade();
    ASSERT_EQ (cascade.numStages, 4);
    for (int i = 0; i < cascade.numStages; ++i)
    {
        const Dsp::Biquad& s = cascade.stages[i];
        EXPECT_EQ (s.b1, 0.0) << "stage " << i;
        EXPECT_EQ (s.b2, -s.b0) << "stage " << i;
        if (i > 0)
        {
            EXPECT_EQ (s.b0, -1.0) << "stage " << i;
        }
    }
    EXPECT_LT (std::abs (cascade.stages[0].b0), 1e-6);

    // Stages 0 and 3 hold the pole pairs next to z = 1, stages 1 and 2 the resonant pairs.
    for (int i : { 0, 3 })
        EXPECT_NEAR (cascade.stages[i].a1 + cascade.stages[i].a2, 1.0, 1e-12) << "stage " << i;
    for (int i : { 1, 2 })
        EXPECT_LT (cascade.stages[i].a1 + cascade.stages[i].a2, 1.0 - 1e-5) << "stage " << i;
}

TEST (BandPassEdges, LowerEdgeFloorNyquistMarginAndSampleRateUnits)
{
    const Dsp::BandPass::Edges bass = Dsp::BandPass::edges (100.0 / 44100.0, 200.0 / 44100.0, 1.0);
    EXPECT_EQ (bass.lower, 1e-7);
    EXPECT_DOUBLE_EQ (bass.upper, 2.0 * pi * 200.0 / 44100.0);

    const Dsp::BandPass::Edges wide = Dsp::BandPass::edges (0.3, 0.4, 1.0);
    EXPECT_DOUBLE_EQ (wide.lower, 2.0 * pi * 0.1);
    EXPECT_EQ (wide.upper, pi - 1e-8);

    // Frequencies are read in the unit of the given sample rate.
    const Dsp::BandPass::Edges inHz = Dsp::BandPass::edges (1000.0, 400.0, 8000.0);
    EXPECT_DOUBLE_EQ (inHz.lower, 2.0 * pi * 800.0 / 8000.0);
    EXPECT_DOUBLE_EQ (inHz.upper, 2.0 * pi * 1200.0 / 8000.0);
}

TEST (ChebyIBandPassProcessing, SteadySineFollowsTheDesignedResponse)
{
    const double rate = 44100.0;
    for (double hz : { 20.0, 100.0, 200.0, 250.0, 400.0 })
    {
        Dsp::ChebyIBandPass filter = lowBand (200, rate);
        const double w = 2.0 * pi * hz / rate;
        std::vector<float> x = toneMeasure::sine (2 * 44100, w);
        filter.ProcessI ((int) x.size(), x.data());

        // Skip one second of settling, measure over the next (a whole number of periods).
        const std::complex<double> measured = toneMeasure::phasor (x, 44100, 44100, w);
        const std::complex<double> expected = filter.getCascade().response (w) * std::complex<double> (0.0, -1.0);
        EXPECT_NEAR (toneMeasure::dB (std::abs (measured)), toneMeasure::dB (std::abs (expected)), 0.01) << hz << " Hz";
        EXPECT_NEAR (std::arg (measured / expected), 0.0, 1e-3) << hz << " Hz";
    }
}

TEST (ChebyIBandPassProcessing, SetupKeepsStateAndClearRestarts)
{
    const double w = 2.0 * pi * 150.0 / 44100.0;
    const std::vector<float> input = toneMeasure::sine (4096, w, 0.8);

    Dsp::ChebyIBandPass whole = lowBand (200, 44100);
    std::vector<float> expected = input;
    whole.ProcessI ((int) expected.size(), expected.data());

    // Redesigning with the same settings between chunks must not disturb the running filter.
    Dsp::Spec spec;
    spec.order = 4;
    spec.passbandRippleDb = 1.0;
    spec.centreFrequency = 100.0 / 44100.0;
    spec.bandWidth = 200.0 / 44100.0;
    Dsp::ChebyIBandPass chunked;
    std::vector<float> actual = input;
    for (size_t start = 0; start < actual.size(); start += 512)
    {
        chunked.Setup (spec);
        chunked.ProcessI (512, actual.data() + start);
    }
    EXPECT_EQ (actual, expected);

    // After Clear the filter behaves as a fresh one.
    chunked.Clear();
    std::vector<float> again = input;
    chunked.ProcessI ((int) again.size(), again.data());
    EXPECT_EQ (again, expected);
}
TEST (ChebyIBandPassProcessing, PairInLanesGivesWhatEachGivesAloneToTheBit)
{
    // Each case: the two filters' prototype orders and upper edges; equal
    // orders run side by side, unequal ones one after the other.
    struct Case
    {
        int firstOrder, secondOrder;
        double firstEdgeHz, secondEdgeHz;
    };
    const Case cases[] = { { 4, 4, 200.0, 200.0 }, { 4, 4, 100.0, 300.0 }, { 1, 1, 300.0, 100.0 },
                           { 2, 2, 200.0, 100.0 }, { 3, 3, 100.0, 200.0 }, { 4, 2, 200.0, 200.0 } };

    const auto design = [] (int order, double upperEdgeHz)
    {
        Dsp::Spec spec;
        spec.order = order;
        spec.passbandRippleDb = 1.0;
        spec.centreFrequency = upperEdgeHz / 2.0 / 44100.0;
        spec.bandWidth = upperEdgeHz / 44100.0;
        Dsp::ChebyIBandPass filter;
        filter.Setup (spec);
        return filter;
    };

    // Loud tones, one with the largest floats (held at the float range) and
    // a NaN, both with a silent tail where the states decay towards
    // denormals; in uneven blocks.
    std::vector<float> first = toneMeasure::sine (3000, 2.0 * pi * 90.0 / 44100.0, 0.9);
    std::vector<float> second = toneMeasure::sine (3000, 2.0 * pi * 170.0 / 44100.0, 0.7);
    std::fill (second.begin() + 900, second.begin() + 1200, 3.4e38f);    // steps whose overshoot passes the float range
    std::fill (second.begin() + 1200, second.begin() + 1500, -3.4e38f);
    second[1500] = std::nanf ("");
    first.resize (9000, 0.0f);
    second.resize (9000, 0.0f);
    const int blocks[] = { 0, 1, 511, 512, 2000, 5976 };

    for (const Case& c : cases)
    {
        Dsp::ChebyIBandPass aloneFirst = design (c.firstOrder, c.firstEdgeHz), aloneSecond = design (c.secondOrder, c.secondEdgeHz);
        Dsp::ChebyIBandPass pairedFirst = aloneFirst, pairedSecond = aloneSecond;
        std::vector<float> expectedFirst = first, expectedSecond = second, actualFirst = first, actualSecond = second;
        int start = 0;
        for (const int length : blocks)
        {
            aloneFirst.ProcessI (length, expectedFirst.data() + start);
            aloneSecond.ProcessI (length, expectedSecond.data() + start);
            Dsp::CascadeFilter::ProcessPairI (pairedFirst, actualFirst.data() + start, pairedSecond, actualSecond.data() + start, length);
            start += length;
        }
        ASSERT_EQ (start, (int) first.size());
        for (size_t i = 0; i < first.size(); ++i)
        {
            ASSERT_EQ (std::memcmp (&expectedFirst[i], &actualFirst[i], sizeof (float)), 0) << c.firstOrder << " at " << i;
            ASSERT_EQ (std::memcmp (&expectedSecond[i], &actualSecond[i], sizeof (float)), 0) << c.secondOrder << " at " << i;
        }
    }
}
} // namespace
