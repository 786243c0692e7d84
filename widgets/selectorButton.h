#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class NuvoxAudioProcessor;

/** The bass panel's four-way mode switch. Each click steps the mode and writes it
    to the host parameter (the processor passes it on to the bass block); a light
    marks the current mode in a column of four positions. */
class selectorButton : public juce::Component
{
public:
    explicit selectorButton (NuvoxAudioProcessor* processor);
    ~selectorButton() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Follows the 85 current parameter values: a mode parameter outside the four
        steps leaves the selection as it is. */
    void UpdateParamsFromFilter (const float* parameters);

    /** The mode parameter's value for each selection (tenths: the block reads it × 10). */
    static constexpr float modeValues[4] { 0.0f, 0.1f, 0.2f, 0.3f };
    /** Where the light is drawn for each selection. */
    static constexpr int lightX = 28;
    static constexpr int lightY[4] { -6, 9, 26, 42 };

    int selection = 0;

private:
    NuvoxAudioProcessor* const processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (selectorButton)
};
