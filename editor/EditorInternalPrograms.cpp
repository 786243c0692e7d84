// The internal programs: 64 pairs of per-band curves (gain and stereo width),
// chosen by a letter A..H and a number 1..8. The choice lives in two
// parameters, from which the processor applies the curves. Two morph targets
// each remember one choice as a text such as "C5"; activating a target makes
// its choice the current one.

#include "editor/NuvoxAudioProcessorEditor.h"

#include "core/InternalPrograms.h"

namespace
{
    using namespace korvane;

    bool isProgramIndex (int index) { return (unsigned) index < (unsigned) numInternalLetters; }

    float selectionValue (int index) { return (float) index / 10.0f; }

    /** The letter index a target text starts with: "A" (exactly) is 0, "B" … "H"
        in either case 1 … 7; -1 for anything else. */
    int letterOfTarget (const juce::String& letter)
    {
        if (letter == "A")
            return 0;
        for (int k = 1; k < numInternalLetters; ++k)
            if (letter.equalsIgnoreCase (juce::String::charToString ((juce::juce_wchar) ('A' + k))))
                return k;
        return -1;
    }
}

void NuvoxAudioProcessorEditor::buildMorphTargets()
{
    for (int m = 0; m < 2; ++m)
    {
        auto& label = morphTargetLabels[(size_t) m];
        label = makeLabel ("new label", "A1");
        label->setFont (juce::Font ("Arial", 17.2f, juce::Font::bold));
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::backgroundColourId, juce::Colour (0x4e251b1b));
        label->setColour (juce::Label::textColourId, juce::Colour (0xff192b51));
    }
    morphTargetLabels[0]->setBounds (294, 157, 24, 14);
    morphTargetLabels[1]->setBounds (693, 157, 24, 14);

    activeMorphTarget = 0;
    setCurrentMorphTargetLabel (internalProgramIndex (filter.getParameter (param::internalProgramLetter)),
                                internalProgramIndex (filter.getParameter (param::internalProgramNumber)));

    // Each selector frames its label and, lying above it, takes the clicks.
    for (int m = 0; m < 2; ++m)
    {
        auto& selector = morphSelectors[(size_t) m];
        selector = std::make_unique<morphSelector>();
        addAndMakeVisible (*selector);
        selector->selected = false;
        selector->addChangeListener (this);
    }
    morphSelectors[0]->setBounds (293, 155, 26, 17);
    morphSelectors[1]->setBounds (692, 155, 26, 17);

    // The left target holds the stored choice, which the parameters already say.
    activateMorphTarget (0, false);
}

void NuvoxAudioProcessorEditor::selectStoredInternalProgram()
{
    // The processor already applies the curves that the two parameters select.
    showProgramButtons (internalProgramIndex (filter.getParameter (param::internalProgramLetter)),
                        internalProgramIndex (filter.getParameter (param::internalProgramNumber)));
}

//==============================================================================
void NuvoxAudioProcessorEditor::setInternalProgram (int letter, int number)
{
    if (! isProgramIndex (letter) || ! isProgramIndex (number))
        return;

    // Values that already select this program stay as they are (a letter of
    // 0.25 selects C as well as 0.2 does).
    if (internalProgramIndex (filter.getParameter (param::internalProgramLetter)) != letter)
        filter.setParameterNotifyingHost (param::internalProgramLetter, selectionValue (letter));
    if (internalProgramIndex (filter.getParameter (param::internalProgramNumber)) != number)
        filter.setParameterNotifyingHost (param::internalProgramNumber, selectionValue (number));
}

void NuvoxAudioProcessorEditor::setCurrentMorphTargetLabel (int letter, int number)
{
    juce::String text;
    if (isProgramIndex (letter))
        text << juce::String::charToString ((juce::juce_wchar) ('A' + letter));
    if (isProgramIndex (number))
        text << juce::String (number + 1);
    morphTargetLabels[activeMorphTarget == 0 ? 0 : 1]->setText (text, juce::dontSendNotification);
}

void NuvoxAudioProcessorEditor::showProgramButtons (int letter, int number)
{
    for (int k = 0; k < numInternalLetters; ++k)
        setSwitch (*letterButtons[(size_t) k], k == letter);
    for (int k = 0; k < numInternalNumbers; ++k)
        setSwitch (*numberButtons[(size_t) k], k == number);
}

void NuvoxAudioProcessorEditor::showInternalProgram (int letter, int number)
{
    // The selection comes from the copied values, which already select it: the
    // processor applies its curves, and nothing goes back to the host (automation
    // that moved the live parameter since the copy brings its own refresh).
    showProgramButtons (letter, number);
    setCurrentMorphTargetLabel (letter, number);
}

//==============================================================================
namespace
{
    /** The highest lit button of a row, or 0 when none is lit. */
    template <typename Row>
    int highestLit (const Row& row)
    {
        for (int k = (int) row.size() - 1; k >= 0; --k)
            if (row[(size_t) k]->isOn)
                return k;
        return 0;
    }
}

void NuvoxAudioProcessorEditor::letterPressed (int letter)
{
    for (int k = 0; k < numInternalLetters; ++k)
        setSwitch (*letterButtons[(size_t) k], k == letter);
    filter.setParameterNotifyingHost (param::internalProgramLetter, selectionValue (letter));

    const int number = highestLit (numberButtons);
    setInternalProgram (letter, number);
    setCurrentMorphTargetLabel (letter, number);
}

void NuvoxAudioProcessorEditor::numberPressed (int number)
{
    for (int k = 0; k < numInternalNumbers; ++k)
        setSwitch (*numberButtons[(size_t) k], k == number);
    filter.setParameterNotifyingHost (param::internalProgramNumber, selectionValue (number));

    const int letter = highestLit (letterButtons);
    setInternalProgram (letter, number);
    setCurrentMorphTargetLabel (letter, number);
}

void NuvoxAudioProcessorEditor::activateMorphTarget (int target, bool writeSelection)
{
    for (int m = 0; m < 2; ++m)
    {
        morphSelectors[(size_t) m]->selected = m == target;
        morphSelectors[(size_t) m]->repaint();
    }
    activeMorphTarget = target;

    const auto text = morphTargetLabels[(size_t) target]->getText();
    const int litLetter = letterOfTarget (text.substring (0, 1));
    const int digit = text.substring (1, 2).getIntValue();   // 0 when there is no digit
    const int number = digit >= 1 && digit <= numInternalNumbers ? digit - 1 : -1;
    showProgramButtons (litLetter, number);

    if (! writeSelection)
        return;

    // The processor applies the curves of the selection written here. A text
    // that names no number leaves the number as it is.
    filter.setParameterNotifyingHost (param::internalProgramLetter, selectionValue (std::max (litLetter, 0)));
    if (number >= 0)
        filter.setParameterNotifyingHost (param::internalProgramNumber, selectionValue (number));
}
