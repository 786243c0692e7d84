// korvane render: every input through its own processor into its output file.

#include "app/BatchRender.h"
#include "app/Commands.h"
#include "app/Errors.h"
#include "app/Interrupts.h"
#include "app/JsonReport.h"
#include "app/OutputFile.h"
#include "app/ProgressBar.h"
#include "app/StateFile.h"
#include "app/Summary.h"
#include "core/NuvoxAudioProcessor.h"

#include <iostream>
#include <set>
#include <thread>

namespace korvane::cli
{

namespace
{
    // The first part of the help; runRender prints the delivery options, the settings and helpEnd
    // after it.
    const char* const help =
        "usage: korvane render IN... (-o OUT | --out-dir DIR) [OPTIONS]\n"
        "\n"
        "Processes each input file through the mastering processor at the file's own\n"
        "sample rate and writes the result, aligned with the input: the processor's\n"
        "latency is trimmed and its tail flushed, so the output has the input's length.\n"
        "Mono inputs come out in stereo. Reads and writes WAV, AIFF, FLAC and Ogg Vorbis;\n"
        "the output's extension chooses its format. Each output is written to a hidden\n"
        "temporary file and renamed into place when complete.\n"
        "\n"
        "options:\n"
        "  -o, --output OUT    the output file (one input only)\n"
        "  --out-dir DIR       write each output under the input's file name into DIR\n"
        "  --format F          with --out-dir: write wav, flac, aiff or ogg (the name\n"
        "                      gets that extension; default: the input's format)\n"
        "  --ogg-quality Q     Ogg Vorbis quality 0..10 (default 9, about 320 kbps)\n"
        "  --bits 16|24|32|32f sample format of the output: integers of 16, 24 or 32\n"
        "                      bits (32 in WAV only) or 32-bit float (default: the\n"
        "                      input's; ignored by Ogg Vorbis)\n"
        "  --no-dither         round to 16 or 24 bits without the default TPDF dither\n"
        "  --fail-on-clip      exit with 3 when any output has clipped samples\n"
        "  --force             allow an output to replace its own input\n"
        "  --accept-truncated  render what there is of an input whose data stops short\n"
        "                      of the length its header gives (such an input fails\n"
        "                      otherwise); the summary says so\n"
        "  -j, --jobs N        files rendered at once (default: the number of cores)\n"
        "  -q, --quiet         print nothing but errors\n"
        "  --json              print the results of all files as one JSON document\n"
        "                      instead of the summaries (errors still go to stderr)\n"
        "  --save-state FILE   write the settings as a saved state (XML text if FILE ends\n"
        "                      in .xml, else the binary chunk); inputs are then optional\n"
        "  -h, --help          this text\n"
        "\n"
        "delivery:\n";

    const char* const settingsHeading =
        "\n"
        "settings:\n";

    const char* const helpEnd =
        "\n"
        "Prints a summary per file: sample peak, true peak (dBTP), integrated loudness\n"
        "(LUFS, EBU R128) and loudness range of input and output, the output's sample\n"
        "format and dither, clipped samples, and the most gain reduction of any band\n"
        "limiter. The output is measured as written: after dither, rounding and\n"
        "clipping. A progress bar shows on a terminal for inputs longer than a few\n"
        "seconds.\n"
        "\n"
        "exit codes: 0 success, 1 a file failed, 2 usage error, 3 clipped (with\n"
        "--fail-on-clip), 130/143 interrupted by SIGINT/SIGTERM (no temporary files\n"
        "are left; outputs already finished are kept).\n";

    // Settings options (with seed), then the delivery target options, then render's own; a true
    // third field means the option takes a value.
    std::vector<OptionSpec> options()
    {
        auto list = settingsOptions (SeedOption::offered);
        const auto target = targetOptions();
        list.insert (list.end(), target.begin(), target.end());
        list.insert (list.end(), { { "output", "o", true }, { "out-dir", "", true }, { "format", "", true }, { "ogg-quality", "", true }, { "bits", "", true },
                                   { "force", "", false }, { "accept-truncated", "", false }, { "no-dither", "", false },
                                   { "fail-on-clip", "", false }, { "jobs", "j", true }, { "quiet", "q", false }, { "json", "", false },
                                   { "save-state", "", true }, { "help", "h", false } });
        return list;
    }

