// korvane-host: loads a VST2 (.so), VST3 (.vst3) or LV2 (.lv2) plug-in through
// JUCE's hosting classes and prints what a host sees, then checks that a saved
// state restores into a fresh instance, that audio passes, that processing
// allocates nothing once warmed up and that a block twice the announced size is
// handled. It also prints the parameter values the host side holds after a
// program change and after a restore, for the tests to compare.
//
//   korvane-host [--brief] PLUGIN
//
// Exit code 0 when every check passed, 1 when one failed, 2 on a usage error.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <iostream>
#include <regex>

namespace juce
{
    // JUCE's own step of its message loop (juce_events).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

#if defined (__linux__)
 #include <cstdlib>

// Every allocation of the process passes through here (operator new too), so
// the host can count those made on its own thread while a plug-in processes.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);

namespace
{
    thread_local bool countingAllocations = false;
    std::atomic<long> allocationCount { 0 };

    void noteAllocation()
    {
        if (countingAllocations)
            allocationCount.fetch_add (1, std::memory_order_relaxed);
    }
}

#if defined (KORVANE_SANITIZED)
// A sanitizer owns the allocator: count through its hooks instead.
 #include <sanitizer/allocator_interface.h>

namespace
{
    void onAllocation (const volatile void*, size_t) { noteAllocation(); }
    void onFree (const volatile void*) {}
    const int allocationHooks = __sanitizer_install_malloc_and_free_hooks (onAllocation, onFree); // both, or neither is installed
}
#else
extern "C" void* malloc (size_t size) __THROW              { noteAllocation(); return __libc_malloc (size); }
extern "C" void* calloc (size_t count, size_t size) __THROW { noteAllocation(); return __libc_calloc (count, size); }
extern "C" void* realloc (void* p, size_t size) __THROW    { noteAllocation(); return __libc_realloc (p, size); }
#endif

namespace
{
    /** Counts the allocations made on this thread while it exists. */
    struct AllocationCounter
    {
        AllocationCounter()  { allocationCount = 0; countingAllocations = true; }
        ~AllocationCounter() { countingAllocations = false; }
        long count() const   { return allocationCount.load(); }
    };
}
#endif

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;

    std::unique_ptr<juce::AudioPluginFormat> formatFor (const juce::String& path)
    {
        if (path.endsWithIgnoreCase (".vst3"))
            return std::make_unique<juce::VST3PluginFormat>();
        if (path.endsWithIgnoreCase (".lv2") || path.endsWithIgnoreCase (".lv2/"))
            return std::make_unique<juce::LV2PluginFormat>();
        return std::make_unique<juce::VSTPluginFormat>();
    }

    /** The plug-in URIs a bundle's manifest declares ("<uri> a lv2:Plugin"). */
    juce::StringArray lv2PluginUris (const juce::File& bundle)
    {
        const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString().toStdString();
        static const std::regex declaration (R"(<([^<>\s]+)>\s+a\s+lv2:Plugin\b)");
        juce::StringArray uris;
        for (std::sregex_iterator it (manifest.begin(), manifest.end(), declaration), end; it != end; ++it)
            uris.addIfNotAlreadyThere ((*it)[1].str());
        return uris;
    }

    /** Finds the plug-in of exactly this LV2 bundle, by the URI its manifest declares.

        JUCE's LV2 host first loads every bundle under ~/.lv2, /usr/lib/lv2 and
        /usr/local/lib/lv2, and lilv keeps the first bundle it meets for a URI. So
        the bundle is loaded on its own (through a folder holding only it), from an
        empty home, and a URI that an installed bundle already provides is refused
        instead of loading that copy. */
    bool findLv2Plugin (juce::AudioPluginFormat& format, const juce::File& bundle, const juce::File& scratch,
                        juce::OwnedArray<juce::PluginDescription>& found, juce::String& error)
    {
        const auto uris = lv2PluginUris (bundle);
        if (uris.isEmpty())
        {
            error = "no LV2 plug-in declared in " + bundle.getChildFile ("manifest.ttl").getFullPathName();
            return false;
        }
        const auto& uri = uris[0];

        format.findAllTypesForFile (found, uri);
        if (! found.isEmpty())
        {
            error = "an installed LV2 bundle also provides " + uri + " and would be loaded instead of " + bundle.getFullPathName();
            found.clear();
            return false;
        }

        if (! scratch.createDirectory() || ! bundle.createSymbolicLink (scratch.getChildFile (bundle.getFileName()), false))
        {
            error = "cannot make a scratch folder for " + bundle.getFullPathName();
            return false;
        }
        format.searchPathsForPlugins (juce::FileSearchPath (scratch.getFullPathName()), false, true);
        format.findAllTypesForFile (found, uri);
        if (found.isEmpty())
            error = "the LV2 plug-in " + uri + " of " + bundle.getFullPathName() + " does not load";
        return ! found.isEmpty();
    }

