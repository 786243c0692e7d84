#pragma once

#include "core/InternalPrograms.h"
#include "core/NuvoxAudioProcessor.h"
#include "core/bandPowerDraw.h"
#include "core/clipDraw.h"
#include "core/fftDraw.h"
#include "core/gainReductionDraw.h"
#include "editor/ImagePalette.h"
#include "editor/ThemedImages.h"
#include "widgets/basshouseBlockUI.h"
#include "widgets/compressorComp.h"
#include "widgets/ditherBlockUI.h"
#include "widgets/gateBlockUI.h"
#include "widgets/imageButton.h"
#include "widgets/imageToggleButton.h"
#include "widgets/korvaneLookAndFeel.h"
#include "widgets/limiterBlockUI.h"
#include "widgets/morphSelector.h"
#include "widgets/multibandCompUI.h"
#include "widgets/rotaryDial.h"
#include "widgets/sliderSelector.h"
#include "widgets/sliderVertical.h"

#include <array>
#include <memory>

/** The plug-in window: a fixed layout of pictures, 1010 × 850 pixels by default.

    The upper 500 pixels hold the band editor: eleven band strips (an intensity
    handle over a click strip, a limiter switch, an output gain handle and its
    decibel readout), the large and small dials, the switches, the memories of
    the two handle rows, the 16 internal program buttons with the two morph
    targets, the four displays and the colour theme controls. The lower 350 hold
    the panels of the finishing blocks, with the single-band and the three-band
    compressor panel sharing one place.

    The editor is a view: a control the user moves writes its parameter (through
    the host, which records it), and the processor applies every parameter to
    the sound. Each change message of the processor (automation, a program
    change, a restored state) moves the controls that differ. Besides the
    parameters it sets only the processor's editor settings: processing on or
    off, the spectrum style and the colour theme.

    Controls are public so that their owner's behaviour can be driven and
    checked without a window. */
