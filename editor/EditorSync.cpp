// Keeping the controls and the parameters in step: user actions write the
// parameters, and every change message of the processor moves the controls
// that differ.

#include "editor/NuvoxAudioProcessorEditor.h"

#include "core/InternalPrograms.h"
#include "editor/ValueText.h"

namespace
{
    using namespace korvane;

    // A lit switch writes 1 and an unlit one writes 0; showParameters treats any nonzero value as
    // on.
    float switchValue (const imageButton& button) { return button.isOn ? 1.0f : 0.0f; }
    float dialValue (const rotaryDial& dial) { return (float) dial.slider->getValue(); }

    // Refresh intervals of the spectrum display in its two styles, in milliseconds.
    constexpr int curveInterval = 44, historyInterval = 50;
}

// Each dispatcher returns true once the source is one of its controls, and the || chain stops at
// the first one that does. A broadcaster that none of them owns is taken for the processor, whose
// change message makes every control reread the parameters.
void NuvoxAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (dispatchBandStrip (source) || dispatchControls (source) || dispatchProgramButtons (source))
        return;

    // Nothing of ours: the processor changed.
    updateParametersFromFilter();
}

bool NuvoxAudioProcessorEditor::dispatchBandStrip (juce::ChangeBroadcaster* source)
{
    // For each band the four controls are compared in turn. continue moves on to the next band
    // when none of them is the source, and a match ends the search with true.
    for (int band = 0; band < numBands; ++band)
    {
        const auto b = (size_t) band;
        if (source == intensityHandles[b].get())
            intensityHandleMoved (band);
        else if (source == limiterButtons[b].get())
            filter.setParameterNotifyingHost (param::bandLimiterOn0 + band, switchValue (*limiterButtons[b]));
        else if (source == outputGainHandles[b].get())
            outputGainHandleMoved (band);
        else if (source == intensitySelectors[b].get())
        {
            // A click on the strip first places the handle at the clicked value, then
            // intensityHandleMoved reads it back, so the parameter gets the handle's pixel-rounded
            // value rather than the click's.
            showIntensity (band, intensitySelectors[b]->value);
            intensityHandleMoved (band);
        }
        else
            continue;
        return true;
    }
    return false;
}

