// The band strip: per band an intensity handle over its click strip, a limiter
// switch, an output gain handle with its decibel readout; and the memories of
// the two rows of handles.

#include "editor/NuvoxAudioProcessorEditor.h"

#include "editor/ValueText.h"

#include "editorImages.h"

namespace
{
    using namespace korvane;

    // Each band's controls sit 40 pixels right of the previous band's, so band 2's intensity
    // selector starts at x = 301 + 80 = 381.
    constexpr int bandPitch = 40;
    // An intensity handle runs from y = 173 at value 1 down to 173 + 132 = 305 at value 0; the
    // output gain handle likewise runs from 69 down to 121.
    constexpr int intensityTop = 173, intensityTravel = 132;
    constexpr int outputGainTop = 69, outputGainTravel = 52;
}

int NuvoxAudioProcessorEditor::handleY (const sliderVertical& handle, float value)
{
    return handle.topY + (int) ((1.0f - value) * (float) handle.travel);
}

// The inverse of handleY, read from where the handle actually is, so it yields only values on the
// pixel grid: the handle placed for 0.3 reads back 1 - 92 / 132, about 0.303.
float NuvoxAudioProcessorEditor::handleValue (const sliderVertical& handle)
{
    return 1.0f - (float) (handle.getY() - handle.topY) / (float) handle.travel;
}

void NuvoxAudioProcessorEditor::buildBandStrip()
{
    // Each picture is made once here and handed to the controls of every band.
    const auto intensityImage = embeddedPicture (editorImages::mixdial_png, editorImages::mixdial_pngSize);
    const auto intensityOver = embeddedPicture (editorImages::mixdial_over_png, editorImages::mixdial_over_pngSize);
    const auto limiterOn = embeddedPicture (editorImages::limit_on_png, editorImages::limit_on_pngSize);
    const auto limiterOff = embeddedPicture (editorImages::limit_off_png, editorImages::limit_off_pngSize);
    const auto gainImage = embeddedPicture (editorImages::limitdial_png, editorImages::limitdial_pngSize);
    const auto gainOver = embeddedPicture (editorImages::limitdial_over_png, editorImages::limitdial_over_pngSize);

    for (int band = 0; band < numBands; ++band)
    {
        const auto b = (size_t) band;
        const int dx = bandPitch * band;

        intensitySelectors[b] = std::make_unique<sliderSelector>();
        addAndMakeVisible (*intensitySelectors[b]);
        intensitySelectors[b]->setBounds (301 + dx, 174, 10, 162);
        intensitySelectors[b]->addChangeListener (this);

        intensityHandles[b] = std::make_unique<sliderVertical> (intensityImage, intensityOver, 296 + dx, intensityTop, 20, 36,
                                                                intensityTravel, 0.5f);
        addAndMakeVisible (*intensityHandles[b]);
        // The handle starts where the stored parameter puts it, before it gets its listener.
        showIntensity (band, filter.getParameter (param::bandIntensity0 + band));
        intensityHandles[b]->addChangeListener (this);

        // Any nonzero stored value lights the limiter switch.
        limiterButtons[b] = makeSwitch (limiterOn, limiterOff, filter.getParameter (param::bandLimiterOn0 + band) != 0.0f,
                                        { 295 + dx, 140, 25, 12 });

        outputGainHandles[b] = std::make_unique<sliderVertical> (gainImage, gainOver, 299 + dx, outputGainTop, 13, 24,
                                                                 outputGainTravel, 0.5f);
        addAndMakeVisible (*outputGainHandles[b]);
        const float gain = filter.getParameter (param::bandOutputGain0 + band);
        showOutputGain (band, gain);
        outputGainHandles[b]->addChangeListener (this);

        // The readout is built from the same stored gain that placed the handle.
        outputGainLabels[b] = makeLabel ("Db label", decibelText (gain));
        outputGainLabels[b]->setFont (juce::Font ("Arial", 11.0f, juce::Font::bold));
        outputGainLabels[b]->setJustificationType (juce::Justification::centred);
        outputGainLabels[b]->setColour (juce::Label::textColourId, juce::Colour (0x86a1cce4));
        outputGainLabels[b]->setBounds (272 + dx, 107, 28, 16);
    }
}

