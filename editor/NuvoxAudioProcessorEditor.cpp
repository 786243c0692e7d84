/*
 * Builds the plugin's main editor from the processor's stored state, in a fixed order. The themed
 * picture set comes first, because dials, switches and program buttons are built from it. The
 * stored theme is applied after them, recolouring those same pictures in place. The helpers
 * makeLabel, makeDial, makeSwitch and makePushButton each add a child, and all but makeLabel
 * register the editor as a change listener. paint draws the backgrounds, the stereo picture and
 * one output-gain bar per band. buttonClicked swaps the single-band and multiband compressor
 * panels that share the lower area.
 */
#include "editor/NuvoxAudioProcessorEditor.h"


#include "backgroundImages.h"
#include "editorImages.h"
#include "panelImages.h"

namespace
{
    using namespace korvane;

    // The letters form an arc left of the band strip, the numbers a mirrored arc right of it.
    constexpr juce::Point<int> letterPositions[numInternalLetters] {
        { 164, 166 }, { 155, 190 }, { 150, 213 }, { 148, 236 }, { 147, 257 }, { 150, 279 }, { 155, 302 }, { 166, 326 }
    };
    // Each y matches its letter's y within a pixel or two, and each x runs opposite to the
    // letters' curve around the band strip.
    constexpr juce::Point<int> numberPositions[numInternalNumbers] {
        { 809, 167 }, { 818, 190 }, { 824, 213 }, { 826, 235 }, { 826, 257 }, { 823, 279 }, { 817, 302 }, { 808, 325 }
    };
    constexpr int programButtonWidth = 37, programButtonHeight = 19;

    // The label offsets are relative to the dial; a negative offset places the label left of or
    // above the dial.
    constexpr int smallDialSize = 39, smallDialLabelX = -2, smallDialLabelY = -23;
    constexpr int largeDialSize = 77, largeDialLabelX = 17, largeDialLabelY = -41;

    juce::Font smallDialFont() { return juce::Font ("Arial", 9.0f, juce::Font::plain); }
}

// filter is a reference to the owning processor, which must outlive this editor.
NuvoxAudioProcessorEditor::NuvoxAudioProcessorEditor (NuvoxAudioProcessor* owner)
    : juce::AudioProcessorEditor (owner),
      filter (*owner)
{
    // Both arguments are true, so this component and its children take mouse clicks.
    setInterceptsMouseClicks (true, true);

    // The build order matters: the themed set comes first, because the dial and switch builders
    // read themedImages. The program buttons exist before selectStoredInternalProgram runs.
    buildThemedSet();
    buildBandStrip();
    buildDials();
    buildHandleMemories();
    buildModulationAndStereo();
    buildInternalProgramButtons();
    selectStoredInternalProgram();
    buildMorphTargets();
    buildDisplays();

    // The editor opens at the size stored in the processor.
    setSize (filter.uiWidth.load(), filter.uiHeight.load());
    // The editor starts listening only after its controls exist, and the destructor removes it
    // again so the processor never notifies a destroyed editor.
    filter.addChangeListener (this);

    // The theme controls come after every control that shows themed pictures; their stored theme
    // recolours the whole set once they are built.
    buildThemeControls();
    buildLowerHalf();

    // Every memory slot starts at the midpoint, 0.5.
    intensityMemory.fill (0.5f);
    outputGainMemory.fill (0.5f);
}

NuvoxAudioProcessorEditor::~NuvoxAudioProcessorEditor()
{
    filter.removeChangeListener (this);
}

//==============================================================================
void NuvoxAudioProcessorEditor::buildThemedSet()
{
    // Each themed picture is a copy made from the source with the same index. recolourThemedSet
    // later depends on this index pairing.
    for (int k = 0; k < themed::numImages; ++k)
    {
        sourceImages[(size_t) k] = themed::loadSource (k);
        themedImages[(size_t) k] = themed::makeThemedCopy (sourceImages[(size_t) k], k);
    }
}

