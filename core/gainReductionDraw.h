#pragma once

#include "core/ParameterTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class NuvoxAudioProcessor;

/** One bar per band limiter hanging from the top edge: its length in pixels
    follows the gain reduction in percent (a gain of 0.5 draws 50 pixels) through
    a damped spring, and stops at 72 pixels. Lets mouse clicks through. */
class gainReductionDraw : public juce::Component,
                          public juce::Timer
{
public:
    explicit gainReductionDraw (NuvoxAudioProcessor* processor);
    ~gainReductionDraw() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    static constexpr double maxLength = 72.0;

    // Per band: the bar's length in pixels and its velocity.
    std::array<double, korvane::numBands> barPos {};
    std::array<double, korvane::numBands> barVel {};

private:
    NuvoxAudioProcessor* const processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (gainReductionDraw)
};
