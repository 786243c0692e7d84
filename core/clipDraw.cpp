/*
 * Paints a clip light per band, on or off, every 40 ms. The timer-driven paint() also counts down
 * each light's hold, so the hold is measured in repaints rather than in time.
 */
#include "core/clipDraw.h"

#include "core/NuvoxAudioProcessor.h"
#include "editorImages.h"

clipDraw::clipDraw (NuvoxAudioProcessor* owner)
    : processor (owner),
      clip_off (juce::ImageCache::getFromMemory (editorImages::clip_off_png, editorImages::clip_off_pngSize)),
      clip_on (juce::ImageCache::getFromMemory (editorImages::clip_on_png, editorImages::clip_on_pngSize))
{
    ready.fill (true);
    startTimer (40);
}

clipDraw::~clipDraw()
{
    stopTimer();
}

void clipDraw::timerCallback()
{
    repaint();
}

void clipDraw::paint (juce::Graphics& g)
{
    for (int i = 0; i < korvane::numBands; ++i)
    {
        const int x = -4 + 40 * i;
        auto& bandReady = ready[(size_t) i];
        auto& held = holdCount[(size_t) i];

        if (! bandReady)
        {
            g.drawImageAt (clip_on, x, 0);
            // The repaint that sees the clip clears ready, and this branch runs on the next four
            // repaints. On the fourth of them held reaches 4 and ready is restored, so the band's
            // clip flag is read again from the sixth repaint.
            if (++held > 3)
            {
                bandReady = true;
                held = 0;
            }
        }
        else if (processor->bandClip[(size_t) i].load (std::memory_order_relaxed))
        {
            g.drawImageAt (clip_on, x, 0);
            bandReady = false;
        }
        else
        {
            g.drawImageAt (clip_off, x, 0);
        }
    }
}
