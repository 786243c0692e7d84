#pragma once

#include "dsp/multibandBlock.h"
#include "widgets/panelDials.h"
#include "widgets/rotaryDial.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class NuvoxAudioProcessor;

/** The three-band compressor's panel: drive dials for the three bands, attack,
    release and mix dials, a gain slider per band, a two-thumb crossover slider,
    the on/off switch and the switch that places the compressor before or after
    the band split. Moving a control writes its host parameter; the processor
    applies it to the compressor. */
class multibandCompUI : public juce::Component,
                        private juce::ChangeListener,
                        private juce::Slider::Listener,
                        public juce::Button::Listener
{
public:
    explicit multibandCompUI (NuvoxAudioProcessor* processor);
    ~multibandCompUI() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    /** Follows the 85 current parameter values: texts rewritten (the shared gain
        label excepted), controls moved silently. */
    void UpdateParamsFromFilter (const float* parameters);

    const std::unique_ptr<juce::Label> lowCrossoverLabel, highCrossoverLabel, gainLabel, mixLabel;
    const std::unique_ptr<rotaryDial> lowDriveDial, midDriveDial, highDriveDial, attackDial, releaseDial, mixDial;
    const std::unique_ptr<juce::Slider> lowGainSlider, midGainSlider, highGainSlider;
    const std::unique_ptr<juce::Slider> crossoverSlider;
    const std::unique_ptr<juce::ImageButton> bypassButton, positionButton;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void sliderValueChanged (juce::Slider* slider) override;

    /** A band's gain slider with its host parameter and block parameter. */
    struct gainRow
    {
        juce::Slider* slider;
        int parameter;
        int blockIndex;
    };
    std::array<gainRow, 3> gainRows() const;

    /** Both crossovers' texts from these values. */
    void showCrossovers (float low, float high);

    NuvoxAudioProcessor* const processor;
    panelDials<multibandBlock> dials;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (multibandCompUI)
};