    std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format,
                                                     const juce::PluginDescription& description)
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (description, sampleRate, blockSize, error);
        if (instance == nullptr)
            std::cerr << "korvane-host: cannot instantiate: " << error << "\n";
        return instance;
    }

    void printInfo (juce::AudioPluginInstance& plugin, const juce::PluginDescription& description, bool brief)
    {
        std::cout << "format: " << description.pluginFormatName << "\n"
                  << "name: " << plugin.getName() << "\n"
                  << "manufacturer: " << description.manufacturerName << "\n"
                  << "version: " << description.version << "\n"
                  << "inputs: " << plugin.getTotalNumInputChannels() << "\n"
                  << "outputs: " << plugin.getTotalNumOutputChannels() << "\n"
                  << "latency: " << plugin.getLatencySamples() << "\n";

        const auto& parameters = plugin.getParameters();
        std::cout << "parameters: " << parameters.size() << "\n";
        if (! brief)
            for (auto* p : parameters)
                std::cout << "parameter " << p->getParameterIndex() << ": " << p->getName (64)
                          << " = " << p->getCurrentValueAsText() << "\n";

        std::cout << "programs: " << plugin.getNumPrograms() << "\n";
        for (int i = 0; i < plugin.getNumPrograms(); ++i)
            std::cout << "program " << i << ": " << plugin.getProgramName (i) << "\n";
    }

    /** Parameters a wrapper adds of its own (bypass, program) are not the plug-in's state. */
    bool isPluginParameter (juce::AudioProcessorParameter& p)
    {
        const auto name = p.getName (64);
        return name != "Bypass" && name != "Program";
    }

    /** Runs one block of silence: some formats (LV2) exchange parameter values
        between host and plug-in only with the audio. */
    void settle (juce::AudioPluginInstance& plugin)
    {
        plugin.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> silence (2, blockSize);
        silence.clear();
        juce::MidiBuffer midi;
        plugin.processBlock (silence, midi);
        plugin.releaseResources();
    }

    /** Opens the plug-in's editor as a host does, reports its size, and closes it. */
    void reportEditor (juce::AudioPluginInstance& plugin)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        if (editor == nullptr)
        {
            std::cout << "editor: none\n";
            return;
        }
        std::cout << "editor: " << editor->getWidth() << "x" << editor->getHeight() << "\n";
        plugin.editorBeingDeleted (editor.get());
    }


    /** Stores a state with edited values, restores it into a fresh instance and
        compares every parameter of the plug-in's own. */
    bool checkStateRoundTrip (juce::AudioPluginFormat& format, const juce::PluginDescription& description,
                              juce::AudioPluginInstance& first)
    {
        auto& parameters = first.getParameters();
        for (int i = 0; i < parameters.size(); i += 7)
            if (isPluginParameter (*parameters[i]))
                parameters[i]->setValueNotifyingHost (std::fmod (0.137f * (float) (i + 1), 1.0f));

        settle (first);
        juce::MemoryBlock state;
        first.getStateInformation (state);

        auto second = load (format, description);
        if (second == nullptr)
            return false;
        second->setStateInformation (state.getData(), (int) state.getSize());
        settle (*second);

        // The restored instance saves the same state again.
        juce::MemoryBlock again;
        second->getStateInformation (again);
        if (again != state)
        {
            std::cout << "state: the restored instance saves a different state\n";
            return false;
        }

        std::cout << "state: restored " << state.getSize() << " bytes, saved again unchanged\n";
        return true;
    }

    /** Runs a second of a 440 Hz tone and a second of silence through the plug-in. */
    bool checkAudio (juce::AudioPluginInstance& plugin)
    {
        plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        float tonePeak = 0.0f, silencePeak = 0.0f;
        bool finite = true;
        const int blocks = (int) sampleRate / blockSize;

        for (int b = 0; b < 2 * blocks; ++b)
        {
            const bool tone = b < blocks;
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < blockSize; ++n)
                    buffer.setSample (ch, n, tone ? 0.25f * std::sin (2.0f * juce::MathConstants<float>::pi * 440.0f
                                                                      * (float) (b * blockSize + n) / (float) sampleRate)
                                                  : 0.0f);
            plugin.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < blockSize; ++n)
                {
                    const float s = buffer.getSample (ch, n);
                    finite = finite && std::isfinite (s);
                    if (tone)
                        tonePeak = std::max (tonePeak, std::abs (s));
                    else if (b >= blocks + 16) // allow the tail of the tone (the lowest bands ring for about 0.1 s) to pass
                        silencePeak = std::max (silencePeak, std::abs (s));
                }
        }
        plugin.releaseResources();

        std::cout << "audio: tone peak " << tonePeak << ", silence peak " << silencePeak << "\n";
        return finite && tonePeak > 0.01f && silencePeak == 0.0f;
    }

    /** One block of a 440 Hz tone, starting at sample `start`. */
    void fillTone (juce::AudioBuffer<float>& buffer, int start)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int n = 0; n < buffer.getNumSamples(); ++n)
                buffer.setSample (ch, n, 0.25f * std::sin (2.0f * juce::MathConstants<float>::pi * 440.0f
                                                           * (float) (start + n) / (float) sampleRate));
    }

    /** After a warm-up, processing must not allocate: counts allocations on the
        audio thread (here, this one) over a second of blocks. */
    bool checkNoAllocation (juce::AudioPluginInstance& plugin)
    {
       #if defined (__linux__)
        plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const int blocks = (int) sampleRate / blockSize;

        for (int b = 0; b < 16; ++b)
        {
            fillTone (buffer, b * blockSize);
            plugin.processBlock (buffer, midi);
        }

        {
            AllocationCounter probe; // the count must see an allocation of our own
            void* volatile block = std::malloc (64);
            std::free (block);
            if (probe.count() == 0)
            {
                std::cout << "allocations: cannot be counted in this build\n";
                return false;
            }
        }

        long allocations = 0;
        for (int b = 0; b < blocks; ++b)
        {
            fillTone (buffer, b * blockSize);
            midi.clear();
            AllocationCounter counter;
            plugin.processBlock (buffer, midi);
            allocations += counter.count();
        }
        plugin.releaseResources();

        std::cout << "allocations: " << allocations << " in " << blocks << " blocks after warm-up\n";
        return allocations == 0;
       #else
        juce::ignoreUnused (plugin);
        return true;
       #endif
    }

    /** A host that passes one block twice the size it announced: the plug-in must
        process it (the tone comes out, finite) instead of failing. */
    bool checkOversizedBlock (juce::AudioPluginInstance& plugin)
    {
        plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, 2 * blockSize);
        juce::MidiBuffer midi;
        fillTone (buffer, 0);
        plugin.processBlock (buffer, midi);
        plugin.releaseResources();

        bool finite = true;
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < buffer.getNumSamples(); ++n)
                finite = finite && std::isfinite (buffer.getSample (ch, n));
        // Past the look-ahead of the first block, the tone must come through in both halves.
        const float firstHalfPeak = buffer.getMagnitude (blockSize / 2, blockSize / 2);
        const float secondHalfPeak = buffer.getMagnitude (blockSize, blockSize);

        std::cout << "oversizedBlock: " << 2 * blockSize << " samples after " << blockSize << " announced, peaks "
                  << firstHalfPeak << " and " << secondHalfPeak << ", " << (finite ? "finite" : "NOT finite") << "\n";
        return finite && firstHalfPeak > 0.01f && secondHalfPeak > 0.01f;
    }

    /** With the host's bypass on, an impulse comes out exactly the reported
        latency later, as it does processed. */
    bool checkBypassKeepsTime (juce::AudioPluginInstance& plugin)
    {
        auto* bypass = plugin.getBypassParameter();
        if (bypass == nullptr)
        {
            std::cout << "bypass: none\n";
            return true;
        }

        plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);
        bypass->setValueNotifyingHost (1.0f);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        constexpr int impulseAt = 1000;
        int arrival = -1;
        for (int b = 0; b < 8; ++b)
        {
            buffer.clear();
            if (impulseAt / blockSize == b)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, impulseAt % blockSize, 0.5f);
            plugin.processBlock (buffer, midi);
            for (int n = 0; n < blockSize && arrival < 0; ++n)
                if (buffer.getSample (0, n) == 0.5f && buffer.getSample (1, n) == 0.5f)
                    arrival = b * blockSize + n;
        }
        bypass->setValueNotifyingHost (0.0f);
        const int latency = plugin.getLatencySamples();
        plugin.releaseResources();

        std::cout << "bypass: impulse at " << impulseAt << " came out at " << arrival << ", latency " << latency << "\n";
        return arrival == impulseAt + latency;
    }

    /** Runs the message thread for a while, as a host's message loop does: the
        plug-in and the host side pass some changes on there, some by timer. */
    void deliverMessages()
    {
        const auto end = juce::Time::getMillisecondCounter() + 300;
        while (juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (5);
    }

    /** Prints the values the host side holds for the plug-in's own parameters,
        numbered in the plug-in's order, as "<what> <k>: <name> = <value>". */
    void printHostView (juce::AudioPluginInstance& plugin, const char* what)
    {
        int k = 0;
        for (auto* p : plugin.getParameters())
            if (isPluginParameter (*p))
                std::cout << what << " " << k++ << ": " << p->getName (64) << " = "
                          << juce::String (p->getValue(), 6) << "\n";
    }

    /** The plug-in's own parameters, in order (without the wrappers' additions). */
    juce::Array<juce::AudioProcessorParameter*> pluginParameters (juce::AudioPluginInstance& plugin)
    {
        juce::Array<juce::AudioProcessorParameter*> result;
        for (auto* p : plugin.getParameters())
            if (isPluginParameter (*p))
                result.add (p);
        return result;
    }

    /** What the host side holds after selecting program 8, and after restoring a
        state saved on program 8 with two edits into a fresh instance (which the
        host does not tell the program). */
    bool reportHostViews (juce::AudioPluginFormat& format, const juce::PluginDescription& description)
    {
        auto selecting = load (format, description);
        auto restoring = load (format, description);
        if (selecting == nullptr || restoring == nullptr)
            return false;

        settle (*selecting);
        selecting->setCurrentProgram (8);
        settle (*selecting);
        deliverMessages();
        printHostView (*selecting, "programView");

        const auto parameters = pluginParameters (*selecting);
        if (parameters.size() <= 60)
        {
            std::cout << "hostViews: the host lists only " << parameters.size() << " of the plug-in's parameters\n";
            return false;
        }
        for (const int k : { 5, 60 })
        {
            const float value = k == 5 ? 0.125f : 0.875f;
            parameters[k]->setValueNotifyingHost (value);
            std::cout << "edited " << k << ": " << value << "\n";
        }
        settle (*selecting);
        juce::MemoryBlock state;
        selecting->getStateInformation (state);

        settle (*restoring);
        restoring->setStateInformation (state.getData(), (int) state.getSize());
        settle (*restoring);
        deliverMessages();
        printHostView (*restoring, "restoredView");
        return true;
    }
}

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI gui;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const bool brief = args.contains ("--brief");
    args.removeString ("--brief");
    if (args.size() != 1)
    {
        std::cerr << "usage: korvane-host [--brief] PLUGIN\n";
        return 2;
    }

    const auto path = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]).getFullPathName();
    // An LV2 bundle is loaded from a scratch folder that holds only it, and from an
    // empty home so that nothing under ~/.lv2 is loaded first.
    const juce::TemporaryFile emptyHome, lv2Scratch;
    const juce::ScopeGuard removeScratch { [&] { lv2Scratch.getFile().deleteRecursively(); } };
    if (path.endsWithIgnoreCase (".lv2") || path.endsWithIgnoreCase (".lv2/"))
    {
        emptyHome.getFile().createDirectory();
        setenv ("HOME", emptyHome.getFile().getFullPathName().toRawUTF8(), 1);
    }
    auto format = formatFor (path);
    const bool isLv2 = dynamic_cast<juce::LV2PluginFormat*> (format.get()) != nullptr;

    juce::OwnedArray<juce::PluginDescription> found;
    if (isLv2)
    {
        juce::String error;
        if (! findLv2Plugin (*format, juce::File (path), lv2Scratch.getFile(), found, error))
        {
            std::cerr << "korvane-host: " << error << "\n";
            return 1;
        }
    }
    else
    {
        format->findAllTypesForFile (found, path);
    }
    if (found.isEmpty())
    {
        std::cerr << "korvane-host: no " << format->getName() << " plug-in found in " << path << "\n";
        return 1;
    }

    const auto description = *found.getFirst();
    auto plugin = load (*format, description);
    if (plugin == nullptr)
        return 1;

    printInfo (*plugin, description, brief);
    const bool stateOk = checkStateRoundTrip (*format, description, *plugin);
    const bool audioOk = checkAudio (*plugin);
    const bool allocationOk = checkNoAllocation (*plugin);
    const bool oversizedOk = checkOversizedBlock (*plugin);
    const bool bypassOk = checkBypassKeepsTime (*plugin);
    const bool viewsOk = reportHostViews (*format, description);
    // JUCE's LV2 host embeds X11 UIs only inside a window of its own; this tool has none.
    if (! isLv2)
        reportEditor (*plugin);
    const bool passed = stateOk && audioOk && allocationOk && oversizedOk && bypassOk && viewsOk;
    std::cout << (passed ? "checks: passed" : "checks: FAILED") << "\n";
    return passed ? 0 : 1;
}