// The caller owns the returned label and sets its bounds; the label is already a visible child.
std::unique_ptr<juce::Label> NuvoxAudioProcessorEditor::makeLabel (const juce::String& name, const juce::String& text)
{
    auto label = std::make_unique<juce::Label> (name, text);
    label->setEditable (false, false, false);
    label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    addAndMakeVisible (*label);
    return label;
}

// themedStrip indexes themedImages; labelMode is passed through to rotaryDial unchanged. The dial
// starts at the processor's current value for the given parameter, and defaultValue is set on its
// slider.
std::unique_ptr<rotaryDial> NuvoxAudioProcessorEditor::makeDial (int themedStrip, int size, int labelX, int labelY, int labelMode,
                                                                 int parameter, double defaultValue, juce::Rectangle<int> bounds)
{
    auto dial = std::make_unique<rotaryDial> (themedImages[(size_t) themedStrip], size, labelX, labelY, labelMode);
    addAndMakeVisible (*dial);
    dial->setDialValue (filter.getParameter (parameter));
    // A new dial already holds 0.5, which setDialValue leaves unlabelled.
    dial->updateLabel();
    dial->slider->setDefaultValue (defaultValue);
    dial->setBounds (bounds);
    dial->addChangeListener (this);
    return dial;
}

// isLit only sets the starting state; this helper keeps no link between the switch and any
// parameter.
std::unique_ptr<imageButton> NuvoxAudioProcessorEditor::makeSwitch (juce::Image lit, juce::Image dark, bool isLit,
                                                                    juce::Rectangle<int> bounds)
{
    auto button = std::make_unique<imageButton>();
    addAndMakeVisible (*button);
    button->onImage = lit;
    button->offImage = dark;
    button->isOn = isLit;
    button->setBounds (bounds);
    button->addChangeListener (this);
    return button;
}

std::unique_ptr<imageToggleButton> NuvoxAudioProcessorEditor::makePushButton (juce::Image normal, juce::Image over,
                                                                              juce::Rectangle<int> bounds)
{
    auto button = std::make_unique<imageToggleButton> (normal, over);
    addAndMakeVisible (*button);
    button->setBounds (bounds);
    button->addChangeListener (this);
    return button;
}

//==============================================================================
void NuvoxAudioProcessorEditor::buildDials()
{
    // The text starts as "50", matching the intensity memories' starting value of 0.5.
    intensityLabel = makeLabel ("mix", "50");
    intensityLabel->setFont (juce::Font (11.8f));
    intensityLabel->setJustificationType (juce::Justification::centred);
    intensityLabel->setColour (juce::Label::textColourId, juce::Colour (0xa986bef0));
    intensityLabel->setBounds (245, 322, 30, 16);

    // Both gain dials default to 0.25 and master intensity defaults to 1.0; label modes 8 and 5 go
    // to rotaryDial unchanged.
    inputGainDial = makeDial (themed::largeDial, largeDialSize, largeDialLabelX, largeDialLabelY, 8,
                              param::inputGain, 0.25, { 118, 345, largeDialSize, largeDialSize });
    outputGainDial = makeDial (themed::largeDial, largeDialSize, largeDialLabelX, largeDialLabelY, 8,
                               param::outputGain, 0.25, { 813, 345, largeDialSize, largeDialSize });
    masterIntensityDial = makeDial (themed::largeDial, largeDialSize, largeDialLabelX, largeDialLabelY, 5,
                                    param::masterIntensity, 1.0, { 208, 212, largeDialSize, largeDialSize });

    // The limiter switch is lit whenever the parameter is non-zero.
    outputLimiterButton = makeSwitch (themedImages[themed::outputLimiterOn], themedImages[themed::outputLimiterOff],
                                      filter.getParameter (param::outputLimiterOn) != 0.0f, { 203, 85, 48, 58 });

    bandReleaseDial = makeDial (themed::smallDial, smallDialSize, smallDialLabelX, smallDialLabelY, 7,
                                param::bandLimiterRelease, 0.5, { 773, 98, smallDialSize, smallDialSize });
    bandReleaseDial->label->setFont (smallDialFont());

    processingButton = makeSwitch (embeddedPicture (editorImages::master_on_png, editorImages::master_on_pngSize),
                                   embeddedPicture (editorImages::master_off_png, editorImages::master_off_pngSize),
                                   filter.processingEnabled.load(), { 113, 441, 20, 22 });
}

