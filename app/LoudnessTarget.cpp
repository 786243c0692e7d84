/*
 * Parses --target-lufs and --ceiling, and runs the stage that brings a processed file to the
 * target. add() stores the processed audio as raw interleaved floats in a hidden temporary file
 * and feeds a background meter. deliver() derives a gain from that measurement. When the limiter
 * will act, it reruns gain and limiter over the stored audio as measuring passes, correcting the
 * gain each time, and then makes a final pass that goes to the writer. runPass() reads the file
 * back in blocks and drops the limiter's latency from the front, so the output lines up with the
 * input.
 */
#include "app/LoudnessTarget.h"

#include "app/Errors.h"
#include "app/Interrupts.h"

#include <cmath>

namespace korvane::cli
{

namespace
{
    constexpr double lowestTargetLufs = -60.0, highestTargetLufs = 0.0;
    constexpr double lowestCeiling = -20.0, highestCeiling = 0.0;

    // The limiter takes loudness away as it works, and how much depends on the
    // gain before it: the gain is corrected until the result is this close.
    constexpr double toleranceLu = 0.01;
    // Caps the measuring passes at six, so a file never takes more than eight passes in all.
    constexpr int mostCorrections = 6;

    constexpr int framesPerRead = 8192;

    double parseLevel (const Arguments& args, const char* option, double lowest, double highest, const char* unit)
    {
        const auto text = args.last (option);
        const auto value = parseNumber (text);
        // A value that does not parse or falls outside the range is a usage error, e.g.
        // --target-lufs 3 is above 0.
        if (! value || *value < lowest || *value > highest)
            throw UsageError (std::string ("--") + option + " " + text.toStdString() + ": expected a number from "
                              + juce::String (lowest, 0).toStdString() + " to " + juce::String (highest, 0).toStdString()
                              + " (" + unit + ")");
        return *value;
    }