    // Builds one job per positional input. Every usage rule is checked and UsageError is thrown
    // before any file is rendered.
    std::vector<RenderJob> makeJobs (const Arguments& args)
    {
        const auto& inputs = args.positional();
        const bool toFile = args.has ("output");
        const bool toFolder = args.has ("out-dir");

        if (inputs.isEmpty())
            throw UsageError ("no input files");
        // Exactly one of -o and --out-dir must be given.
        if (toFile == toFolder)
            throw UsageError ("give either -o OUT or --out-dir DIR");
        if (toFile && inputs.size() > 1)
            throw UsageError ("-o takes one input; use --out-dir DIR for several");

        const auto target = parseTarget (args);
        if (toFile && args.has ("format"))
            throw UsageError ("--format is for --out-dir; with -o the output's extension chooses the format");
        const auto formatName = args.has ("format") ? parseFormatName (args.last ("format")) : juce::String();

        std::optional<SampleFormat> sampleFormat;
        if (args.has ("bits"))
            sampleFormat = parseSampleFormat (args.last ("bits"));

        // parseCount enforces the lower bound of 0; the upper bound is checked here.
        const int oggQuality = args.has ("ogg-quality") ? parseCount ("--ogg-quality", args.last ("ogg-quality"), 0) : defaultOggQuality;
        if (oggQuality > highestOggQuality)
            throw UsageError ("--ogg-quality " + args.last ("ogg-quality").toStdString() + ": expected 0 to "
                              + std::to_string (highestOggQuality));

        const auto folder = toFolder ? argumentFile (args.last ("out-dir")) : juce::File();
        std::vector<RenderJob> jobs;
        std::set<juce::String> outputs;
        for (const auto& name : inputs)
        {
            RenderJob job;
            job.input = argumentFile (name);
            // With --out-dir, each output is named after its input inside the folder, with the
            // extension changed by --format if given.
            job.output = toFile ? argumentFile (args.last ("output")) : outputInFolder (folder, job.input, formatName);
            job.sampleFormat = sampleFormat;
            job.force = args.has ("force");
            job.target = target;
            job.dither = ! args.has ("no-dither");
            job.oggQuality = oggQuality;
            job.acceptTruncated = args.has ("accept-truncated");

            // Only a -o path is checked here; a folder output is created below instead.
            if (toFile)
                checkedOutputPath (job.output);
            checkOutputFormat (job.output, sampleFormat);
            // Rejects duplicate full output paths, for example a.wav and a.flac with --format wav,
            // which would both write DIR/a.wav.
            if (! outputs.insert (job.output.getFullPathName()).second)
                throw UsageError ("two inputs would both write " + quoted (job.output));
            jobs.push_back (job);
        }

        // The folder is created only after every job has passed its checks.
        if (toFolder)
            createOutputFolder (folder, "--out-dir");
        return jobs;
    }

    // A processor of its own, used only to apply the settings and save its state; the render
    // processors are built per file.
    void saveSettings (const RenderSettings& settings, const juce::File& file)
    {
        NuvoxAudioProcessor processor;
        settings.applyTo (processor);
        saveStateFile (processor, file);
    }

    /** Frames in all inputs that open, for the progress bar. */
    juce::int64 totalFrames (const std::vector<RenderJob>& jobs, double& longestSeconds)
    {
        juce::int64 total = 0;
        longestSeconds = 0.0;
        for (const auto& job : jobs)
        {
            try
            {
                const auto input = openInput (job.input, { true, false });
                total += input.frames();
                // Each file's frames are divided by its own sample rate.
                longestSeconds = std::max (longestSeconds, (double) input.frames() / input.reader->sampleRate);
            }
            catch (const Failure&)
            {
                // reported when the file itself is rendered
            }
        }
        return total;
    }

    /** What the user asked to be told, and when to fail. */
    struct Reporting
    {
        bool quiet = false;
        bool json = false;
        bool failOnClip = false;
    };

