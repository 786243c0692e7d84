#pragma once

#include "core/SpectrumFeed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class NuvoxAudioProcessor;

/** The input spectrum, drawn from the processor's latest transform in one of
    two styles the processor's `spectrumStyle` chooses:

    - curve: 256 columns on a logarithmic frequency axis, each a smoothed level
      (a damped spring that rises fast, faster toward the high columns, and falls
      slowly) drawn as a line, a vertical bar whose colour turns red when loud,
      and a raised-cosine curve through every 21st column;
    - history: the last 23 spectra as rows of translucent cells, scrolling up by
      one row at every repaint.

    Each style keeps its state while the other is shown. The frequency axis
    follows the rate the processor runs at. */
class fftDraw : public juce::Component,
                public juce::Timer
{
public:
    explicit fftDraw (NuvoxAudioProcessor* processor);
    ~fftDraw() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    /** Strokes a path from points[0] through each pair of neighbours, stepping
        t = step, 2 step, ... up to 1 between them: linear in x, raised-cosine
        eased in y. Curved joints, rounded ends. */
    static void DrawCosinesPath (juce::Graphics& g, const juce::Point<float>* points, int count, double step,
                                 juce::Colour colour, double thickness);

    /** √s by halving the float's exponent in its bit pattern: exact at powers of
        four, otherwise up to 6.1 % above the true root. */
    static float approximateRoot (float s);

    /** The magnitude of `bin` (0..255) of a transform packed as the real FFT packs it. */
    static float binMagnitude (const korvane::spectrumData& spectrum, int bin);

    /** The width of a transform bin in Hz as the curve's axis uses it: half the
        rate over 256 bins, both in whole hertz (86 at 44100 Hz). */
    static float binWidth (double sampleRate);

    static constexpr int numBins = 256;
    static constexpr int historyRows = 23;

    /** One row of the history: a cell value per bin. */
    struct Cells
    {
        float values[numBins];
    };

    // The smoothed level of each column of the curve and its velocity.
    std::array<double, numBins> curvePos {};
    std::array<double, numBins> curveVel {};
    // The history, oldest row first.
    juce::Array<Cells> history;

private:
    void paintCurve (juce::Graphics& g);
    void paintHistory (juce::Graphics& g);

    NuvoxAudioProcessor* const processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (fftDraw)
};
