/*
 * Collects one JSON object per file into an array (a render, an analysis or a failure), then
 * print() wraps that array with the command name, the failure count and the interrupted flag and
 * writes it to stdout as one line. Each object is a juce::DynamicObject handed to a juce::var,
 * which holds it by reference count. fileObject() builds the fields every result shares, and the
 * two add() overloads extend it with their own.
 */
#include "app/JsonReport.h"

#include <cmath>
#include <iostream>

namespace korvane::cli
{

namespace
{
    juce::var number (double value, bool available = true)
    {
        // A figure that is unavailable or not finite (silence measures -inf) becomes a void var,
        // which JSON prints as null.
        return available && std::isfinite (value) ? juce::var (value) : juce::var();
    }

    juce::var figures (const LoudnessFigures& f)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("samplePeakDbfs", number (f.samplePeakDb));
        o->setProperty ("truePeakDbtp", number (f.truePeakDb));
        // Null under 0.4 s of measured audio; the range is null under 3 s.
        o->setProperty ("integratedLufs", number (f.integratedLufs, f.hasIntegrated()));
        o->setProperty ("loudnessRangeLu", number (f.rangeLu, f.hasRange()));
        return o;
    }

    /** A result's object with what every file has: where it is, its rate, channels and length. */
    juce::DynamicObject* fileObject (const juce::File& file, double sampleRate, int channels, juce::int64 frames)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("input", file.getFullPathName());
        o->setProperty ("sampleRate", sampleRate);
        o->setProperty ("channels", channels);
        o->setProperty ("frames", frames);
        // Derived from frames, e.g. 441000 frames at 44100 Hz give 10.0 seconds.
        o->setProperty ("seconds", frames / sampleRate);
        return o;
    }

    const char* wordLengthName (WordLength w)
    {
        switch (w)
        {
            case WordLength::floatingPoint: return "float";
            case WordLength::lossy:         return "lossy";
            case WordLength::fixedPoint:    return "integer";
        }
        return "";
    }
}

JsonReport::JsonReport (const char* commandName) : command (commandName) {}

void JsonReport::add (const RenderReport& r)
{
    auto* o = fileObject (r.input, r.sampleRate, r.inputChannels, r.frames);
    o->setProperty ("output", r.output.getFullPathName());
    o->setProperty ("latencyFrames", r.latency);
    o->setProperty ("inputFigures", figures (r.in));
    o->setProperty ("outputFigures", figures (r.out));
    o->setProperty ("outputSamples", wordLengthName (r.wordLength));
    // A bit depth is given only for fixed-point output; float and lossy output get null.
    o->setProperty ("outputBits", r.wordLength == WordLength::fixedPoint ? juce::var (r.outputBits) : juce::var());
    o->setProperty ("dither", r.dithered ? "tpdf" : "none");
    o->setProperty ("clippedSamples", r.clippedSamples);
    o->setProperty ("mostBandGainReductionDb", r.mostGainReductionDb);
    o->setProperty ("renderSeconds", r.seconds);
    files.add (o);
}

void JsonReport::add (const Analysis& a)
{
    auto* o = fileObject (a.file, a.sampleRate, a.channels, a.frames);
    o->setProperty ("bits", a.bits);
    o->setProperty ("float", a.isFloat);
    o->setProperty ("figures", figures (a.figures));
    files.add (o);
}

void JsonReport::addFailure (const juce::File& file, const juce::String& error)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("input", file.getFullPathName());
    o->setProperty ("error", error);
    files.add (o);
    // A failure is listed in files like a result, and counted as well so the total can be read
    // directly.
    ++failed;
}

void JsonReport::print (bool interrupted) const
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("command", command);
    o->setProperty ("files", files);
    o->setProperty ("failed", failed);
    o->setProperty ("interrupted", interrupted);
    // std::endl flushes, so the whole document reaches stdout before the program goes on or exits.
    std::cout << juce::JSON::toString (juce::var (o)) << std::endl;
}

} // namespace korvane::cli
