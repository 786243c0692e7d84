#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class NuvoxAudioProcessor;

/** A text button of the dither panel that steps through the word lengths
    (16, 24 bits) or the dither types (off, triangular, high-pass triangular,
    noise shaping) and shows the choice in orange. Each press writes the new
    choice to the host parameter; the processor passes it on to the dither block. */
class emptyButton : public juce::Component
{
public:
    enum Type
    {
        wordLengthButton = 0,
        ditherTypeButton = 1
    };

    /** Reads the current choice from the processor's parameters. */
    emptyButton (NuvoxAudioProcessor* processor, int buttonType);
    ~emptyButton() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    /** Follows the 85 current parameter values: both choices, whichever button this is. */
    void UpdateParamsFromFilter (const float* parameters);

    /** The value each dither type is written as. */
    static constexpr float typeValues[4] { 0.15f, 0.4f, 0.69f, 0.95f };
    /** The value each word length is written as. */
    static constexpr float bitsValues[2] { 0.5f, 0.95f };

private:
    /** The choices a parameter value stands for; values between the bands keep `current`. */
    static int bitsFor (float value, int current);
    static int typeFor (float value, int current);

    NuvoxAudioProcessor* const processor;
    const int buttonType;
    int bitsState = 0;   // 0: 16 bits, 1: 24 bits
    int typeState = 0;   // 0: off, 1: triangular, 2: high-pass triangular, 3: noise shaping

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (emptyButton)
};