// The six memory buttons share three picture pairs, one pair each for reset, store and recall.
void NuvoxAudioProcessorEditor::buildHandleMemories()
{
    const auto reset = embeddedPicture (editorImages::reset_png, editorImages::reset_pngSize);
    const auto resetOver = embeddedPicture (editorImages::reset_over_png, editorImages::reset_over_pngSize);
    const auto store = embeddedPicture (editorImages::mplus_png, editorImages::mplus_pngSize);
    const auto storeOver = embeddedPicture (editorImages::mplus_over_png, editorImages::mplus_over_pngSize);
    const auto recall = embeddedPicture (editorImages::mr_png, editorImages::mr_pngSize);
    const auto recallOver = embeddedPicture (editorImages::mr_over_png, editorImages::mr_over_pngSize);

    outputResetButton = makePushButton (reset, resetOver, { 715, 104, 31, 17 });
    outputStoreButton = makePushButton (store, storeOver, { 719, 84, 23, 18 });
    outputRecallButton = makePushButton (recall, recallOver, { 719, 124, 23, 18 });
    intensityResetButton = makePushButton (reset, resetOver, { 222, 181, 31, 17 });
    intensityStoreButton = makePushButton (store, storeOver, { 251, 180, 23, 18 });
    intensityRecallButton = makePushButton (recall, recallOver, { 272, 180, 23, 18 });
}

void NuvoxAudioProcessorEditor::buildModulationAndStereo()
{
    const auto switchOn = embeddedPicture (editorImages::at_on_png, editorImages::at_on_pngSize);
    const auto switchOff = embeddedPicture (editorImages::at_off_png, editorImages::at_off_pngSize);
    modulationButton = makeSwitch (switchOn, switchOff, filter.getParameter (param::modulationOn) != 0.0f, { 775, 292, 19, 12 });

    // Only an exact style of 0, 0.5 or 1 lights one of the three switches; a stored 0.25, for
    // example, leaves all three dark.
    const float style = filter.getParameter (param::modulationStyle);
    modStyleButtons[0] = makeSwitch (embeddedPicture (editorImages::a_on_png, editorImages::a_on_pngSize),
                                     embeddedPicture (editorImages::a_off_png, editorImages::a_off_pngSize),
                                     style == 0.0f, { 724, 294, 13, 12 });
    modStyleButtons[1] = makeSwitch (embeddedPicture (editorImages::b_on_png, editorImages::b_on_pngSize),
                                     embeddedPicture (editorImages::b_off_png, editorImages::b_off_pngSize),
                                     style == 0.5f, { 724, 307, 13, 12 });
    modStyleButtons[2] = makeSwitch (embeddedPicture (editorImages::c_on_png, editorImages::c_on_pngSize),
                                     embeddedPicture (editorImages::c_off_png, editorImages::c_off_pngSize),
                                     style == 1.0f, { 724, 319, 13, 12 });

    modulationDepthDial = makeDial (themed::smallDial, smallDialSize, smallDialLabelX, smallDialLabelY, 9,
                                    param::modulationDepth, 0.25, { 739, 290, smallDialSize, smallDialSize });
    modulationDepthDial->label->setFont (smallDialFont());

    rightDelayButton = makeSwitch (embeddedPicture (editorImages::mts1_on_png, editorImages::mts1_on_pngSize),
                                   embeddedPicture (editorImages::mts1_off_png, editorImages::mts1_off_pngSize),
                                   filter.getParameter (param::rightDelayOn) != 0.0f, { 720, 193, 37, 11 });
    stereoSynthButton = makeSwitch (embeddedPicture (editorImages::mts2_on_png, editorImages::mts2_on_pngSize),
                                    embeddedPicture (editorImages::mts2_off_png, editorImages::mts2_off_pngSize),
                                    filter.getParameter (param::stereoSynthOn) != 0.0f, { 720, 223, 37, 11 });

    synthAngleDial = makeDial (themed::smallDial, smallDialSize, smallDialLabelX, smallDialLabelY, 10,
                               param::stereoSynthAngle, 0.5, { 722, 234, smallDialSize, smallDialSize });
    synthAngleDial->label->setFont (smallDialFont());
    // (double) 0.1f widens the float's value, which is close to but not exactly 0.1.
    synthMixDial = makeDial (themed::smallDial, smallDialSize, smallDialLabelX, smallDialLabelY, 5,
                             param::stereoSynthMix, (double) 0.1f, { 762, 234, smallDialSize, smallDialSize });
    synthMixDial->label->setFont (smallDialFont());
}

