// Renders the four meters over the upper background while a real processor
// masters a mix-like signal, into meter-pictures/ under the working folder,
// for a person to look at: the spectrum in both styles, the band levels, the
// band limiters' gain reduction and the clip lights. The checks only make sure
// each meter drew something.

#include "MeterTestSupport.h"
#include "core/EngineFixture.h"
#include "panels/PictureOutput.h"

#include "core/bandPowerDraw.h"
#include "core/clipDraw.h"
#include "core/fftDraw.h"
#include "core/gainReductionDraw.h"

namespace
{
using namespace metertest;
using namespace widgettest;

/** Stereo test music with the falling spectrum of real mixes: a bass line and
    chord tones whose harmonics fade with frequency, over quiet noise. */
juce::AudioBuffer<float> mixLike (int numSamples, double rate)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::Random random (3);
    const double fundamentals[] { 55.0, 220.0, 277.2, 329.6 };
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / rate;
        double x = 0.0;
        for (int note = 0; note < 4; ++note)
            for (int harmonic = 1; harmonic <= 12; ++harmonic)
                x += (note == 0 ? 0.3 : 0.08) / (harmonic * harmonic)
                     * std::sin (juce::MathConstants<double>::twoPi * fundamentals[note] * harmonic * t + harmonic);
        const float swell = 0.6f + 0.4f * (float) std::sin (juce::MathConstants<double>::twoPi * 0.7 * t);
        buffer.setSample (0, i, swell * (float) x + 0.004f * (random.nextFloat() - 0.5f));
        buffer.setSample (1, i, swell * 0.9f * (float) x + 0.004f * (random.nextFloat() - 0.5f));
    }
    return buffer;
}

/** Runs `processor` over `seconds` of the signal, repainting every meter once per 40 ms of audio. */
void play (NuvoxAudioProcessor& processor, const std::vector<juce::Component*>& meters, double seconds)
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 441;   // 10 ms
    auto signal = mixLike ((int) (seconds * rate), rate);
    juce::MidiBuffer midi;
    for (int start = 0, block = 0; start + blockSize <= signal.getNumSamples(); start += blockSize, ++block)
    {
        juce::AudioBuffer<float> view (signal.getArrayOfWritePointers(), 2, start, blockSize);
        processor.processBlock (view, midi);
        if (block % 4 == 3)
            for (auto* meter : meters)
                repaint (*meter);
    }
}

TEST (MeterPictures, WhileMasteringAMixLikeSignal)
{
    auto processor = makePreparedProcessor (44100.0, 441);
    setEverythingOn (*processor);
    processor->setParameter (korvane::param::inputGain, 0.4f);                // hot enough for the band limiters to work
    processor->setParameter (korvane::param::bandOutputGain0 + 2, 1.0f);   // one band driven into its clip light

    fftDraw spectrum (processor.get());
    clipDraw clips (processor.get());
    gainReductionDraw reduction (processor.get());
    bandPowerDraw levels (processor.get());
    spectrum.setBounds (234, 356, 530, 75);
    clips.setBounds (300, 63, 412, 10);
    reduction.setBounds (300, 73, 412, 67);
    levels.setBounds (300, 175, 412, 160);
    const std::vector<juce::Component*> meters { &spectrum, &clips, &reduction, &levels };

    for (bool curve : { true, false })
    {
        processor->spectrumStyle.store (curve);
        play (*processor, meters, 1.5);

        const auto background = picture ("backgroundImages", "back2").convertedToFormat (juce::Image::ARGB);
        auto canvas = background.createCopy();
        for (auto* meter : meters)
        {
            pictures::paintAt (canvas, *meter, meter->getPosition());
            EXPECT_GT (maxDifference (canvas.getClippedImage (meter->getBounds()), background.getClippedImage (meter->getBounds())), 20)
                << meter->getBounds().toString();
        }
        pictures::write (canvas, "meter-pictures", curve ? "meters-curve.png" : "meters-history.png");
    }
}
}