class NuvoxAudioProcessorEditor : public juce::AudioProcessorEditor,
                                  public juce::ChangeListener,
                                  public juce::Button::Listener,
                                  public juce::Slider::Listener
{
public:
    explicit NuvoxAudioProcessorEditor (NuvoxAudioProcessor* owner);
    ~NuvoxAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    /** The layout is fixed: a resize only repaints. */
    void resized() override;

    /** A control reports a user action, or (any other source) the processor changed. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    /** The colour theme sliders. */
    void sliderValueChanged (juce::Slider* slider) override;
    /** The compressor mode button. */
    void buttonClicked (juce::Button* button) override;

    /** Moves every control to the processor's current parameter values; controls
        already in place are left alone and not repainted. */
    void updateParametersFromFilter();

    /** Moves every control to the copied values p. Writes nothing to the host:
        the selection shown is the one p holds, even if a parameter has moved
        since the copy. */
    void showParameters (const std::array<float, korvane::numParameters>& p);

    /** Selects internal program letter (0..7 = A..H) and number (0..7 = 1..8)
        for the band curves: writes the selection parameters that do not already
        select it. Either index outside 0..7: nothing happens. */
    void setInternalProgram (int letter, int number);

    /** Writes "A1" … "H8" for (letter, number) into the active morph target's
        label, leaving out a part whose index is outside 0..7. */
    void setCurrentMorphTargetLabel (int letter, int number);

    /** Recolours `target` from `source` (which is only read) with a hue shift,
        a darkness and a saturation factor: an ARGB target darkens after the hue
        and saturation change, by 1 / (1 + 4 × darkness); an RGB target darkens
        before them, by 1 / (1 + 16 × darkness). Other formats are left alone. */
    void setImageHue (juce::Image& target, float hue, juce::Image& source, float darkness, float saturation);

    //==============================================================================
    static constexpr int numBands = korvane::numBands;

    /** Where a handle stands for value v, and the value its position stands for. */
    static int handleY (const sliderVertical& handle, float value);
    /** An embedded picture, through the image cache. */
    static juce::Image embeddedPicture (const char* data, int size);

    static float handleValue (const sliderVertical& handle);

private:
    // Shared by every editor while one is open: maps "Arial" to an installed face.
    juce::SharedResourcePointer<korvaneLookAndFeel> lookAndFeel;
    NuvoxAudioProcessor& filter;

public:
    // The themed set: unaltered sources and the recoloured copies in use.
    std::array<juce::Image, korvane::themed::numImages> sourceImages;
    std::array<juce::Image, korvane::themed::numImages> themedImages;

    // Band strip.
    std::array<std::unique_ptr<sliderSelector>, numBands> intensitySelectors;
    std::array<std::unique_ptr<sliderVertical>, numBands> intensityHandles;
    std::array<std::unique_ptr<imageButton>, numBands> limiterButtons;
    std::array<std::unique_ptr<sliderVertical>, numBands> outputGainHandles;
    std::array<std::unique_ptr<juce::Label>, numBands> outputGainLabels;

    // Dials and their neighbours.
    std::unique_ptr<juce::Label> intensityLabel;
    std::unique_ptr<rotaryDial> inputGainDial, outputGainDial, masterIntensityDial;
    std::unique_ptr<imageButton> outputLimiterButton;
    std::unique_ptr<rotaryDial> bandReleaseDial;
    std::unique_ptr<imageButton> processingButton;

    // Memories of the two handle rows.
    std::unique_ptr<imageToggleButton> outputResetButton, outputStoreButton, outputRecallButton;
    std::unique_ptr<imageToggleButton> intensityResetButton, intensityStoreButton, intensityRecallButton;
    std::array<float, numBands> intensityMemory {};
    std::array<float, numBands> outputGainMemory {};

    // Modulation and stereo.
    std::unique_ptr<imageButton> modulationButton;
    std::array<std::unique_ptr<imageButton>, 3> modStyleButtons;
    std::unique_ptr<rotaryDial> modulationDepthDial;
    std::unique_ptr<imageButton> rightDelayButton, stereoSynthButton;
    std::unique_ptr<rotaryDial> synthAngleDial, synthMixDial;

    // Internal programs and morph targets.
    std::array<std::unique_ptr<imageButton>, korvane::numInternalLetters> letterButtons;
    std::array<std::unique_ptr<imageButton>, korvane::numInternalNumbers> numberButtons;
    std::array<std::unique_ptr<juce::Label>, 2> morphTargetLabels;
    std::array<std::unique_ptr<morphSelector>, 2> morphSelectors;
    int activeMorphTarget = 0;

    // Displays.
    std::unique_ptr<imageButton> curveStyleButton, historyStyleButton;
    std::unique_ptr<fftDraw> spectrumDisplay;
    std::unique_ptr<clipDraw> clipIndicator;
    std::unique_ptr<gainReductionDraw> gainReductionMeter;
    std::unique_ptr<bandPowerDraw> bandPowerDisplay;

    // Colour theme.
    std::unique_ptr<juce::Slider> hueSlider, saturationSlider, brightnessSlider;
    std::unique_ptr<juce::Label> hueLabel, saturationLabel, brightnessLabel;
    std::unique_ptr<imageToggleButton> themeResetButton;

    // Lower half.
    juce::Image bottomBackground, singleBandBackground;
    std::unique_ptr<compressorComp> compressorPanel;
    std::unique_ptr<gateBlockUI> gatePanel;
    std::unique_ptr<limiterBlockUI> limiterPanel;
    std::unique_ptr<ditherBlockUI> ditherPanel;
    std::unique_ptr<juce::ImageButton> compressorModeButton;
    std::unique_ptr<multibandCompUI> multibandPanel;
    std::unique_ptr<basshouseBlockUI> bassPanel;
    bool singleBandVisible = true;

private:
    // Construction, in the order the children stack.
    void buildThemedSet();
    void buildBandStrip();
    void buildDials();
    void buildHandleMemories();
    void buildModulationAndStereo();
    void buildInternalProgramButtons();
    void selectStoredInternalProgram();
    void buildMorphTargets();
    void buildDisplays();
    void buildThemeControls();
    void buildLowerHalf();

    std::unique_ptr<rotaryDial> makeDial (int themedStrip, int size, int labelX, int labelY, int labelMode,
                                          int parameter, double defaultValue, juce::Rectangle<int> bounds);
    std::unique_ptr<imageButton> makeSwitch (juce::Image lit, juce::Image dark, bool isLit, juce::Rectangle<int> bounds);
    std::unique_ptr<imageToggleButton> makePushButton (juce::Image normal, juce::Image over, juce::Rectangle<int> bounds);
    std::unique_ptr<juce::Label> makeLabel (const juce::String& name, const juce::String& text);

    // User actions (the dispatch of changeListenerCallback).
    bool dispatchBandStrip (juce::ChangeBroadcaster* source);
    bool dispatchControls (juce::ChangeBroadcaster* source);
    bool dispatchProgramButtons (juce::ChangeBroadcaster* source);
    void intensityHandleMoved (int band);
    void outputGainHandleMoved (int band);
    void resetOutputGains();
    void recallOutputGains();
    void resetIntensities();
    void recallIntensities();
    void selectModulationStyle (int style);
    void selectSpectrumStyle (bool curve);
    void letterPressed (int letter);
    void numberPressed (int number);
    void activateMorphTarget (int target, bool writeSelection);

    // Moving controls.
    void showIntensity (int band, float value);
    void showOutputGain (int band, float value);
    void repaintGainLine (int band);
    void repaintStereoPicture();
    static void setSwitch (imageButton& button, bool lit);
    static void setDialIfDifferent (rotaryDial& dial, float value);
    void showProgramButtons (int litLetter, int litNumber);
    void showInternalProgram (int letter, int number);

    // Colour theme.
    void recolourThemedSet (const korvane::themeColours& theme);
    void resetTheme();

    korvane::paletteCache palettes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NuvoxAudioProcessorEditor)
};