// All program buttons start unlit; the constructor calls selectStoredInternalProgram straight
// after this.
void NuvoxAudioProcessorEditor::buildInternalProgramButtons()
{
    for (int k = 0; k < numInternalLetters; ++k)
        letterButtons[(size_t) k] = makeSwitch (themedImages[(size_t) themed::letterOn (k)], themedImages[(size_t) themed::letterOff (k)], false,
                                                { letterPositions[k].x, letterPositions[k].y, programButtonWidth, programButtonHeight });
    for (int k = 0; k < numInternalNumbers; ++k)
        numberButtons[(size_t) k] = makeSwitch (themedImages[(size_t) themed::numberOn (k)], themedImages[(size_t) themed::numberOff (k)], false,
                                                { numberPositions[k].x, numberPositions[k].y, programButtonWidth, programButtonHeight });
}

void NuvoxAudioProcessorEditor::buildDisplays()
{
    const auto styleOn = embeddedPicture (editorImages::at_on_png, editorImages::at_on_pngSize);
    const auto styleOff = embeddedPicture (editorImages::at_off_png, editorImages::at_off_pngSize);
    // The curve and history switches share the same pictures and start in opposite states, both
    // set from spectrumStyle.
    const bool curve = filter.spectrumStyle.load();
    curveStyleButton = makeSwitch (styleOn, styleOff, curve, { 233, 343, 19, 12 });
    historyStyleButton = makeSwitch (styleOn, styleOff, ! curve, { 280, 343, 19, 12 });

    spectrumDisplay = std::make_unique<fftDraw> (&filter);
    spectrumDisplay->setBounds (234, 356, 530, 75);
    addAndMakeVisible (*spectrumDisplay);

    clipIndicator = std::make_unique<clipDraw> (&filter);
    clipIndicator->setBounds (300, 63, 412, 10);
    addAndMakeVisible (*clipIndicator);

    gainReductionMeter = std::make_unique<gainReductionDraw> (&filter);
    gainReductionMeter->setBounds (300, 73, 412, 67);
    addAndMakeVisible (*gainReductionMeter);
    // Sending the meter to the back puts it behind every child added so far in the z-order.
    gainReductionMeter->toBack();

    // Lies over the band strip; it lets the clicks through to the handles.
    bandPowerDisplay = std::make_unique<bandPowerDraw> (&filter);
    bandPowerDisplay->setBounds (300, 175, 412, 160);
    addAndMakeVisible (*bandPowerDisplay);
}