bool NuvoxAudioProcessorEditor::dispatchControls (juce::ChangeBroadcaster* source)
{
    // Both helpers forward the control's current state to the parameter, notifying the host.
    const auto writeDial = [this] (int parameter, const rotaryDial& dial) { filter.setParameterNotifyingHost (parameter, dialValue (dial)); };
    const auto writeSwitch = [this] (int parameter, const imageButton& button) { filter.setParameterNotifyingHost (parameter, switchValue (button)); };

    // The processing switch and the spectrum style go to fields of the processor rather than
    // through a parameter, so showParameters never sets them back.
    if (source == inputGainDial.get())                 writeDial (param::inputGain, *inputGainDial);
    else if (source == processingButton.get())         filter.processingEnabled = processingButton->isOn;
    else if (source == themeResetButton.get())         resetTheme();
    else if (source == outputGainDial.get())           writeDial (param::outputGain, *outputGainDial);
    else if (source == masterIntensityDial.get())      writeDial (param::masterIntensity, *masterIntensityDial);
    else if (source == outputLimiterButton.get())      writeSwitch (param::outputLimiterOn, *outputLimiterButton);
    else if (source == bandReleaseDial.get())          writeDial (param::bandLimiterRelease, *bandReleaseDial);
    else if (source == outputResetButton.get())        resetOutputGains();
    else if (source == outputStoreButton.get())
    {
        // Storing records the handles' positions as values, already on the pixel grid, for
        // recallOutputGains to replay.
        for (int band = 0; band < numBands; ++band)
            outputGainMemory[(size_t) band] = handleValue (*outputGainHandles[(size_t) band]);
    }
    else if (source == outputRecallButton.get())       recallOutputGains();
    else if (source == intensityResetButton.get())     resetIntensities();
    else if (source == intensityStoreButton.get())
    {
        // The same is done for the intensities, which recallIntensities replays.
        for (int band = 0; band < numBands; ++band)
            intensityMemory[(size_t) band] = handleValue (*intensityHandles[(size_t) band]);
    }
    else if (source == intensityRecallButton.get())    recallIntensities();
    else if (source == modulationButton.get())         writeSwitch (param::modulationOn, *modulationButton);
    else if (source == modulationDepthDial.get())      writeDial (param::modulationDepth, *modulationDepthDial);
    else if (source == modStyleButtons[0].get())       selectModulationStyle (0);
    else if (source == modStyleButtons[1].get())       selectModulationStyle (1);
    else if (source == modStyleButtons[2].get())       selectModulationStyle (2);
    else if (source == stereoSynthButton.get())        writeSwitch (param::stereoSynthOn, *stereoSynthButton);
    else if (source == synthAngleDial.get())           writeDial (param::stereoSynthAngle, *synthAngleDial);
    else if (source == synthMixDial.get())             writeDial (param::stereoSynthMix, *synthMixDial);
    else if (source == rightDelayButton.get())
    {
        // The parameter is written first, then the stereo picture's area is redrawn so it follows
        // the switch.
        writeSwitch (param::rightDelayOn, *rightDelayButton);
        repaintStereoPicture();
    }
    else if (source == morphSelectors[0].get())        activateMorphTarget (0, true);
    else if (source == morphSelectors[1].get())        activateMorphTarget (1, true);
    else if (source == curveStyleButton.get())         selectSpectrumStyle (true);
    else if (source == historyStyleButton.get())       selectSpectrumStyle (false);
    else
        return false;
    return true;
}

bool NuvoxAudioProcessorEditor::dispatchProgramButtons (juce::ChangeBroadcaster* source)
{
    // One loop covers both rows: at each k the letter button is checked before the number button.
    for (int k = 0; k < numInternalLetters; ++k)
    {
        if (source == letterButtons[(size_t) k].get())
            letterPressed (k);
        else if (source == numberButtons[(size_t) k].get())
            numberPressed (k);
        else
            continue;
        return true;
    }
    return false;
}

//==============================================================================
void NuvoxAudioProcessorEditor::selectModulationStyle (int style)
{
    for (int k = 0; k < 3; ++k)
        setSwitch (*modStyleButtons[(size_t) k], k == style);
    // Styles 0, 1 and 2 are written as 0, 0.5 and 1; showParameters lights a button only for these
    // exact values.
    filter.setParameterNotifyingHost (param::modulationStyle, (float) style * 0.5f);
}

void NuvoxAudioProcessorEditor::selectSpectrumStyle (bool curve)
{
    setSwitch (*curveStyleButton, curve);
    setSwitch (*historyStyleButton, ! curve);
    // Restarting the display's timer sets its refresh interval to 44 ms for the curve and 50 ms
    // for the history.
    spectrumDisplay->startTimer (curve ? curveInterval : historyInterval);
    filter.spectrumStyle = curve;
}

void NuvoxAudioProcessorEditor::setSwitch (imageButton& button, bool lit)
{
    // A switch already in the wanted state is neither changed nor repainted.
    if (button.isOn == lit)
        return;
    button.isOn = lit;
    button.repaint();
}

void NuvoxAudioProcessorEditor::setDialIfDifferent (rotaryDial& dial, float value)
{
    // This is an exact compare: a dial is set only when its value differs, so repeated updates
    // with unchanged parameters leave the dials alone.
    if (dialValue (dial) != value)
        dial.setDialValue (value);
}

void NuvoxAudioProcessorEditor::repaintStereoPicture()
{
    // This is a fixed area of 32 by 21 pixels at (749, 202).
    repaint (749, 202, 32, 21);
}

