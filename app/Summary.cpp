/*
 * Formats the text printed for a rendered or analysed file. describeRender and describeAnalysis
 * build their rows from the same helpers, so headings and figures line up: an 8-wide label after a
 * two-space indent, then 13-wide level columns. number rounds to one decimal and turns non-finite
 * or unavailable figures into "-inf", "inf" or "n/a". clipWarning, targetLine and the truncation
 * note add lines only when the report calls for them. displayPath shortens paths under the working
 * folder.
 */
#include "app/Summary.h"

#include <cmath>

namespace korvane::cli
{

namespace
{
    /** One decimal, "0.0" rather than "-0.0", "-inf" for silence, "n/a" when the
        audio is too short to give the figure at all. */
    juce::String number (double value, bool available = true)
    {
        if (! available)
            return "n/a";
        if (! std::isfinite (value))
            return value < 0.0 ? "-inf" : "inf";
        // Adding 0.0 turns a rounded -0.0 into 0.0: -0.04 gives round(-0.4) / 10 = -0.0, which
        // prints as "0.0".
        return juce::String (std::round (value * 10.0) / 10.0 + 0.0, 1);
    }

    juce::String level (const juce::String& number, const char* unit)
    {
        // Padded to 13 so each value sits under its 13-wide heading from columnHeadings.
        return (number + " " + unit).paddedRight (' ', 13);
    }

    juce::String figuresRow (const char* label, const LoudnessFigures& f)
    {
        // The last column is trimmed so the row ends without trailing spaces. Integrated loudness
        // and range read "n/a" when the figures report them unavailable.
        return juce::String ("  ") + juce::String (label).paddedRight (' ', 8) + level (number (f.samplePeakDb), "dBFS")
               + level (number (f.truePeakDb), "dBTP") + level (number (f.integratedLufs, f.hasIntegrated()), "LUFS")
               + level (number (f.rangeLu, f.hasRange()), "LU").trimEnd() + "\n";
    }

    juce::String columnHeadings()
    {
        // Ten spaces match figuresRow's two-space indent plus its 8-wide label.
        return juce::String ("          ") + juce::String ("sample peak").paddedRight (' ', 13) + juce::String ("true peak").paddedRight (' ', 13)
               + juce::String ("integrated").paddedRight (' ', 13) + "range\n";
    }

    juce::String signedDb (double value)
    {
        const auto text = number (value);
        // Zero and positive values get a plus sign: 1.25 rounds to 1.3 and reads "+1.3 dB".
        return (text.startsWithChar ('-') ? "" : "+") + text + " dB";
    }

    juce::String targetLine (const TargetResult& t, const LoudnessFigures& out)
    {
        juce::String line;
        line << "  target: " << number (t.target.lufs) << " LUFS, ceiling " << number (t.target.ceilingDbtp) << " dBTP -> ";
        // Without a measurement no gain is shown, but the limiter figure and the pass count are
        // still printed.
        if (t.measurable)
            line << number (out.integratedLufs) << " LUFS, " << number (out.truePeakDb) << " dBTP: gain " << signedDb (t.gainDb);
        else
            line << "no gain (too short or silent to measure)";
        return line << ", true-peak limiter " << number (t.limiterReductionDb) << " dB most gain reduction, "
                    << t.passes << " passes\n";
    }

    juce::String duration (double seconds)
    {
        // Truncates to whole minutes. The rest keeps one decimal and is zero-padded to four
        // characters, so 75.5 s reads "1:15.5" and 5 s reads "0:05.0".
        const int minutes = (int) (seconds / 60.0);
        return juce::String (minutes) + ":" + juce::String (seconds - 60.0 * minutes, 1).paddedLeft ('0', 4);
    }

    /** Whole numbers from 10 up, one decimal below, so a short file never reads "0x". */
    juce::String speedText (double speed)
    {
        // 12.6 reads "13", while 3.2 keeps its decimal.
        return speed >= 10.0 ? juce::String (juce::roundToInt (speed)) : juce::String (speed, 1);
    }

