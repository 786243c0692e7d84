// The editor open while the audio thread processes and a host thread automates
// and changes programs: the displays read the meters, the processor's change
// messages refresh the controls, the editor paints. Nothing but atomics and
// the processor's own message is shared (a thread sanitizer build of this test
// finds no data race), and no refresh is lost.

#include "EditorTestSupport.h"

#include "../core/EngineFixture.h"
#include "core/FactoryPrograms.h"

#include <atomic>
#include <thread>

namespace
{
using namespace editortest;

/** What the editor shows of every parameter the band strip and the dials hold. */
std::vector<juce::String> shownControls (const NuvoxAudioProcessorEditor& editor)
{
    std::vector<juce::String> shown;
    for (size_t b = 0; b < NuvoxAudioProcessorEditor::numBands; ++b)
        shown.push_back (juce::String (editor.intensityHandles[b]->getY()) + " " + juce::String ((int) editor.limiterButtons[b]->isOn)
                         + " " + juce::String (editor.outputGainHandles[b]->getY()) + " " + editor.outputGainLabels[b]->getText());
    for (auto* dial : { editor.inputGainDial.get(), editor.outputGainDial.get(), editor.masterIntensityDial.get(),
                        editor.bandReleaseDial.get(), editor.modulationDepthDial.get(), editor.synthAngleDial.get(),
                        editor.synthMixDial.get() })
        shown.push_back (juce::String (dial->slider->getValue()));
    return shown;
}

class EditorWhileProcessing : public EditorTest
{
};

TEST_F (EditorWhileProcessing, DisplaysAndRefreshesRunBesideTheAudioAndHostThreads)
{
    constexpr int blockSize = 256;
    processor.prepareToPlay (44100.0, blockSize);
    open();

    std::atomic<bool> running { true };
    std::atomic<bool> finite { true };
    std::thread audio ([&]
    {
        const auto input = musicLike (blockSize, 44100.0, 0.5f);
        juce::MidiBuffer midi;
        while (running)
        {
            auto buffer = input;
            processor.processBlock (buffer, midi);
            if (! allFinite (buffer))
                finite = false;
        }
    });
    std::thread host ([&]
    {
        juce::Random random (11);
        for (int i = 0; running; ++i)
        {
            processor.setParameter (random.nextInt (korvane::numParameters), random.nextFloat());
            if (i % 40 == 0)
                processor.setCurrentProgram (random.nextInt (korvane::numPrograms));
            std::this_thread::yield();
        }
    });

    juce::Image canvas (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    for (int frame = 0; frame < 150; ++frame)
    {
        settle();
        editor->spectrumDisplay->timerCallback();
        editor->gainReductionMeter->timerCallback();
        editor->bandPowerDisplay->timerCallback();
        juce::Graphics g (canvas);
        editor->paintEntireComponent (g, false);
    }
    running = false;
    audio.join();
    host.join();
    settle();

    EXPECT_TRUE (finite);
    // The editor that lived through it all shows what one opened now shows.
    NuvoxAudioProcessorEditor fresh (&processor);
    settle();
    EXPECT_EQ (shownControls (*editor), shownControls (fresh));
}

} // namespace
