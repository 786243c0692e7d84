#pragma once

#include "core/NuvoxAudioProcessor.h"
#include "core/displaySampleRate.h"
#include "widgets/rotaryDial.h"

#include <initializer_list>
#include <vector>

/** The value texts of a block panel and the dials bound to host parameters.

    The processor applies every parameter to its running blocks on the audio
    thread, so the panel must not ask those blocks for their texts. It keeps a
    block of the same kind of its own instead, used only for display: fed the
    same values at the rate the processor runs at, it gives exactly the running
    block's texts. */
template <typename Block>
class panelDials
{
public:
    /** `blockArguments` follow the sample rate in the block's constructor. */
    template <typename... BlockArguments>
    explicit panelDials (NuvoxAudioProcessor& owner, BlockArguments&... blockArguments)
        : processor (owner),
          rate (korvane::displaySampleRate (owner)),
          block (rate, blockArguments...)
    {
    }

    /** Binds `dial` to host parameter `parameter` and to the block's parameter
        `blockIndex`, whose text `textLabels` show: passes the dial's value to the
        block and writes the text. */
    void add (rotaryDial& dial, int parameter, int blockIndex, std::initializer_list<juce::Label*> textLabels)
    {
        rows.push_back ({ &dial, parameter, blockIndex, textLabels });
        showRow (rows.back(), (float) dial.slider->getValue());
    }

    /** A user move of one of the dials: its text, then its host parameter.
        False when `source` is none of them. */
    bool dialMoved (juce::ChangeBroadcaster* source)
    {
        for (const auto& row : rows)
            if (source == row.dial)
            {
                const auto value = (float) row.dial->slider->getValue();
                showRow (row, value);
                processor.setParameterNotifyingHost (row.parameter, value);
                return true;
            }
        return false;
    }

    /** Follows the 85 parameter values: each dial in turn gets its text from its
        parameter's own value and is moved there without notifications. */
    void refresh (const float* parameters)
    {
        for (const auto& row : rows)
        {
            showRow (row, parameters[row.parameter]);
            row.dial->setDialValue (parameters[row.parameter]);
        }
    }

    /** Passes `value` to the block's parameter `blockIndex` and returns the block's text for it. */
    juce::String show (int blockIndex, float value)
    {
        const double running = korvane::displaySampleRate (processor);
        if (running != rate)
        {
            rate = running;
            block.Init (rate);
        }
        block.setMyParameter (blockIndex, value);
        return juce::String (block.getParameterDisplay (blockIndex));
    }

private:
    struct row
    {
        rotaryDial* dial;
        int parameter;
        int blockIndex;
        std::vector<juce::Label*> textLabels;
    };

    void showRow (const row& r, float value)
    {
        const auto text = show (r.blockIndex, value);
        for (auto* label : r.textLabels)
            label->setText (text, juce::dontSendNotification);
    }

    NuvoxAudioProcessor& processor;
    double rate;
    Block block;
    std::vector<row> rows;
};
