// The film strips of every dial: the editor's two (16 bits per channel, the value
// written inside the knob) and the five of the block panels.
#include "Knob.h"
#include "Picture.h"

namespace artwork
{
namespace
{
    auto knob (KnobStyle style)
    {
        return [style] (juce::Graphics& g, float size, float value) { paintKnob (g, size, value, style); };
    }

    constexpr KnobStyle labelled { true, 0.68f, false };
    constexpr KnobStyle panel { false, 0.64f, false };
    constexpr KnobStyle large { false, 0.68f, true };
}

void addDialStrips (Catalogue& all)
{
    using F = Picture::Format;
    all.push_back (strip ("editorImages", "dial", 77, 77 * 51, 51, F::rgba16, knob (labelled)));
    all.push_back (strip ("editorImages", "dial_small39", 39, 39 * 51, 51, F::rgba16, knob (labelled)));

    all.push_back (strip ("panelImages", "mixdial", 100, 100 * 57, 57, F::rgba, knob (large)));
    all.push_back (strip ("panelImages", "gate_dial", 70, 70 * 57, 57, F::rgba, knob (panel)));
    all.push_back (strip ("panelImages", "small_dial", 50, 50 * 57, 57, F::rgba, knob (panel)));
    all.push_back (strip ("panelImages", "dc_dial", 60, 60 * 57, 57, F::rgba, knob (panel)));
    all.push_back (strip ("panelImages", "bigdial", 75, 75 * 64, 64, F::rgba, knob (large)));
}

} // namespace artwork
