#include "app/Summary.h"

#include <cmath>

namespace korvane::cli
{

namespace
{
    juce::String level (double value, const char* unit)
    {
        const auto number = std::isfinite (value) ? juce::String (value, 1) : juce::String ("-inf");
        return (number + " " + unit).paddedRight (' ', 13);
    }

    juce::String figuresRow (const char* label, const LoudnessFigures& f)
    {
        return juce::String ("  ") + juce::String (label).paddedRight (' ', 8) + level (f.samplePeakDb, "dBFS")
               + level (f.truePeakDb, "dBTP") + level (f.integratedLufs, "LUFS") + level (f.rangeLu, "LU").trimEnd() + "\n";
    }

    juce::String duration (double seconds)
    {
        const int minutes = (int) (seconds / 60.0);
        return juce::String (minutes) + ":" + juce::String (seconds - 60.0 * minutes, 1).paddedLeft ('0', 4);
    }
}

juce::String displayPath (const juce::File& file)
{
    const auto here = juce::File::getCurrentWorkingDirectory();
    return file.isAChildOf (here) ? file.getRelativePathFrom (here) : file.getFullPathName();
}

juce::String describeRender (const RenderReport& r)
{
    const double seconds = r.frames / r.sampleRate;
    const double speed = r.seconds > 0.0 ? seconds / r.seconds : 0.0;

    juce::String text;
    text << displayPath (r.input) << " -> " << displayPath (r.output) << "\n"
         << "  " << juce::roundToInt (r.sampleRate) << " Hz, " << (r.inputChannels == 1 ? "mono in, stereo out" : "stereo")
         << ", " << duration (seconds) << ", latency " << r.latency << " frames trimmed, rendered in "
         << juce::String (r.seconds, 2) << " s (" << juce::roundToInt (speed) << "x real time)\n"
         << "          " << juce::String ("sample peak").paddedRight (' ', 13) << juce::String ("true peak").paddedRight (' ', 13)
         << juce::String ("integrated").paddedRight (' ', 13) << "range\n"
         << figuresRow ("input", r.in)
         << figuresRow ("output", r.out)
         << "  band limiters: " << juce::String (r.mostGainReductionDb, 1) << " dB most gain reduction\n";
    if (r.truncated)
        text << "  truncated: the input's header says " << r.declaredFrames << " frames; rendered the " << r.frames
             << " the file holds\n";
    if (r.outputClipped)
        text << "  clipped: the output peaks above 0 dBFS, which a " << r.outputBits << "-bit file cannot hold"
             << " (switch on the output limiter or write 32f)\n";
    return text;
}

} // namespace korvane::cli
