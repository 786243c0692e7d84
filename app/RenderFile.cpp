/*
 * Renders one input file into one output file. It builds a processor for the input's channel count
 * and sample rate and pushes fixed 512-frame blocks through it. The processor's latency is trimmed
 * from the start and silence is fed at the end, so the output has the input's length. Kept frames
 * go to the writer and the output meter, or first to a loudness target stage that later writes
 * through the same path. The output is committed only after the writer closes and the input is
 * released. The shared progress counter grows by the input frames read.
 */
#include "app/RenderFile.h"

#include "app/Errors.h"
#include "app/Interrupts.h"
#include "app/MeterThread.h"
#include "app/OutputFile.h"
#include "app/WavIntegerLabel.h"
#include "core/NuvoxAudioProcessor.h"
#include "core/ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace korvane::cli
{

namespace
{
    // Used both for prepareToPlay and as the step of the render loop.
    constexpr int blockSize = 512;

    /** A processor set up as a host sets up an offline render: mono inputs
        through the {1 in, 2 out} layout, settings loaded, then prepared. */
    std::unique_ptr<NuvoxAudioProcessor> makeProcessor (const juce::File& input, int inputChannels, double sampleRate,
                                                        const RenderSettings& settings)
    {
        auto processor = std::make_unique<NuvoxAudioProcessor>();

        // Only input bus 0 is changed; the output layout stays as the processor sets it.
        auto layout = processor->getBusesLayout();
        layout.inputBuses.getReference (0) = juce::AudioChannelSet::canonicalChannelSet (inputChannels);
        if (! processor->setBusesLayout (layout))
            throw Failure ("input " + quoted (input) + ": the processor does not take " + std::to_string (inputChannels) + " channels");

        settings.applyTo (*processor);
        processor->setNonRealtime (true);
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        return processor;
    }

    // The lowest linear gain across all band limiters, starting from 1, which means no reduction.
    double lowestBandLimiterGain (const NuvoxAudioProcessor& processor)
    {
        double lowest = 1.0;
        for (const auto& gain : processor.bandLimiterGain)
            lowest = std::min<double> (lowest, gain.load (std::memory_order_relaxed));
        return lowest;
    }
}

RenderReport renderFile (const RenderJob& job, const RenderSettings& settings, std::atomic<juce::int64>& progress)
{
    const auto started = juce::Time::getMillisecondCounterHiRes();

    // Linked targets are compared, so a link to the input counts as the same file.
    if (! job.force && job.input.getLinkedTarget() == job.output.getLinkedTarget())
        throw Failure ("output " + quoted (job.output) + " would overwrite its input (give --force to allow it)");

    auto input = openInput (job.input, { job.acceptTruncated });
    OutputFile output (job.output);

    RenderReport report;
    report.input = job.input;
    report.output = job.output;
    report.sampleRate = input.reader->sampleRate;
    report.inputChannels = (int) input.reader->numChannels;
    report.declaredFrames = input.declaredFrames;
    report.truncated = input.truncated;

    auto processor = makeProcessor (job.input, report.inputChannels, report.sampleRate, settings);
    // A negative reported latency is treated as zero.
    report.latency = std::max (0, processor->getLatencySamples());

    constexpr int outputChannels = 2;
    const auto sampleFormat = outputSampleFormat (job.output, *input.reader, job.sampleFormat);
    // Lossy formats take their own word length; otherwise the sample format decides between float
    // and fixed point.
    const auto wordLength = isLossy (job.output) ? WordLength::lossy
                            : sampleFormat.isFloat ? WordLength::floatingPoint
                                                   : WordLength::fixedPoint;
    SampleWriter writer (createOutputWriter (job.output, output.openStream(), *input.reader, outputChannels, job.sampleFormat, job.oggQuality),
                         wordLength, job.dither);
    report.wordLength = writer.wordLength();
    // Float output reports 0 bits.
    report.outputBits = writer.wordLength() == WordLength::floatingPoint ? 0 : writer.bits();
    report.dithered = writer.dithered();
    report.outputCanBeFloat = storesFloat (job.output);
    report.outputLimiterOn = processor->getParameter (param::outputLimiterOn) != 0.0f;

    MeterThread inputMeter (report.inputChannels, report.sampleRate);
    MeterThread outputMeter (outputChannels, report.sampleRate);
    juce::AudioBuffer<float> buffer (outputChannels, blockSize);
    juce::MidiBuffer midi;
    double lowestGain = 1.0;

    // Any failed write aborts the render. The output meter receives exactly the frames handed to
    // the writer.
    const auto writeOut = [&] (juce::AudioBuffer<float>& audio, int start, int count)
    {
        if (! writer.write (audio, start, count))
            throw Failure ("output " + quoted (job.output) + " cannot be written (disk full?)");
        outputMeter.add (audio, start, count);
    };
    // When a loudness target is set, kept frames collect in this stage until deliver writes them
    // through writeOut.
    std::optional<LoudnessTargetStage> target;
    if (job.target)
        target.emplace (*job.target, job.output, outputChannels, report.sampleRate);

    // Processed frame p is output frame p - latency: keep processed frames
    // [latency, latency + length), feeding silence once the input has run out.
    juce::int64 length = input.frames();
    // For example, length 1000 and latency 64 give end 1064. The blocks at 0, 512 and 1024 keep
    // 448, 512 and 40 frames, which adds up to 1000.
    juce::int64 end = length + report.latency;
    for (juce::int64 processed = 0; processed < end; processed += blockSize)
    {
        stopIfInterrupted();
        // The frames still to read, clamped to 0..blockSize; zero once the input is exhausted, so
        // the block is pure silence.
        int fromInput = (int) juce::jlimit<juce::int64> (0, blockSize, length - processed);
        // Cleared every block so that short reads and the tail blocks hold zeros.
        buffer.clear();
        if (fromInput > 0)
        {
            const int got = readFrames (input, buffer, processed, fromInput);
            if (got < fromInput)
            {
                // The file shrank while it was read: its data ends here.
                if (! job.acceptTruncated)
                    throw Failure ("input " + quoted (job.input) + " ended at frame " + std::to_string (processed + got)
                                   + " while it was read; it held " + std::to_string (length) + " when it was opened");
                // Shrinking length and end together keeps the latency flush after the new end.
                fromInput = got;
                length = processed + got;
                end = length + report.latency;
                report.truncated = true;
            }
            inputMeter.add (buffer, 0, fromInput);
        }

        processor->processBlock (buffer, midi);
        // Sampled after every block, so the report holds the deepest reduction of the whole
        // render.
        lowestGain = std::min (lowestGain, lowestBandLimiterGain (*processor));

        const auto keepFrom = std::max<juce::int64> (processed, report.latency);
        const auto keepTo = std::min<juce::int64> (processed + blockSize, end);
        if (keepTo > keepFrom)
        {
            const int start = (int) (keepFrom - processed);
            const int count = (int) (keepTo - keepFrom);
            if (target)
                target->add (buffer, start, count);
            else
                writeOut (buffer, start, count);
        }

        // Progress counts input frames read, not output frames written.
        progress += fromInput;
    }

    if (target)
        report.target = target->deliver (writeOut);

    writer.close();  // completes the file's header
    // The relabelling works on the temporary file, after its header is complete and before it is
    // committed.
    if (wordLength == WordLength::fixedPoint && sampleFormat.bits == 32)
        labelWavAsInteger (output.getTemporaryFile());
    input.reader.reset();  // releases the input before --force replaces it
    output.commit();

    // This may be shorter than the length at opening when the input was truncated.
    report.frames = length;

    report.in = inputMeter.finish();
    report.out = outputMeter.finish();
    report.clippedSamples = writer.clippedSamples();
    // Converts the linear gain to dB. For example, a lowest gain of 0.5 reports about 6.02 dB, and
    // the 1e-10 floor limits the figure to 200 dB.
    report.mostGainReductionDb = lowestGain < 1.0 ? -20.0 * std::log10 (std::max (lowestGain, 1.0e-10)) : 0.0;
    report.seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    return report;
}

} // namespace korvane::cli
