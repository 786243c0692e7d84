/*
 * Keeps one choice index, bits or type, in step with the dither parameters. The constructor and
 * UpdateParamsFromFilter map parameter values to choices through bitsFor and typeFor. Each press
 * steps the choice and writes its fixed value back to the host.
 */
#include "widgets/emptyButton.h"

#include "core/NuvoxAudioProcessor.h"

emptyButton::emptyButton (NuvoxAudioProcessor* owner, int type)
    : processor (owner),
      buttonType (type)
{
    if (buttonType == wordLengthButton)
        bitsState = bitsFor (processor->getParameter (korvane::param::ditherWordLength), bitsState);
    else if (buttonType == ditherTypeButton)
        typeState = typeFor (processor->getParameter (korvane::param::ditherType), typeState);
    repaint();
}

emptyButton::~emptyButton() = default;

// For example, 0.5 gives 0 and 0.95 gives 1, which are the two values a press writes; 0.7 keeps
// the current choice.
int emptyButton::bitsFor (float value, int current)
{
    if ((double) value < 0.6)
        return 0;
    if ((double) value > 0.9)
        return 1;
    return current;
}

// The written values 0.15, 0.4, 0.69 and 0.95 map back to 0, 1, 2 and 3; 0.995 keeps the current
// choice.
int emptyButton::typeFor (float value, int current)
{
    // The 0.75 bound is compared in single precision, the others in double.
    if ((double) value < 0.2)
        return 0;
    if ((double) value < 0.45)
        return 1;
    if (value < 0.75f)
        return 2;
    if ((double) value < 0.99)
        return 3;
    return current;
}

void emptyButton::mouseDown (const juce::MouseEvent&)
{
    if (buttonType == wordLengthButton)
    {
        // The index wraps from 1 back to 0, and the button repaints before the host hears of the
        // change.
        bitsState = (bitsState + 1) % 2;
        repaint();
        processor->setParameterNotifyingHost (korvane::param::ditherWordLength, bitsValues[bitsState]);
    }
    else if (buttonType == ditherTypeButton)
    {
        typeState = (typeState + 1) % 4;
        repaint();
        processor->setParameterNotifyingHost (korvane::param::ditherType, typeValues[typeState]);
    }
}

void emptyButton::UpdateParamsFromFilter (const float* parameters)
{
    // Both indexes are updated whatever this button's type; only the one that matches the type is
    // drawn.
    typeState = typeFor (parameters[korvane::param::ditherType], typeState);
    bitsState = bitsFor (parameters[korvane::param::ditherWordLength], bitsState);
    repaint();
}

void emptyButton::paint (juce::Graphics& g)
{
    static const char* const bitsTexts[] { "16-Bits", "24-Bits" };
    static const char* const typeTexts[] { "OFF", "Tri", "HP-Tri", "N-SHAPE" };

    const char* text = nullptr;
    // An index outside its table draws nothing rather than reading past the table.
    if (buttonType == wordLengthButton && juce::isPositiveAndBelow (bitsState, 2))
        text = bitsTexts[bitsState];
    else if (buttonType == ditherTypeButton && juce::isPositiveAndBelow (typeState, 4))
        text = typeTexts[typeState];
    if (text == nullptr)
        return;

    g.setColour (juce::Colours::orange);
    g.setFont (juce::Font (15.0f, juce::Font::plain));
    g.drawText (text, 0, 0, 60, 16, juce::Justification::centred, true);
}
