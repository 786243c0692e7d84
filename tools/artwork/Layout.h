#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the editor and the block panels put their controls, in window pixels
    (the lower panels' children in their panel's own pixels). The backgrounds draw
    their sockets, slots and captions around these boxes; the preview places the
    control pictures in them. */
namespace layout
{
struct Box
{
    int x, y, w, h;

    juce::Rectangle<float> area() const { return { (float) x, (float) y, (float) w, (float) h }; }
    juce::Point<float> centre() const { return area().getCentre(); }
    Box moved (int dx, int dy) const { return { x + dx, y + dy, w, h }; }
};

constexpr int numBands = 11;
constexpr int bandPitch = 40;
constexpr int upperHeight = 500;

// Band strip, band 0; band i lies bandPitch × i to the right.
constexpr Box intensitySelector { 301, 174, 10, 162 };
constexpr Box intensityHandle { 296, 173, 20, 36 };   // at value 1; travel 132 down
constexpr int intensityTravel = 132;
constexpr Box limiterSwitch { 295, 140, 25, 12 };
constexpr Box outputGainHandle { 299, 69, 13, 24 };   // at value 1; travel 52 down
constexpr int outputGainTravel = 52;
constexpr Box outputGainLabel { 272, 107, 28, 16 };
constexpr Box clipIndicator { 300, 63, 412, 10 };     // the clip lights' component; it clips them
constexpr Box clipLight { 296, 63, 19, 13 };          // band 0's light picture, 4 pixels left of the component
constexpr Box outputWell { 264, 56, 450, 98 };        // the recess round the clip lights, gain handles and limiter switches
constexpr float gainLineX = 305.5f;                    // the editor's output gain line
constexpr Box spectrum { 234, 356, 530, 75 };

constexpr Box inputGainDial { 118, 345, 77, 77 };
constexpr Box outputGainDial { 813, 345, 77, 77 };
constexpr Box masterIntensityDial { 208, 212, 77, 77 };
constexpr Box intensityReadout { 245, 322, 30, 16 };
constexpr Box outputLimiter { 203, 85, 48, 58 };
constexpr Box bandReleaseDial { 773, 98, 39, 39 };
constexpr Box processing { 113, 441, 20, 22 };

constexpr Box outputReset { 715, 104, 31, 17 };
constexpr Box outputStore { 719, 84, 23, 18 };
constexpr Box outputRecall { 719, 124, 23, 18 };
constexpr Box intensityReset { 222, 181, 31, 17 };
constexpr Box intensityStore { 251, 180, 23, 18 };
constexpr Box intensityRecall { 272, 180, 23, 18 };

constexpr Box modulationSwitch { 775, 292, 19, 12 };
constexpr Box modStyle[3] { { 724, 294, 13, 12 }, { 724, 307, 13, 12 }, { 724, 319, 13, 12 } };
constexpr Box modulationDepthDial { 739, 290, 39, 39 };
constexpr Box rightDelaySwitch { 720, 193, 37, 11 };
constexpr Box stereoSynthSwitch { 720, 223, 37, 11 };
constexpr Box stereoPicture { 749, 202, 32, 21 };
constexpr Box synthAngleDial { 722, 234, 39, 39 };
constexpr Box synthMixDial { 762, 234, 39, 39 };

constexpr Box letterKeys[8] { { 164, 166, 37, 19 }, { 155, 190, 37, 19 }, { 150, 213, 37, 19 }, { 148, 236, 37, 19 },
                              { 147, 257, 37, 19 }, { 150, 279, 37, 19 }, { 155, 302, 37, 19 }, { 166, 326, 37, 19 } };
constexpr Box numberKeys[8] { { 809, 167, 37, 19 }, { 818, 190, 37, 19 }, { 824, 213, 37, 19 }, { 826, 235, 37, 19 },
                              { 826, 257, 37, 19 }, { 823, 279, 37, 19 }, { 817, 302, 37, 19 }, { 808, 325, 37, 19 } };
constexpr Box morphLabels[2] { { 294, 157, 24, 14 }, { 693, 157, 24, 14 } };
constexpr Box curveStyle { 233, 343, 19, 12 };
constexpr Box historyStyle { 280, 343, 19, 12 };

constexpr Box themeSliders[3] { { 594, 442, 104, 16 }, { 698, 442, 104, 16 }, { 802, 442, 104, 16 } };
constexpr Box themeReset { 565, 445, 31, 17 };
constexpr Box compressorMode { 140, 460, 94, 40 };

// Lower half: panel origins in window pixels.
constexpr Box compressorPanel { 0, 500, 1010, 187 };
constexpr Box gatePanel { 70, 692, 430, 74 };
constexpr Box limiterPanel { 70, 770, 430, 74 };
constexpr Box ditherPanel { 505, 770, 430, 74 };
constexpr Box bassPanel { 505, 692, 430, 74 };

// Single-band compressor, in its panel.
namespace single
{
    constexpr Box attackLabel { 150, 34, 40, 16 }, releaseLabel { 500, 34, 40, 16 }, ratioLabel { 238, 138, 40, 16 };
    constexpr Box thresholdLabel { 592, 134, 40, 16 }, outputLabel { 662, 134, 40, 16 }, mixLabel { 820, 128, 40, 16 };
    constexpr Box attackDial { 130, 54, 77, 77 }, releaseDial { 482, 54, 77, 77 }, ratioDial { 302, 54, 77, 77 };
    constexpr Box thresholdSlider { 594, 20, 22, 110 }, outputSlider { 664, 20, 22, 110 };
    constexpr Box mixDial { 790, 28, 100, 100 };
}

// Three-band compressor, in its panel.
namespace multi
{
    constexpr Box lowCrossoverLabel { 202, 24, 38, 14 }, highCrossoverLabel { 438, 24, 38, 14 };
    constexpr Box gainLabel { 608, 38, 38, 14 }, mixLabel { 822, 128, 38, 14 };
    constexpr Box driveDials[3] { { 122, 82, 77, 77 }, { 210, 82, 77, 77 }, { 298, 82, 77, 77 } };
    constexpr Box attackDial { 396, 77, 77, 77 }, releaseDial { 486, 77, 77, 77 };
    constexpr Box mixDial { 793, 30, 100, 100 };
    constexpr Box gainSliders[3] { { 604, 58, 112, 18 }, { 604, 84, 112, 18 }, { 604, 110, 112, 18 } };
    constexpr Box crossoverSlider { 158, 38, 364, 34 };
    constexpr Box bypassButton { 528, 30, 60, 60 };
    constexpr Box positionButton { 722, 34, 47, 120 };
}

namespace gate
{
    constexpr Box labels[3] { { 50, 53, 40, 16 }, { 126, 53, 40, 16 }, { 203, 53, 40, 16 } };
    constexpr Box dials[3] { { 72, -2, 70, 70 }, { 150, -2, 70, 70 }, { 230, -2, 70, 70 } };
}

constexpr Box panelSwitch { 23, 2, 44, 24 };

namespace limiter
{
    // threshold, release, attack, output
    constexpr Box labels[4] { { 25, 36, 40, 16 }, { 128, 8, 40, 16 }, { 271, 8, 40, 16 }, { 371, 36, 40, 16 } };
    constexpr Box dials[4] { { 86, 16, 50, 50 }, { 156, 16, 50, 50 }, { 232, 16, 50, 50 }, { 311, 16, 50, 50 } };
    constexpr Box knee { 368, 0, 55, 38 };
}

namespace dither
{
    constexpr Box offsetLabel { 23, 37, 40, 16 }, offsetDial { 65, 8, 60, 60 };
    constexpr Box wordLength { 235, 36, 60, 16 }, type { 318, 36, 60, 16 };
}

namespace bass
{
    constexpr Box amountDial { 176, 0, 75, 75 }, modeSelector { 68, 0, 65, 74 };
    constexpr int ledX = 28;                      // where the selector draws its light
    constexpr int ledY[4] { -6, 9, 26, 42 };
}

} // namespace layout