// The single-band compressor and multiband panels share the area from y 500. The multiband panel
// is added hidden, which matches the toggle starting off and singleBandVisible starting true.
void NuvoxAudioProcessorEditor::buildLowerHalf()
{
    bottomBackground = embeddedPicture (backgroundImages::botback_png, backgroundImages::botback_pngSize);
    singleBandBackground = embeddedPicture (backgroundImages::singlebandback_png, backgroundImages::singlebandback_pngSize);

    compressorPanel = std::make_unique<compressorComp> (&filter);
    compressorPanel->setBounds (0, 500, 1010, 187);
    addAndMakeVisible (*compressorPanel);

    gatePanel = std::make_unique<gateBlockUI> (&filter);
    gatePanel->setBounds (70, 692, 430, 74);
    addAndMakeVisible (*gatePanel);

    limiterPanel = std::make_unique<limiterBlockUI> (&filter);
    limiterPanel->setBounds (70, 770, 430, 74);
    addAndMakeVisible (*limiterPanel);

    ditherPanel = std::make_unique<ditherBlockUI> (&filter);
    ditherPanel->setBounds (505, 770, 430, 74);
    addAndMakeVisible (*ditherPanel);

    const auto single = embeddedPicture (panelImages::compselect_single_png, panelImages::compselect_single_pngSize);
    const auto multi = embeddedPicture (panelImages::compselect_multi_png, panelImages::compselect_multi_pngSize);
    const juce::Colour clear (0x00000000);
    compressorModeButton = std::make_unique<juce::ImageButton> ("new button");
    addAndMakeVisible (*compressorModeButton);
    compressorModeButton->addListener (this);
    // The multi picture is the down image, so it shows while the button is pressed or toggled on;
    // otherwise the single picture shows.
    compressorModeButton->setImages (false, true, true, single, 1.0f, clear, single, 1.0f, clear, multi, 1.0f, clear, 0.0f);
    compressorModeButton->setClickingTogglesState (true);
    compressorModeButton->setToggleState (false, juce::dontSendNotification);
    singleBandVisible = true;
    compressorPanel->setVisible (true);
    compressorModeButton->setBounds (140, 460, 94, 40);

    multibandPanel = std::make_unique<multibandCompUI> (&filter);
    multibandPanel->setBounds (0, 500, 1010, 185);
    addChildComponent (*multibandPanel);

    bassPanel = std::make_unique<basshouseBlockUI> (&filter);
    bassPanel->setBounds (505, 692, 430, 74);
    addAndMakeVisible (*bassPanel);
}

//==============================================================================
void NuvoxAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Later draws cover earlier ones: the themed background, then the lower background, then the
    // single-band overlay when that panel is shown.
    g.drawImageAt (themedImages[themed::background], 0, 0);
    g.drawImageAt (bottomBackground, 0, 500);
    if (singleBandVisible)
        g.drawImageAt (singleBandBackground, 0, 500);

    // The stereo picture follows the right-delay switch's current state on each repaint.
    g.drawImageAt (themedImages[rightDelayButton->isOn ? themed::stereoOn : themed::stereoOff], 749, 202);

    // Each band's output gain as a bar from its handle down to the limiter switch.
    g.setColour (juce::Colours::aquamarine.withAlpha (0.5f));
    for (int band = 0; band < numBands; ++band)
    {
        // x = 305.5 + 40 × band places the bars 40 pixels apart. A value of 1 starts the bar at y
        // 84 and a value of 0 at y 135, both ending at 141. Example: band 2 with v = 0.5 draws
        // from y 109.5 to y 141 at x 385.5.
        const float v = handleValue (*outputGainHandles[(size_t) band]);
        const float x = 305.5f + 40.0f * (float) band;
        g.drawLine (x, 84.0f + 51.0f * (1.0f - v), x, 141.0f, 4.0f);
    }
}

// Every position is fixed, so resizing only repaints.
void NuvoxAudioProcessorEditor::resized()
{
    repaint();
}

// The toggle state decides which panel shows: on shows the multiband panel and off shows the
// single-band one. singleBandVisible follows, so paint adds or drops the single-band background.
void NuvoxAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button != compressorModeButton.get())
        return;

    const bool showMultiband = compressorModeButton->getToggleState();
    compressorPanel->setVisible (! showMultiband);
    multibandPanel->setVisible (showMultiband);
    singleBandVisible = ! showMultiband;
    // Only the single-band panel's background comes and goes.
    repaint (0, 500, 1010, 187);
}

// JUCE's ImageCache reuses the image for data it has already loaded, so pictures requested more
// than once, such as the reset picture, are decoded only once.
juce::Image NuvoxAudioProcessorEditor::embeddedPicture (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
