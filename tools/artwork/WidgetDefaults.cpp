// Pictures built into the widgets themselves (group widgetImages).
#include "Keys.h"
#include "Knob.h"
#include "Picture.h"

namespace artwork
{

void addWidgetDefaults (Catalogue& all)
{
    using F = Picture::Format;
    constexpr const char* group = "widgetImages";

    all.push_back (still (group, "fader_horizontal", 24, 15, F::rgba, [] (juce::Graphics& g) { keys::faderCap (g, { 1.0f, 1.0f, 22.0f, 13.0f }, false); }));
    all.push_back (still (group, "fader_vertical", 15, 24, F::rgba, [] (juce::Graphics& g) { keys::faderCap (g, { 1.0f, 1.0f, 13.0f, 22.0f }, false); }));

    // 38 frames of 30 pixels; the strip's last 20 rows stay empty.
    all.push_back (strip (group, "defaultknob", 30, 1160, 38, F::rgba,
                          [] (juce::Graphics& g, float size, float value) { paintKnob (g, size, value, { false, 0.64f, false }); }));

    // The selector's light: its lamp sits at the left end, where the selector shows it.
    all.push_back (still (group, "clipledon", 51, 27, F::rgba, [] (juce::Graphics& g) { look::lamp (g, { 12.0f, 13.5f }, 3.5f, look::accent, true); }));
}

} // namespace artwork