    // Renders all jobs on the given number of threads, reports each job as it completes and
    // returns the exit code. The first callback runs once per job, and the second receives the
    // frames done so far.
    int renderJobs (const std::vector<RenderJob>& jobs, const RenderSettings& settings, int threads, Reporting reporting)
    {
        // Installed before any rendering, so an interruption can stop the workers.
        catchInterrupts();
        // --json implies quiet, so the summaries never mix with the JSON document.
        const bool quiet = reporting.quiet || reporting.json;
        JsonReport json ("render");
        double longestSeconds = 0.0;
        const auto total = totalFrames (jobs, longestSeconds);
        constexpr double secondsWorthABar = 5.0;
        // The bar is shown only when output is not silenced, stderr is a terminal, and some input
        // lasts at least 5 seconds.
        ProgressBar progress (! quiet && ProgressBar::canDraw() && longestSeconds >= secondsWorthABar);

        size_t failures = 0, clipped = 0, finished = 0, done = 0;
        bool printedAny = false;
        renderAll (jobs, settings, threads,
                   [&] (size_t job, const RenderOutcome& outcome)
                   {
                       // Clears the bar first so that errors and summaries do not land on its
                       // line. done counts every completed job, whether failed or interrupted.
                       progress.clear();
                       ++done;
                       // An interrupted job counts neither as a failure nor as finished.
                       if (outcome.interrupted)
                           return;
                       if (! outcome.report)
                       {
                           ++failures;
                           printError ("render", outcome.error);
                           json.addFailure (jobs[job].input, outcome.error);
                       }
                       else
                       {
                           ++finished;
                           json.add (*outcome.report);
                           // Counts outputs with any clipped sample, not the number of samples.
                           clipped += outcome.report->clippedSamples > 0 ? 1 : 0;
                           if (! quiet)
                           {
                               // A blank line separates consecutive summaries.
                               std::cout << (printedAny ? "\n" : "") << describeRender (*outcome.report) << std::flush;
                               printedAny = true;
                           }
                       }
                   },
                   [&] (juce::int64 framesDone)
                   {
                       // The fraction is taken over the frames of every input that opened; a total
                       // of zero gives 0, and the result is capped at 1 below.
                       const double fraction = total > 0 ? (double) framesDone / (double) total : 0.0;
                       // A single job shows its path; several show, for example, "2 of 5 files" by
                       // completed count.
                       const auto label = jobs.size() == 1 ? displayPath (jobs[0].input)
                                                           : juce::String (done) + " of " + juce::String (jobs.size()) + " files";
                       progress.show (std::min (1.0, fraction), label);
                   });

        // The JSON document is printed even when interrupted, with a flag saying so.
        if (reporting.json)
            json.print (interruptingSignal() != 0);
        // An interruption takes precedence over failures and clipping in the exit code.
        if (interruptingSignal() != 0)
        {
            progress.clear();
            printError ("render", "interrupted; unfinished outputs removed, " + juce::String (finished) + " finished kept");
            return interruptedExitCode();
        }
        // The failure count is printed only when there are several files.
        if (failures > 0 && jobs.size() > 1)
            printError ("render", juce::String (failures) + " of " + juce::String (jobs.size()) + " files failed");
        if (failures > 0)
            return exitFailure;
        // The clipping exit applies only when no file failed.
        if (reporting.failOnClip && clipped > 0)
        {
            printError ("render", juce::String (clipped) + " of " + juce::String (jobs.size()) + " outputs clipped (--fail-on-clip)");
            return exitClipped;
        }
        return exitSuccess;
    }
}

int runRender (const juce::StringArray& argv)
{
    const Arguments args (argv, options());
    if (args.has ("help"))
    {
        printHelp (help);
        printHelp (targetHelp());
        printHelp (settingsHeading);
        printHelp (settingsHelp (SeedOption::offered).toRawUTF8());
        printHelp (helpEnd);
        return exitSuccess;
    }

    // hardware_concurrency may return 0, so at least one thread is used.
    const int threads = args.has ("jobs") ? parseCount ("--jobs", args.last ("jobs"), 1)
                                          : (int) std::max (1u, std::thread::hardware_concurrency());
    const auto settings = parseSettings (args);
    // --save-state with no inputs skips makeJobs, so the -o and --out-dir checks do not apply.
    const bool onlySaveState = args.positional().isEmpty() && args.has ("save-state");
    const auto jobs = onlySaveState ? std::vector<RenderJob>() : makeJobs (args);

    // The state is saved before any rendering starts.
    if (args.has ("save-state"))
        saveSettings (settings, argumentFile (args.last ("save-state")));

    // jobs is empty only in the save-state-only case, because makeJobs throws when there are no
    // inputs.
    return jobs.empty() ? exitSuccess : renderJobs (jobs, settings, threads, { args.has ("quiet"), args.has ("json"), args.has ("fail-on-clip") });
}

} // namespace korvane::cli
