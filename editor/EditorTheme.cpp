// The colour theme: hue, saturation and brightness sliders that recolour the
// 39 themed pictures, and a reset to the pictures as drawn. The three values
// live in the processor, which saves them with its state.

#include "editor/NuvoxAudioProcessorEditor.h"

#include "editorImages.h"

// The three sliders run from 0 to 1 in steps of 0.01 and hold hue, saturation and darkness in that
// order. The stored values are set without notification, so sliderValueChanged never writes
// half-restored values back to the processor. One recolour follows once all three are set.
void NuvoxAudioProcessorEditor::buildThemeControls()
{
    // Every slider reports to this editor, so any movement reaches sliderValueChanged.
    const auto makeSlider = [this]
    {
        auto slider = std::make_unique<juce::Slider> ("new slider");
        addAndMakeVisible (*slider);
        slider->setRange (0.0, 1.0, 0.01);
        slider->setSliderStyle (juce::Slider::LinearHorizontal);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
        slider->setColour (juce::Slider::thumbColourId, juce::Colour (0xff263968));
        slider->setColour (juce::Slider::trackColourId, juce::Colour (0x7f74b3d0));
        slider->setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0x7f0000ff));
        slider->addListener (this);
        return slider;
    };
    hueSlider = makeSlider();
    saturationSlider = makeSlider();
    brightnessSlider = makeSlider();

    const auto makeCaption = [this] (const juce::String& text)
    {
        auto label = makeLabel ("new label", text);
        label->setFont (juce::Font (9.7f));
        label->setJustificationType (juce::Justification::centredLeft);
        return label;
    };
    hueLabel = makeCaption ("Hue");
    saturationLabel = makeCaption ("Saturation");
    brightnessLabel = makeCaption ("Brightness");

    // The sliders sit side by side, each 104 pixels wide, at x 594, 698 and 802; each caption sits
    // below its slider.
    hueSlider->setBounds (594, 442, 104, 16);
    saturationSlider->setBounds (698, 442, 104, 16);
    brightnessSlider->setBounds (802, 442, 104, 16);
    hueLabel->setBounds (632, 456, 33, 8);
    saturationLabel->setBounds (724, 456, 53, 8);
    brightnessLabel->setBounds (829, 456, 50, 9);

    themeResetButton = makePushButton (embeddedPicture (editorImages::reset_png, editorImages::reset_pngSize),
                                       embeddedPicture (editorImages::reset_over_png, editorImages::reset_over_pngSize),
                                       { 565, 445, 31, 17 });

    // The stored theme comes back with the editor.
    const korvane::themeColours stored { filter.uihue.load(), filter.uisat.load(), filter.uidark.load() };
    hueSlider->setValue (stored.hue, juce::dontSendNotification);
    saturationSlider->setValue (stored.saturation, juce::dontSendNotification);
    brightnessSlider->setValue (stored.darkness, juce::dontSendNotification);
    // Recolouring from the sources applies the stored theme to every themed picture before the
    // editor is first shown.
    recolourThemedSet (stored);
}

// Any slider move rebuilds every themed picture from its source, using the three current slider
// values.
void NuvoxAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    // Sliders other than the three theme sliders are ignored here.
    if (slider != hueSlider.get() && slider != saturationSlider.get() && slider != brightnessSlider.get())
        return;

    // All three are stored on every change.
    const korvane::themeColours theme { (float) hueSlider->getValue(), (float) saturationSlider->getValue(),
                                        (float) brightnessSlider->getValue() };
    filter.uihue = theme.hue;
    filter.uisat = theme.saturation;
    filter.uidark = theme.darkness;
    recolourThemedSet (theme);
}

// A default themeColours is hue 0, saturation 1 and darkness 0. The sliders are set silently, so
// the processor values are written here directly and only once.
void NuvoxAudioProcessorEditor::resetTheme()
{
    const korvane::themeColours neutral;
    hueSlider->setValue (neutral.hue, juce::dontSendNotification);
    saturationSlider->setValue (neutral.saturation, juce::dontSendNotification);
    brightnessSlider->setValue (neutral.darkness, juce::dontSendNotification);
    filter.uihue = neutral.hue;
    filter.uisat = neutral.saturation;
    filter.uidark = neutral.darkness;
    recolourThemedSet (neutral);
}

// Each themed picture is rebuilt from the source with the same index, so a new theme replaces the
// old one rather than stacking on it.
void NuvoxAudioProcessorEditor::recolourThemedSet (const korvane::themeColours& theme)
{
    for (size_t k = 0; k < themedImages.size(); ++k)
        setImageHue (themedImages[k], theme.hue, sourceImages[k], theme.darkness, theme.saturation);
    // The controls hold the recoloured pictures themselves: repainting shows them.
    repaint();
}

// The arguments go into themeColours in the order hue, saturation, darkness. The first call for a
// given source builds its palette; later calls reuse it.
void NuvoxAudioProcessorEditor::setImageHue (juce::Image& target, float hue, juce::Image& source, float darkness, float saturation)
{
    palettes.forSource (source).apply (target, { hue, saturation, darkness });
}