    juce::String sampleFormatText (const RenderReport& r)
    {
        // Only fixed point falls through to bit depth and dither. Undithered output of 32 bits or
        // more reads "no dither needed"; below 32 bits it points to --no-dither.
        switch (r.wordLength)
        {
            case WordLength::floatingPoint: return "32-bit float";
            case WordLength::lossy:         return "Ogg Vorbis (lossy)";
            case WordLength::fixedPoint:    break;
        }
        return juce::String (r.outputBits) + "-bit integer, "
               + (r.dithered ? "TPDF dither" : (r.outputBits < 32 ? "no dither (--no-dither)" : "no dither needed"));
    }

    /** What would keep the peaks inside the file, for these settings and this format. */
    juce::String clippingAdvice (const RenderReport& r)
    {
        juce::StringArray remedies;
        // The limiter is suggested only when it is off; lowering the gain is always offered.
        if (! r.outputLimiterOn)
            remedies.add ("switch on the output limiter (--set outputLimiterOn=1)");
        remedies.add ("lower the output gain (--set outputGain=...)");
        // Float output is suggested only when the format allows it and the file is neither float
        // nor lossy already.
        if (r.outputCanBeFloat && r.wordLength == WordLength::fixedPoint)
            remedies.add ("write 32-bit float (--bits 32f)");
        return remedies.joinIntoString (", or ");
    }
}

juce::String displayPath (const juce::File& file)
{
    const auto here = juce::File::getCurrentWorkingDirectory();
    // Files outside the working folder, and the folder itself, keep their full path.
    return file.isAChildOf (here) ? file.getRelativePathFrom (here) : file.getFullPathName();
}

juce::String clipWarning (const RenderReport& r)
{
    // Counted clipped samples come first. Otherwise a float file peaking above 0 dBFS gets a
    // milder warning, because the file itself still holds those peaks.
    if (r.clippedSamples > 0)
        return "clipped: " + juce::String (r.clippedSamples) + " samples held at full scale in the "
               + (r.wordLength == WordLength::lossy ? juce::String ("Ogg Vorbis") : juce::String (r.outputBits) + "-bit")
               + " file (" + clippingAdvice (r) + ")";
    if (r.wordLength == WordLength::floatingPoint && r.out.samplePeakDb > 0.0)
        return "peaks above 0 dBFS: kept in the float file, but they clip when it is converted to fixed point ("
               + clippingAdvice (r) + ")";
    return {};
}

juce::String describeAnalysis (const Analysis& a)
{
    juce::String text;
    // Any channel count other than 1 is described as stereo.
    text << displayPath (a.file) << "\n"
         << "  " << juce::roundToInt (a.sampleRate) << " Hz, " << (a.channels == 1 ? "mono" : "stereo") << ", "
         << duration (a.frames / a.sampleRate) << ", " << a.bits << "-bit " << (a.isFloat ? "float" : "integer") << "\n"
         << columnHeadings()
         << figuresRow ("file", a.figures);
    return text;
}

juce::String describeRender (const RenderReport& r)
{
    const double seconds = r.frames / r.sampleRate;
    // The speed stays 0 when the measured render time is not positive, so there is no division by
    // zero.
    const double speed = r.seconds > 0.0 ? seconds / r.seconds : 0.0;

    juce::String text;
    text << displayPath (r.input) << " -> " << displayPath (r.output) << "\n"
         << "  " << juce::roundToInt (r.sampleRate) << " Hz, " << (r.inputChannels == 1 ? "mono in, stereo out" : "stereo")
         << ", " << duration (seconds) << ", latency " << r.latency << " frames trimmed, rendered in "
         << juce::String (r.seconds, 2) << " s (" << speedText (speed) << "x real time)\n"
         << columnHeadings()
         << figuresRow ("input", r.in)
         << figuresRow ("output", r.out)
         << "  output written as " << sampleFormatText (r) << "; measured as written\n"
         << "  band limiters: " << number (r.mostGainReductionDb) << " dB most gain reduction\n";
    // The clip warning, target line and truncation note each appear only when they apply, in that
    // order.
    if (const auto warning = clipWarning (r); warning.isNotEmpty())
        text << "  " << warning << "\n";
    if (r.target)
        text << targetLine (*r.target, r.out);
    if (r.truncated)
        text << "  truncated: the input's header says " << r.declaredFrames << " frames; rendered the " << r.frames
             << " the file holds\n";
    return text;
}

} // namespace korvane::cli
