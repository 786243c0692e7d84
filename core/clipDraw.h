#pragma once

#include "core/ParameterTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class NuvoxAudioProcessor;

/** One clip light per band. A clip the processor reports lights its band's
    light for five repaints (the one that saw it and four more), however
    briefly the band clipped. */
class clipDraw : public juce::Component,
                 public juce::Timer
{
public:
    explicit clipDraw (NuvoxAudioProcessor* processor);
    ~clipDraw() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    // Per band: false while the light is held on after a clip, and how many
    // repaints it has been held.
    std::array<bool, korvane::numBands> ready;
    std::array<int, korvane::numBands> holdCount {};

private:
    NuvoxAudioProcessor* const processor;
    const juce::Image clip_off;
    const juce::Image clip_on;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (clipDraw)
};