//==============================================================================
void NuvoxAudioProcessorEditor::updateParametersFromFilter()
{
    // One consistent set: the audio callback holds this lock while it runs.
    std::array<float, numParameters> p;
    {
        // The lock is released before any control is touched, so the audio callback waits only for
        // the copy, not for repaints.
        const juce::ScopedLock lock (filter.getCallbackLock());
        for (int i = 0; i < numParameters; ++i)
            p[(size_t) i] = filter.getParameter (i);
    }
    showParameters (p);
}

void NuvoxAudioProcessorEditor::showParameters (const std::array<float, numParameters>& p)
{
    const auto value = [&p] (int index) { return p[(size_t) index]; };

    for (int band = 0; band < numBands; ++band)
    {
        const auto b = (size_t) band;
        // A stored value off the pixel grid always differs from the handle's reading and re-places
        // the handle, which lands on the same pixel; showIntensity has no early return of its own.
        if (handleValue (*intensityHandles[b]) != value (param::bandIntensity0 + band))
            showIntensity (band, value (param::bandIntensity0 + band));

        // Any nonzero limiter value lights the switch.
        setSwitch (*limiterButtons[b], value (param::bandLimiterOn0 + band) != 0.0f);

        // The label is checked on its own: values a pixel apart share a
        // handle position but not their text.
        const float gain = value (param::bandOutputGain0 + band);
        if (handleValue (*outputGainHandles[b]) != gain)
            showOutputGain (band, gain);
        // The text is set without notification, so it raises no change message of its own.
        outputGainLabels[b]->setText (decibelText (gain), juce::dontSendNotification);
    }

    setDialIfDifferent (*inputGainDial, value (param::inputGain));
    setDialIfDifferent (*outputGainDial, value (param::outputGain));
    setDialIfDifferent (*masterIntensityDial, value (param::masterIntensity));
    setSwitch (*outputLimiterButton, value (param::outputLimiterOn) != 0.0f);
    setDialIfDifferent (*bandReleaseDial, value (param::bandLimiterRelease));
    setSwitch (*modulationButton, value (param::modulationOn) != 0.0f);
    setDialIfDifferent (*modulationDepthDial, value (param::modulationDepth));

    // Only the three exact styles light a button; anything else leaves them.
    const float style = value (param::modulationStyle);
    if (style == 0.0f || style == 0.5f || style == 1.0f)
        for (int k = 0; k < 3; ++k)
            setSwitch (*modStyleButtons[(size_t) k], style == (float) k * 0.5f);

    const bool rightDelay = value (param::rightDelayOn) != 0.0f;
    // The stereo picture is redrawn only when this switch actually changes.
    if (rightDelayButton->isOn != rightDelay)
    {
        setSwitch (*rightDelayButton, rightDelay);
        repaintStereoPicture();
    }

    setSwitch (*stereoSynthButton, value (param::stereoSynthOn) != 0.0f);
    setDialIfDifferent (*synthAngleDial, value (param::stereoSynthAngle));
    setDialIfDifferent (*synthMixDial, value (param::stereoSynthMix));

    // internalProgramIndex turns both values into indices; then the buttons and the active morph
    // target's label follow them.
    showInternalProgram (internalProgramIndex (value (param::internalProgramLetter)),
                         internalProgramIndex (value (param::internalProgramNumber)));

    // Each panel gets the whole snapshot as a pointer to numParameters floats.
    compressorPanel->UpdateParamsFromFilter (p.data());
    gatePanel->UpdateParamsFromFilter (p.data());
    limiterPanel->UpdateParamsFromFilter (p.data());
    ditherPanel->UpdateParamsFromFilter (p.data());
    multibandPanel->UpdateParamsFromFilter (p.data());
    bassPanel->UpdateParamsFromFilter (p.data());

    // The editor size comes from the processor's two atomic fields and is reapplied on every
    // update.
    setSize (filter.uiWidth.load(), filter.uiHeight.load());
}
