#pragma once

// An editor on a real processor, without a window: user actions are the
// widgets' own mouse handlers followed by delivery of their change messages,
// host actions are the processor's calls followed by delivery of its change
// message.

#include "widgets/WidgetTestSupport.h"

#include "core/InternalPrograms.h"
#include "editor/NuvoxAudioProcessorEditor.h"

#include <memory>

namespace editortest
{
using namespace widgettest;
namespace param = korvane::param;

class EditorTest : public ::testing::Test
{
protected:
    /** Builds the editor on the processor as it stands. */
    NuvoxAudioProcessorEditor& open()
    {
        editor = std::make_unique<NuvoxAudioProcessorEditor> (&processor);
        settle();
        return *editor;
    }

    /** Delivers what the processor has pending (its change message leads to the editor's refresh). */
    void settle() { processor.dispatchPendingMessages(); }

    /** A mouse press on a control, its change message delivered, then the processor's. */
    template <typename Control>
    void press (Control& control, float x = 1.0f, float y = 1.0f)
    {
        control.mouseDown (click (control, x, y));
        control.dispatchPendingMessages();
        settle();
    }

    /** The host writes a parameter (automation), and the editor hears of it. */
    void hostSets (int index, float value)
    {
        processor.setParameter (index, value);
        settle();
    }

    NuvoxAudioProcessor processor;
    std::unique_ptr<NuvoxAudioProcessorEditor> editor;
};

/** What the editor itself paints (background, stereo picture, gain bars), without its children. */
inline juce::Image paintedBackground (NuvoxAudioProcessorEditor& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paint (g);
    return image;
}

} // namespace editortest
