#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class NuvoxAudioProcessor;

/** One level bar per band, growing up from y = 161 by 200 pixels per unit of
    the processor's band level, at most 160 pixels, filled with a translucent
    blue gradient. Lets mouse clicks through to the band strip below it. */
class bandPowerDraw : public juce::Component,
                      public juce::Timer
{
public:
    explicit bandPowerDraw (NuvoxAudioProcessor* processor);
    ~bandPowerDraw() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    NuvoxAudioProcessor* const processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (bandPowerDraw)
};
