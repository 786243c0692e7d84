/*
 * Turns a parameter index and its 0..1 value into the text the plug-in window shows for it. A
 * table of readouts comes first. For each listed parameter it names either a rotary dial's label
 * mode or a DSP block's own parameter index, and each block readout is produced by a fresh block
 * built at the given sample rate, fed the value and asked for its display text. A unit is appended
 * only when the text holds a digit. Parameters not in the table fall through to the per-band
 * ranges, then to the switches and the internal curve selection, and anything else yields empty
 * text.
 */
#include "app/ParameterText.h"

#include "core/InternalPrograms.h"
#include "core/ParameterTable.h"
#include "dsp/ditherBlock.h"
#include "dsp/dynamicsBlock.h"
#include "dsp/limiterBlock.h"
#include "dsp/multibandBlock.h"
#include "editor/ValueText.h"
#include "widgets/rotaryDial.h"

namespace korvane::cli
{

namespace
{
    using namespace korvane::param;

    // Picks the branch readoutText takes: the dial's static label function or one of four block
    // types.
    enum class Source { dial, compressor, limiter, dither, multiband };

    /** Where a readout's text comes from: a dial's label mode or a block's own
        parameter index, and the unit the window shows it in. */
    struct Readout
    {
        // Matched against the index given to parameterText by a linear scan, so the first entry
        // for a parameter wins.
        int parameter;
        Source source;
        int index;          // dial label mode, or the block's parameter index
        // Appended by withUnit; an empty string adds nothing, and a unit starting with ':' is
        // joined without a space.
        const char* unit;
    };

    constexpr Readout readouts[] = {
        { inputGain, Source::dial, 8, "dB" },
        { outputGain, Source::dial, 8, "dB" },
        { masterIntensity, Source::dial, 5, "%" },
        { bandLimiterRelease, Source::dial, 7, "ms" },
        { modulationDepth, Source::dial, 9, "" },
        { stereoSynthAngle, Source::dial, 10, "deg" },
        { stereoSynthMix, Source::dial, 5, "%" },
        { compThreshold, Source::compressor, 0, "dB" },
        { compRatio, Source::compressor, 1, ":1" },
        { compAttack, Source::compressor, 3, "us" },
        { compRelease, Source::compressor, 4, "ms" },
        { gateThreshold, Source::compressor, 6, "dB" },
        { gateAttack, Source::compressor, 7, "x10 us" },
        { gateRelease, Source::compressor, 8, "x10 ms" },
        { compMix, Source::compressor, 9, "%" },
        { compOutput, Source::compressor, 10, "" },
        { limiterThreshold, Source::limiter, 0, "dB" },
        { limiterOutput, Source::limiter, 1, "dB" },
        { limiterRelease, Source::limiter, 2, "x10 ms" },
        { limiterAttack, Source::limiter, 3, "x10 us" },
        { ditherWordLength, Source::dither, 0, "bits" },
        { ditherType, Source::dither, 1, "" },
        { ditherOffset, Source::dither, 3, "" },
        { mbLowCrossover, Source::multiband, 1, "Hz" },
        { mbHighCrossover, Source::multiband, 2, "Hz" },
        { mbLowDrive, Source::multiband, 3, "" },
        { mbMidDrive, Source::multiband, 4, "" },
        { mbHighDrive, Source::multiband, 5, "" },
        { mbLowGain, Source::multiband, 6, "dB" },
        { mbMidGain, Source::multiband, 7, "dB" },
        { mbHighGain, Source::multiband, 8, "dB" },
        { mbAttack, Source::multiband, 9, "x10 us" },
        { mbRelease, Source::multiband, 10, "x10 ms" },
        { mbMix, Source::multiband, 13, "%" },
    };

    /** The text a block shows for one of its parameters, from a block of its own fed this value. */
    template <typename Block, typename... Extra>
    juce::String blockText (double sampleRate, int blockIndex, float value, Extra&... extra)
    {
        // A fresh block per call, so the text depends only on this value and the block's
        // constructed defaults. Any extra arguments go straight to the constructor by reference.
        Block block (sampleRate, extra...);
        // The same index both sets the value and reads the display, so each table entry must give
        // the block's own parameter index.
        block.setMyParameter (blockIndex, value);
        return juce::String (block.getParameterDisplay (blockIndex));
    }

    juce::String readoutText (const Readout& r, float value, double sampleRate)
    {
        switch (r.source)
        {
            // An empty optional becomes empty text, which withUnit then returns without a unit.
            case Source::dial:       return rotaryDial::labelText (r.index, value).value_or (juce::String());
            case Source::compressor: return blockText<dynamicsBlock> (sampleRate, r.index, value);
            case Source::limiter:    return blockText<limiterBlock> (sampleRate, r.index, value);
            case Source::multiband:  return blockText<multibandBlock> (sampleRate, r.index, value);
            case Source::dither:
            {
                // The dither block's constructor takes a random source; this one lives only for
                // this call.
                randomSource random;
                return blockText<ditherBlock> (sampleRate, r.index, value, random);
            }
        }
        // Reached only if the source holds a value outside the enum.
        return {};
    }

    // Text with no digit, such as a word, stays bare. For example, "-3.0" with "dB" gives "-3.0
    // dB" and "4.0" with ":1" gives "4.0:1".
    juce::String withUnit (const juce::String& text, const char* unit)
    {
        const juce::String u (unit);
        if (u.isEmpty() || ! text.containsAnyOf ("0123456789"))
            return text;
        return u.startsWith (":") ? text + u : text + " " + u;
    }

    // True for numBands consecutive indices starting at first; if numBands were 4 and first 20,
    // indices 20 to 23 match.
    bool inBandRange (int index, int first) { return index >= first && index < first + numBands; }

    juce::String curveText (int index, float value)
    {
        // A negative selection means no internal program is chosen.
        const int selected = internalProgramIndex (value);
        if (selected < 0)
            return "none";
        // The letter parameter counts from 'A' and the number parameter from 1, so selection 2
        // shows as "C" or "3".
        return index == internalProgramLetter ? juce::String::charToString ((juce::juce_wchar) ('A' + selected))
                                              : juce::String (selected + 1);
    }
}

juce::String parameterText (int index, float value, double sampleRate)
{
    // Table readouts take precedence over the range and switch checks below.
    for (const auto& r : readouts)
        if (r.parameter == index)
            return withUnit (readoutText (r, value, sampleRate), r.unit);

    // The " %" is added directly, without withUnit's digit test.
    if (inBandRange (index, bandIntensity0))
        return percentText (value) + " %";
    if (inBandRange (index, bandOutputGain0))
        return withUnit (decibelText (value), "dB");
    // Any positive value turns a band limiter on.
    if (inBandRange (index, bandLimiterOn0))
        return value > 0.0f ? "on" : "off";

    switch (index)
    {
        // These switches are on for any non-zero value, not only above one half.
        case outputLimiterOn: case modulationOn: case rightDelayOn: case stereoSynthOn:
            return value != 0.0f ? "on" : "off";
        case limiterBypass: case ditherBypass: case mbBypass: case bassBypass:
            // Bypass parameters read inverted: below 0.5 the block runs.
            return value < 0.5f ? "on" : "bypassed";
        case internalProgramLetter: case internalProgramNumber:
            return curveText (index, value);
        case mbBeforeSplit:
            return value > 0.5f ? "before split" : "after split";
        default:
            // Reserved and unlisted parameters give empty text.
            return {};
    }
}

} // namespace korvane::cli
