// korvane snapshot: a picture of the plug-in window, drawn without a display.

#include "app/Arguments.h"
#include "app/Commands.h"
#include "app/DemoPiece.h"
#include "app/Errors.h"
#include "app/OutputFile.h"
#include "app/RenderSettings.h"
#include "core/NuvoxAudioProcessor.h"

#include <iostream>
#include <memory>

namespace korvane::cli
{

namespace
{
    const char* const help =
        "usage: korvane snapshot [--program N|NAME] [--state FILE] [--play SECONDS] -o FILE.png\n"
        "\n"
        "Draws the plug-in window as it opens on a processor with these settings and\n"
        "writes it as a PNG picture. No display is needed.\n"
        "\n"
        "options:\n"
        "  -o, --output FILE   the picture to write (.png)\n"
        "  --play SECONDS      first play that much of the demo piece (see 'korvane demo')\n"
        "                      through the processor, so that the meters show it\n"
        "  -h, --help          this text\n"
        "\n"
        "settings (default: program 0):\n";

    // The demo piece is made at this rate and the processor is prepared for it, so --play seconds
    // convert straight to frames.
    constexpr double playSampleRate = 44100.0;
    constexpr int playBlockSize = 512;
    constexpr double meterIntervalSeconds = 0.044;   // how often the window's meters repaint
    constexpr double longestPlay = 20.0;

    double parsePlaySeconds (const juce::String& text)
    {
        const auto trimmed = text.trim();
        // Only digits and dots pass, so negative values and exponents are refused. Zero is
        // accepted, and runSnapshot then skips playing.
        if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789."))
            throw UsageError ("--play " + text.toStdString() + ": not a number of seconds");
        const double seconds = trimmed.getDoubleValue();
        if (seconds > longestPlay)
            throw UsageError ("--play " + text.toStdString() + ": at most 20 seconds (the demo piece's length)");
        return seconds;
    }

    /** Plays the start of the demo piece through the processor in blocks,
        painting the window every meter interval as its timers would. */
    void play (NuvoxAudioProcessor& processor, juce::Component& window, double seconds)
    {
        // The processor is prepared at the play rate and block size before the first processBlock.
        // releaseResources after the loop pairs with this prepareToPlay.
        processor.setRateAndBufferSizeDetails (playSampleRate, playBlockSize);
        processor.prepareToPlay (playSampleRate, playBlockSize);

        auto piece = makeDemoPiece (playSampleRate);
        // Capped at the piece's length; for example 2.5 s gives 110250 frames.
        const int total = juce::jmin (piece.getNumSamples(), (int) (seconds * playSampleRate));
        const int paintEvery = (int) (meterIntervalSeconds * playSampleRate);
        juce::MidiBuffer midi;
        int sinceRepaint = 0;

        for (int start = 0; start < total; start += playBlockSize)
        {
            const int length = juce::jmin (playBlockSize, total - start);
            // Wraps two of the piece's channels, starting at start, without copying, so
            // processBlock writes its output back into the piece.
            juce::AudioBuffer<float> block (piece.getArrayOfWritePointers(), 2, start, length);
            processor.processBlock (block, midi);

            sinceRepaint += length;
            // A paint runs every 1940 frames (0.044 × 44100, truncated). The remainder carries
            // over, so paints keep the meter rate across 512-frame blocks. Only the painting
            // matters here; the snapshot image is thrown away.
            if (sinceRepaint >= paintEvery)
            {
                sinceRepaint -= paintEvery;
                window.createComponentSnapshot (window.getLocalBounds());
            }
        }
        processor.releaseResources();
    }

}

int runSnapshot (const juce::StringArray& argv)
{
    auto options = settingsOptions (SeedOption::offered);
    // The settings options come first, then this command's own output, play and help options;
    // --seed is offered here too.
    options.insert (options.end(), { { "output", "o", true }, { "play", "", true }, { "help", "h", false } });
    const Arguments args (argv, options);
    if (args.has ("help"))
    {
        printHelp (help);
        printHelp (settingsHelp (SeedOption::offered).toRawUTF8());
        return exitSuccess;
    }
    args.rejectPositionals();
    if (! args.has ("output"))
        throw UsageError ("no picture to write (-o FILE.png)");

    const auto target = argumentFile (args.last ("output"));
    if (! target.hasFileExtension ("png"))
        throw UsageError ("-o " + args.last ("output").toStdString() + ": the picture is written as PNG (.png)");
    // The output path is checked before any processor or window is built, so a bad path fails
    // early.
    checkedOutputPath (target);
    const double seconds = args.has ("play") ? parsePlaySeconds (args.last ("play")) : 0.0;

    const auto settings = parseSettings (args);
    NuvoxAudioProcessor processor;
    settings.applyTo (processor);

    // The window is declared after the processor, so it is destroyed first when the function
    // returns.
    const std::unique_ptr<juce::AudioProcessorEditor> window (processor.createEditor());
    if (seconds > 0.0)
        play (processor, *window, seconds);

    // The picture is taken after play, so it shows the meters as the last paint left them.
    writePicture (target, window->createComponentSnapshot (window->getLocalBounds()));
    std::cout << "wrote " << target.getFullPathName() << " (" << window->getWidth() << " x " << window->getHeight() << ")\n";
    return exitSuccess;
}

} // namespace korvane::cli