    double decibelsToGain (double dB)
    {
        return std::pow (10.0, dB / 20.0);
    }
}

std::vector<OptionSpec> targetOptions()
{
    return { { "target-lufs", "", true }, { "ceiling", "", true } };
}

const char* targetHelp()
{
    return "  --target-lufs L     bring each output to an integrated loudness of L LUFS (-60..0):\n"
           "                      after the processor, a gain and a true-peak limiter. Takes two\n"
           "                      or more passes: the processed audio is kept in a hidden\n"
           "                      temporary file beside the output and measured, then the gain\n"
           "                      is found (again while the limiter takes loudness away) and\n"
           "                      the output written\n"
           "  --ceiling C         true-peak ceiling in dBTP (-20..0, default -1.0), held as an\n"
           "                      ITU-R BS.1770 meter measures it (4x oversampled); needs\n"
           "                      --target-lufs\n";
}

std::optional<LoudnessTarget> parseTarget (const Arguments& args)
{
    if (! args.has ("target-lufs"))
    {
        if (args.has ("ceiling"))
            throw UsageError ("--ceiling needs --target-lufs");
        return std::nullopt;
    }

    LoudnessTarget target;
    target.lufs = parseLevel (args, "target-lufs", lowestTargetLufs, highestTargetLufs, "LUFS");
    if (args.has ("ceiling"))
        target.ceilingDbtp = parseLevel (args, "ceiling", lowestCeiling, highestCeiling, "dBTP");
    return target;
}

LoudnessTargetStage::LoudnessTargetStage (const LoudnessTarget& t, const juce::File& out, int channels, double rate)
    : target (t),
      output (out),
      numChannels (channels),
      sampleRate (rate),
      kept (out, juce::TemporaryFile::useHiddenFile),
      keptStream (std::make_unique<juce::FileOutputStream> (kept.getFile())),
      processedMeter (channels, rate)
{
    // The temporary file is opened here, so a folder that cannot be written fails before any
    // processing starts.
    if (! keptStream->openedOk())
        throw Failure ("output " + quoted (output) + ": cannot write a temporary file beside it for the loudness target ("
                       + keptStream->getStatus().getErrorMessage().toStdString() + ")");
    // Prepared once; each pass calls reset() so that no state carries over from the previous pass.
    limiter.prepare (sampleRate, numChannels);
    limiter.setCeiling (target.ceilingDbtp);
}

void LoudnessTargetStage::add (const juce::AudioBuffer<float>& buffer, int start, int numFrames)
{
    interleave (buffer, start, numFrames, numChannels, interleaved);
    // Raw floats in the machine's byte order, interleaved; runPass() reads them back in the same
    // layout.
    if (! keptStream->write (interleaved.data(), interleaved.size() * sizeof (float)))
        throw Failure ("output " + quoted (output) + ": the temporary file for the loudness target cannot be written (disk full?)");
    // This measures the audio before gain and limiter, and deliver() derives the first gain from
    // it.
    processedMeter.add (buffer, start, numFrames);
    framesKept += numFrames;
}

void LoudnessTargetStage::runPass (double gainDb, const Writer& write)
{
    // Flushing first lets the input stream see every byte written so far.
    keptStream->flush();
    juce::FileInputStream in (kept.getFile());
    if (! in.openedOk())
        throw Failure ("output " + quoted (output) + ": the temporary file for the loudness target cannot be read");

    limiter.reset();
    const auto gain = (float) decibelsToGain (gainDb);
    const int latency = limiter.getLatency();
    juce::AudioBuffer<float> buffer (numChannels, framesPerRead);

    // Limited frame p is output frame p - latency: the kept audio, then as many
    // frames of silence as the limiter delays it.
    const juce::int64 end = framesKept + latency;
    // E.g. 10000 frames kept and a latency of 64 give end 10064: a block of 8192, then one of 1872
    // in which 1808 frames come from the file and 64 are silence.
    for (juce::int64 done = 0; done < end; done += framesPerRead)
    {
        stopIfInterrupted();
        const int count = (int) std::min<juce::int64> (framesPerRead, end - done);
        const int fromFile = (int) juce::jlimit<juce::int64> (0, count, framesKept - done);
        // Clearing leaves the frames after fromFile as silence that pushes the limiter's delayed
        // tail out.
        buffer.clear();
        if (fromFile > 0)
        {
            interleaved.resize ((size_t) (fromFile * numChannels));
            const auto bytes = (int) (interleaved.size() * sizeof (float));
            if (in.read (interleaved.data(), bytes) != bytes)
                throw Failure ("output " + quoted (output) + ": the temporary file for the loudness target ends early");
            for (int ch = 0; ch < numChannels; ++ch)
            {
                float* dest = buffer.getWritePointer (ch);
                for (int i = 0; i < fromFile; ++i)
                    dest[i] = interleaved[(size_t) (i * numChannels + ch)] * gain;
            }
        }

        limiter.process (buffer.getArrayOfWritePointers(), count);

        // Only the first block skips anything, exactly `latency` frames (64 in the example), so
        // the writer gets end - latency = framesKept frames.
        const int skip = (int) juce::jlimit<juce::int64> (0, count, latency - done);
        if (count > skip)
            write (buffer, skip, count - skip);
    }
}

double LoudnessTargetStage::measurePass (double gainDb)
{
    MeterThread meter (numChannels, sampleRate);
    runPass (gainDb, [&meter] (juce::AudioBuffer<float>& buffer, int start, int numFrames) { meter.add (buffer, start, numFrames); });
    // Each trial pass gets a fresh meter, so no measurement carries over between trials.
    return meter.finish().integratedLufs;
}

TargetResult LoudnessTargetStage::deliver (const Writer& write)
{
    TargetResult result;
    result.target = target;
    // The processor's own pass counts as the first.
    result.passes = 1;

    const auto processed = processedMeter.finish();
    result.measurable = std::isfinite (processed.integratedLufs);
    if (result.measurable)
    {
        // E.g. a target of -14 LUFS and a measured -20 LUFS give +6 dB.
        result.gainDb = target.lufs - processed.integratedLufs;

        // The limiter sees peaks as the meter does, so it only works when the
        // gained true peak passes the ceiling; then it costs loudness, and the
        // gain is corrected for that on trial passes.
        constexpr double limiterMarginDb = 0.2;  // the limiter aims a little under the ceiling
        // E.g. a true peak of -3 dBTP plus 6 dB gives +3, above -1.2, so trial passes run; if the
        // limiter would stay idle, the first gain is used as it is.
        const bool limiterWorks = processed.truePeakDb + result.gainDb > target.ceilingDbtp - limiterMarginDb;
        for (int correction = 0; limiterWorks && correction < mostCorrections; ++correction)
        {
            const double reached = measurePass (result.gainDb);
            ++result.passes;
            // Stops within 0.01 LU, or when a trial measures no loudness.
            if (! std::isfinite (reached) || std::abs (target.lufs - reached) <= toleranceLu)
                break;
            // Adds the shortfall, e.g. a trial reaching -14.5 against -14 raises the gain by 0.5
            // dB.
            result.gainDb += target.lufs - reached;
        }
    }

    // The final pass always runs, with a gain of 0 dB when the audio could not be measured.
    runPass (result.gainDb, write);
    ++result.passes;
    const double lowestGain = limiter.getLowestGain();
    // The limiter's lowest linear gain as dB of reduction, e.g. 0.5 gives about 6.02; the floor of
    // 1e-10 caps it at 200 dB.
    result.limiterReductionDb = lowestGain < 1.0 ? -20.0 * std::log10 (std::max (lowestGain, 1.0e-10)) : 0.0;
    return result;
}

} // namespace korvane::cli
