/*
 * Draws one translucent bar per band from the processor's band levels. Its own timer triggers a
 * repaint every 40 ms.
 */
#include "core/bandPowerDraw.h"

#include "core/NuvoxAudioProcessor.h"

#include <algorithm>

bandPowerDraw::bandPowerDraw (NuvoxAudioProcessor* owner)
    : processor (owner)
{
    setInterceptsMouseClicks (false, false);
    startTimer (40);
}

bandPowerDraw::~bandPowerDraw()
{
    stopTimer();
}

void bandPowerDraw::timerCallback()
{
    repaint();
}

void bandPowerDraw::paint (juce::Graphics& g)
{
    constexpr float bottom = 161.0f;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff76bbff).withAlpha (0.4f), 8.0f, 1.0f,
                                             juce::Colour (0xff005cd2).withAlpha (0.4f), 8.0f, bottom, false));

    for (int i = 0; i < korvane::numBands; ++i)
    {
        // A level of 0.5 draws 100 pixels. From 0.8 up the bar stays at 160 pixels, so its top
        // stops at y = 1, where the gradient begins.
        const float h = std::min (160.0f, (float) (processor->bandPower[(size_t) i].load (std::memory_order_relaxed) * 200));
        g.fillRect ((float) (40 * i + 1), bottom - h, 9.0f, h);
    }
}