//==============================================================================
void NuvoxAudioProcessorEditor::showIntensity (int band, float value)
{
    auto& handle = *intensityHandles[(size_t) band];
    // The handle always goes back to its home x, whatever its current x, and takes the y of the
    // value.
    handle.setTopLeftPosition (handle.homeX, handleY (handle, value));
}

void NuvoxAudioProcessorEditor::showOutputGain (int band, float value)
{
    auto& handle = *outputGainHandles[(size_t) band];
    const int y = handleY (handle, value);
    // Nothing happens when the handle already sits at the target, so an unchanged gain causes no
    // repaint of its bar.
    if (handle.getY() == y && handle.getX() == handle.homeX)
        return;
    handle.setTopLeftPosition (handle.homeX, y);
    repaintGainLine (band);
}

// The area covers x 303..308 and y 84..141 for band 0, shifted right by 40 pixels per band.
void NuvoxAudioProcessorEditor::repaintGainLine (int band)
{
    // The bar is 4 pixels wide around x = 305.5 and reaches from y = 84 (gain 1) down to 141.
    repaint (303 + bandPitch * band, 84, 6, 58);
}

void NuvoxAudioProcessorEditor::intensityHandleMoved (int band)
{
    // The host receives the pixel-rounded value of the handle, and the single shared intensity
    // label shows the band moved last.
    const float v = handleValue (*intensityHandles[(size_t) band]);
    filter.setParameterNotifyingHost (param::bandIntensity0 + band, v);
    intensityLabel->setText (percentText (v), juce::dontSendNotification);
}

void NuvoxAudioProcessorEditor::outputGainHandleMoved (int band)
{
    const float v = handleValue (*outputGainHandles[(size_t) band]);
    filter.setParameterNotifyingHost (param::bandOutputGain0 + band, v);
    outputGainLabels[(size_t) band]->setText (decibelText (v), juce::dontSendNotification);
    // The handle moved itself; the bar under it follows.
    repaintGainLine (band);
}

//==============================================================================
void NuvoxAudioProcessorEditor::resetOutputGains()
{
    for (int band = 0; band < numBands; ++band)
    {
        // The parameter is written first, then the handle is moved; the readout gets its text
        // directly instead of through decibelText.
        filter.setParameterNotifyingHost (param::bandOutputGain0 + band, 0.5f);
        showOutputGain (band, 0.5f);
        outputGainLabels[(size_t) band]->setText ("0.0", juce::dontSendNotification);
    }
}

void NuvoxAudioProcessorEditor::recallOutputGains()
{
    for (int band = 0; band < numBands; ++band)
    {
        // The parameter is written from the placed handle, not from the memory, so the host and
        // the readout both get the pixel-rounded value.
        showOutputGain (band, outputGainMemory[(size_t) band]);
        const float v = handleValue (*outputGainHandles[(size_t) band]);
        filter.setParameterNotifyingHost (param::bandOutputGain0 + band, v);
        outputGainLabels[(size_t) band]->setText (decibelText (v), juce::dontSendNotification);
    }
}

void NuvoxAudioProcessorEditor::resetIntensities()
{
    for (int band = 0; band < numBands; ++band)
    {
        filter.setParameterNotifyingHost (param::bandIntensity0 + band, 0.5f);
        showIntensity (band, 0.5f);
    }
    // One shared label stands for all bands, so it is set once after the loop.
    intensityLabel->setText ("50", juce::dontSendNotification);
}

void NuvoxAudioProcessorEditor::recallIntensities()
{
    for (int band = 0; band < numBands; ++band)
    {
        // Unlike resetIntensities, this leaves the shared intensity label as it was.
        showIntensity (band, intensityMemory[(size_t) band]);
        filter.setParameterNotifyingHost (param::bandIntensity0 + band, handleValue (*intensityHandles[(size_t) band]));
    }
}
