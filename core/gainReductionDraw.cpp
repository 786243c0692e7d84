/*
 * Paints one red bar per band down from the top edge. Each bar's length follows the processor's
 * limiter reduction through a damped spring that is stepped on every 40 ms repaint.
 */
#include "core/gainReductionDraw.h"

#include "core/NuvoxAudioProcessor.h"

gainReductionDraw::gainReductionDraw (NuvoxAudioProcessor* owner)
    : processor (owner)
{
    setInterceptsMouseClicks (false, false);
    startTimer (40);
}

gainReductionDraw::~gainReductionDraw()
{
    stopTimer();
}

void gainReductionDraw::timerCallback()
{
    repaint();
}

void gainReductionDraw::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::red.withAlpha (0.6f));

    for (int i = 0; i < korvane::numBands; ++i)
    {
        auto& pos = barPos[(size_t) i];
        auto& vel = barVel[(size_t) i];

        // The spring's constants are single-precision values in double arithmetic.
        const float target = (float) (1.0 - processor->bandLimiterGain[(size_t) i].load (std::memory_order_relaxed)) * 100;
        // A gain of 0.8 targets 20 pixels. From rest, the first step gives 20 * 0.26 = 5.2, and
        // damping leaves 3.64.
        double v = (target - pos) * (double) 0.26f + vel;
        v = v + v * (double) -0.3f;
        vel = v;
        pos += v;

        // Hitting zero also stops the velocity, so the bar rests at zero instead of carrying
        // downward speed into the next paint.
        if (pos < 0.0)
        {
            pos = 0.0;
            vel = 0.0;
        }
        else if (pos > maxLength)
        {
            pos = maxLength;   // the velocity is kept: the bar stays pinned while the reduction lasts
        }

        const auto x = (float) (40 * i + 6);
        g.drawLine (x, 0.0f, x, (float) pos, 7.0f);
    }
}
