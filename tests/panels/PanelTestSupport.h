#pragma once

// Helpers for the block panel tests: a real processor, the parameter array the
// editor passes to a refresh, reference texts from a fresh block of each kind,
// and moving controls the way the user does.

#include "widgets/WidgetTestSupport.h"

#include "dsp/ditherBlock.h"
#include "dsp/dynamicsBlock.h"
#include "dsp/limiterBlock.h"
#include "dsp/multibandBlock.h"
#include "dsp/randomSource.h"
#include "widgets/korvaneLookAndFeel.h"
#include "widgets/rotaryDial.h"

#include <array>
#include <string>

// The message loop's own step (JUCE's Linux run loop): the tests run no loop of
// their own, so they deliver the messages they wait for with it.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace paneltest
{

/** Delivers every message waiting in the queue, such as a slider's asynchronous notifications. */
inline void deliverMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

using Parameters = std::array<float, korvane::numParameters>;

/** The block's own text for one parameter value: a fresh block at `rate`, given only that value. */
template <typename Block>
std::string blockText (int index, float value, double rate = 44100.0)
{
    Block block (rate);
    block.setMyParameter (index, value);
    return block.getParameterDisplay (index);
}

template <>
inline std::string blockText<ditherBlock> (int index, float value, double rate)
{
    randomSource random;
    ditherBlock block (rate, random);
    block.setMyParameter (index, value);
    return block.getParameterDisplay (index);
}

/** A dial of a panel, the host parameter it writes and the block parameter whose text its label shows. */
struct DialRow
{
    rotaryDial* dial;
    juce::Label* label;
    int parameter;
    int blockIndex;
};

class PanelTest : public ::testing::Test
{
protected:
    /** Builds a panel on the processor at its place in the window. */
    template <typename Panel>
    std::unique_ptr<Panel> buildAt (juce::Rectangle<int> bounds)
    {
        auto panel = std::make_unique<Panel> (processor.get());
        panel->setBounds (bounds);
        return panel;
    }

    juce::SharedResourcePointer<korvaneLookAndFeel> lookAndFeel;
    std::unique_ptr<NuvoxAudioProcessor> processor = std::make_unique<NuvoxAudioProcessor>();

    /** The 85 current values, as the editor copies them for a refresh. */
    Parameters parameters() const
    {
        Parameters values;
        for (int i = 0; i < korvane::numParameters; ++i)
            values[(size_t) i] = processor->getParameter (i);
        return values;
    }

    /** Sets parameters silently (as a host restoring values would, before the panel exists). */
    void set (std::initializer_list<std::pair<int, float>> values)
    {
        for (const auto& [index, value] : values)
            processor->setParameter (index, value);
        processor->dispatchPendingMessages();
    }
};

/** Turns a dial as the user does (its slider moved with notification) and delivers its change message to the panel. */
inline void turn (rotaryDial& dial, double value)
{
    dial.slider->setValue (value, juce::sendNotificationSync);
    dial.dispatchPendingMessages();
}

/** Clicks a switch the way the library does: it toggles and tells its listeners. */
inline void toggle (juce::Button& button)
{
    button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
}

} // namespace paneltest
