// Renders the engine's regression set, or compares two sets of renders, so
// that a change to the engine can be checked against the engine of another
// commit (scripts/reference-renders.sh builds both and runs this).
//
//   korvane_reference_renders render DIR      writes DIR/<case>.audio and DIR/<case>.meters
//   korvane_reference_renders compare OLD NEW prints the differences per case;
//                                             exit 1 when a case is out of bounds
//
// Audio: interleaved float stereo. Meters, after every block: band power,
// band limiter gain and clip flag of the eleven bands and the spectrum, as doubles.

#include "core/NuvoxAudioProcessor.h"

#include "bench/dsp/musicLikeSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
    namespace param = korvane::param;
    using setting = std::pair<int, float>;

    // Starts from a settings list that switches on the master intensity, output limiter,
    // modulation, stereo synth and right delay, clears every bypass, and passes style through
    // unchanged as the modulation style value.
    std::vector<setting> everythingOn (float style)
    {
        // Each pair is a parameter index and a normalised value. render applies them in order
        // after loading the program, so they override the program's own values.
        std::vector<setting> settings { { param::masterIntensity, 1.0f }, { param::outputLimiterOn, 1.0f },
                                        { param::modulationOn, 1.0f }, { param::modulationDepth, 0.5f },
                                        { param::modulationStyle, style }, { param::stereoSynthOn, 1.0f },
                                        { param::stereoSynthMix, 0.3f }, { param::rightDelayOn, 1.0f },
                                        { param::limiterBypass, 0.0f }, { param::ditherBypass, 0.0f },
                                        { param::mbBypass, 0.0f }, { param::bassBypass, 0.0f },
                                        { param::inputGain, 0.6f } };
        // The band limiter switches are consecutive indices starting at bandLimiterOn0, one for
        // each band.
        for (int k = 0; k < korvane::numBands; ++k)
            settings.emplace_back (param::bandLimiterOn0 + k, 1.0f);
        return settings;
    }

    // name becomes both file names, so a duplicate name would make two cases write to the same
    // files.
    struct renderCase
    {
        // Defaults: 44.1 kHz, stereo input and 512-sample blocks.
        renderCase (std::string caseName, int programIndex, std::vector<setting> caseSettings, double sampleRate = 44100.0,
                    bool mono = false, std::vector<int> sizes = { 512 })
            : name (std::move (caseName)), program (programIndex), settings (std::move (caseSettings)), rate (sampleRate),
              monoInput (mono), blockSizes (std::move (sizes))
        {
        }

        std::string name;
        int program;
        std::vector<setting> settings;
        double rate;
        bool monoInput;
        // render cycles through these sizes block by block, and the largest one becomes the
        // maximum block size given to prepareToPlay.
        std::vector<int> blockSizes;
        /** Called before block b while playing (switches flipped). */
        std::function<void (NuvoxAudioProcessor&, int b)> whilePlaying;
    };

    // render and compare both build this list, so compare finds the files by these names; a case
    // that the other build lacks shows up as missing.
    std::vector<renderCase> regressionSet()
    {
        std::vector<renderCase> cases;
        // Programs 0 to 10, each one left at the program's own settings.
        for (int program = 0; program < 11; ++program)
            cases.emplace_back ("program" + std::to_string (program), program, std::vector<setting> {});

        // Three exact style values and one other value, 0.3.
        const std::pair<const char*, float> styles[] = { { "0", 0.0f }, { "half", 0.5f }, { "1", 1.0f }, { "other", 0.3f } };
        for (const auto& [name, style] : styles)
            cases.emplace_back (std::string ("everything-style-") + name, 0, everythingOn (style));

        // Other sample rates, named from the integer rate, for example everything-48000.
        for (const double rate : { 48000.0, 96000.0 })
            cases.emplace_back ("everything-" + std::to_string ((int) rate), 0, everythingOn (0.0f), rate);
        cases.emplace_back ("program0-96000", 0, std::vector<setting> {}, 96000.0);

        // Mono cases feed the single input channel into both channels of the buffer.
        cases.emplace_back ("everything-mono", 0, everythingOn (1.0f), 44100.0, true);
        cases.emplace_back ("program3-mono", 3, std::vector<setting> {}, 44100.0, true);

        // The same full setup, with mbBeforeSplit also switched on.
        auto before = everythingOn (0.5f);
        before.emplace_back (param::mbBeforeSplit, 1.0f);
        cases.emplace_back ("everything-mb-before-split", 0, before);

        // Irregular sizes, from 1 sample up to 4096, cycle block by block; the last block is cut
        // short at the end of the signal.
        cases.emplace_back ("everything-uneven-blocks", 0, everythingOn (1.0f), 44100.0, false, std::vector<int> { 1, 17, 511, 4096, 64, 3, 1000 });
        cases.emplace_back ("program0-uneven-blocks", 0, std::vector<setting> {}, 44100.0, false, std::vector<int> { 4096, 7, 100, 1, 512 });

        // Switches flipped while playing: each block a different switch.
        renderCase flipping { "switches-flipped", 0, everythingOn (0.0f) };
        // Toggles a switch on blocks 3, 10, 17 and so on. Block 3 flips switches[0], block 10
        // flips switches[1], block 66 flips switches[9], and block 73 starts again at switches[0].
        flipping.whilePlaying = [] (NuvoxAudioProcessor& processor, int b)
        {
            const int switches[] = { param::modulationOn, param::outputLimiterOn, param::stereoSynthOn, param::rightDelayOn,
                                     param::mbBeforeSplit, param::limiterBypass, param::bandLimiterOn0 + 3,
                                     param::bandLimiterOn0 + 9, param::mbBypass, param::modulationStyle };
            if (b % 7 == 3)
            {
                const int which = switches[(b / 7) % 10];
                // Any value above 0.4 goes to 0 and anything else goes to 1, so the modulation
                // style alternates between 0 and 1.
                processor.setParameter (which, processor.getParameter (which) > 0.4f ? 0.0f : 1.0f);
            }
        };
        // push_back copies the case, including its whilePlaying function.
        cases.push_back (flipping);
        return cases;
    }

    /** Music-like input in phrases: loud, quiet, silent (long tails), loud again. */
    std::vector<std::vector<float>> input (double rate)
    {
        // Twelve seconds at the case's rate, for example 529200 samples at 44.1 kHz.
        const auto length = (std::size_t) (12.0 * rate);
        // The signal's seed is fixed, so both builds receive exactly the same input.
        const musicLikeSignal music (length, rate, 0.5);
        std::vector<std::vector<float>> channels { music.left, music.right };
        for (auto& channel : channels)
            for (std::size_t i = 0; i < length; ++i)
            {
                const double t = (double) i / rate;
                // Full level for 0 to 4 s, 0.05 for 4 to 6 s, silence for 6 to 9 s so tails can be
                // heard, then 1.6 (a peak of about 0.8) for 9 to 12 s.
                const double level = t < 4.0 ? 1.0 : t < 6.0 ? 0.05 : t < 9.0 ? 0.0 : 1.6;
                channel[i] *= (float) level;
            }
        return channels;
    }

    // For example, DIR/program3.audio.
    std::string pathOf (const std::string& dir, const renderCase& c, const char* kind)
    {
        return dir + "/" + c.name + "." + kind;
    }

    void render (const renderCase& c, const std::string& dir)
    {
        // getInstance creates the message manager if none exists yet, before the processor is
        // built.
        juce::MessageManager::getInstance();
        auto processor = std::make_unique<NuvoxAudioProcessor>();
        // A mono input with a stereo output; the buffer below still has two channels.
        if (c.monoInput)
            processor->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } });
        // A fixed seed makes the random modulation repeat from run to run and from build to build.
        processor->setRandomSeed (1);
        const int largestBlock = *std::max_element (c.blockSizes.begin(), c.blockSizes.end());
        processor->prepareToPlay (c.rate, largestBlock);
        // The program is loaded after prepareToPlay, and the case's settings are applied after the
        // program.
        processor->setCurrentProgram (c.program);
        for (const auto& [index, value] : c.settings)
            processor->setParameter (index, value);

        const auto signal = input (c.rate);
        const int length = (int) signal[0].size();
        std::ofstream audio (pathOf (dir, c, "audio"), std::ios::binary);
        std::ofstream meters (pathOf (dir, c, "meters"), std::ios::binary);
        // The buffer is allocated at the largest block size. setSize below only shrinks it,
        // because avoidReallocating is true.
        juce::AudioBuffer<float> buffer (2, largestBlock);
        juce::MidiBuffer midi;
        std::vector<float> interleaved;
        std::vector<double> meterValues;

        int b = 0;
        // b counts blocks and start advances by each block's length; whilePlaying runs before the
        // block is filled.
        for (int start = 0; start < length; ++b)
        {
            if (c.whilePlaying)
                c.whilePlaying (*processor, b);
            // At 44.1 kHz with 512-sample blocks, 1033 full blocks cover 528896 samples and the
            // last block has 304.
            const int n = std::min (c.blockSizes[(std::size_t) b % c.blockSizes.size()], length - start);
            buffer.setSize (2, n, false, false, true);
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, signal[(std::size_t) (c.monoInput ? 0 : ch)].data() + start, n);
            // Processes the buffer in place with an empty MIDI buffer.
            processor->processBlock (buffer, midi);
            start += n;

            // Written interleaved as left, right, left, right, as raw floats.
            interleaved.clear();
            for (int i = 0; i < n; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    interleaved.push_back (buffer.getSample (ch, i));
            audio.write (reinterpret_cast<const char*> (interleaved.data()), (std::streamsize) (interleaved.size() * sizeof (float)));

            // After each block: power, limiter gain and clip flag for each band, then every
            // spectrum value, each loaded from its atomic and written as a double.
            meterValues.clear();
            for (int k = 0; k < korvane::numBands; ++k)
            {
                meterValues.push_back (processor->bandPower[(std::size_t) k].load());
                meterValues.push_back (processor->bandLimiterGain[(std::size_t) k].load());
                meterValues.push_back (processor->bandClip[(std::size_t) k].load() ? 1.0 : 0.0);
            }
            for (const auto& value : processor->spectrumOutput)
                meterValues.push_back (value.load());
            meters.write (reinterpret_cast<const char*> (meterValues.data()), (std::streamsize) (meterValues.size() * sizeof (double)));
        }
    }

    // Reads the whole file as an array of T, and returns empty when the file cannot be opened.
    // Trailing bytes that do not fill a whole T are dropped.
    template <typename T>
    std::vector<T> readAll (const std::string& path)
    {
        std::ifstream file (path, std::ios::binary | std::ios::ate);
        if (! file)
            return {};
        std::vector<T> values ((std::size_t) file.tellg() / sizeof (T));
        file.seekg (0);
        file.read (reinterpret_cast<char*> (values.data()), (std::streamsize) (values.size() * sizeof (T)));
        return values;
    }

    /** Peak absolute difference in dBFS (-inf when identical); -1 samples differing bit for bit. */
    bool compare (const renderCase& c, const std::string& oldDir, const std::string& newDir)
    {
        const auto oldAudio = readAll<float> (pathOf (oldDir, c, "audio"));
        const auto newAudio = readAll<float> (pathOf (newDir, c, "audio"));
        const auto oldMeters = readAll<double> (pathOf (oldDir, c, "meters"));
        const auto newMeters = readAll<double> (pathOf (newDir, c, "meters"));
        // An empty old render, or a length that differs in audio or meters, fails the case without
        // comparing any values.
        if (oldAudio.empty() || oldAudio.size() != newAudio.size() || oldMeters.size() != newMeters.size())
        {
            std::printf ("%-28s missing or of different length\n", c.name.c_str());
            return false;
        }

        double peak = 0.0;
        std::size_t differing = 0;
        // The peak is the largest absolute difference, computed in double. The differing count
        // compares bits, so -0.0 against 0.0 counts as differing even though its difference is 0.
        for (std::size_t i = 0; i < oldAudio.size(); ++i)
        {
            const double d = std::fabs ((double) oldAudio[i] - (double) newAudio[i]);
            peak = std::max (peak, d);
            differing += std::memcmp (&oldAudio[i], &newAudio[i], sizeof (float)) != 0;
        }

        // Per block: 11 x (power, limiter gain, clip), then the spectrum.
        const std::size_t perBlock = 3 * korvane::numBands + korvane::spectrumSize;
        double power = 0.0, gain = 0.0, spectrum = 0.0;
        std::size_t clips = 0;
        for (std::size_t i = 0; i < oldMeters.size(); ++i)
        {
            // j is the position within one block's meters. With 11 bands, j 0, 1 and 2 are band
            // 0's power, gain and clip, j 3 starts band 1, and j 33 onward is the spectrum.
            const std::size_t j = i % perBlock;
            const double d = std::fabs (oldMeters[i] - newMeters[i]);
            if (j >= 3 * (std::size_t) korvane::numBands)
                spectrum = std::max (spectrum, d / (1.0 + std::fabs (oldMeters[i])));
            else if (j % 3 == 0)
                power = std::max (power, d);
            else if (j % 3 == 1)
                gain = std::max (gain, d);
            else
                clips += d != 0.0;
        }

        // For example, a peak of 1e-6 gives -120 dBFS, which still passes.
        const double peakDb = peak > 0.0 ? 20.0 * std::log10 (peak) : -HUGE_VAL;
        // Out of bounds: audio above -120 dBFS, or a meter off by more than
        // a small part of what a display can show.
        const bool within = peakDb <= -120.0 && power <= 1e-6 && gain <= 1e-6 && clips == 0 && spectrum <= 1e-5;
        // %-28s pads each name so the columns line up.
        std::printf ("%-28s %9zu of %9zu samples differ, peak %7.1f dBFS; meters: power %.1e, gain %.1e, clip %zu, spectrum %.1e %s\n",
                     c.name.c_str(), differing, oldAudio.size(), peakDb, power, gain, clips, spectrum, within ? "ok" : "OUT OF BOUNDS");
        return within;
    }
}

int main (int argc, char** argv)
{
    // The arguments, without the program name.
    const std::vector<std::string> args (argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "render")
    {
        // The JUCE initialiser stays alive across every render.
        juce::ScopedJuceInitialiser_GUI juce;
        for (const auto& c : regressionSet())
            render (c, args[1]);
        return 0;
    }
    if (args.size() == 3 && args[0] == "compare")
    {
        bool allWithin = true;
        // compare is called before the && test, so every case is still printed after one fails.
        for (const auto& c : regressionSet())
            allWithin = compare (c, args[1], args[2]) && allWithin;
        // Exit code 1 means at least one case was out of bounds or missing.
        return allWithin ? 0 : 1;
    }
    std::cerr << "usage: korvane_reference_renders render DIR | compare OLD_DIR NEW_DIR\n";
    // Exit code 2 means the arguments were not recognised.
    return 2;
}
