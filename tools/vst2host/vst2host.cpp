// korvane-vst2-host: a bare VST2 host on the FST headers. It loads the plug-in
// library as any VST2 host does and prints what it sees, one "key: value" line
// each, so that tests can compare them with the plug-in's identity. It checks on
// its own that a chunk restores into a second instance (with its program, in
// whichever order the host selects the program) and that audio passes.
//
//   korvane-vst2-host PLUGIN [--program N] [--changes-sound] [--editor WIDTHxHEIGHT [--hold SECONDS]]
//
//   --program N        select program N before the audio check; on Linux the
//                      plug-in must then ask the host to update its display
//   --changes-sound    the audio check also asks that the output differ from the
//                      input (delayed by the reported latency): the program is not
//                      a plain pass-through
//   --editor WxH       open the editor in a window of the host's own, expect it to
//                      report W x H pixels, close it (Windows only)
//   --hold SECONDS     keep the editor open that long after its size is printed
//                      (time for a screenshot)
//
// Exit code 0 when its own checks passed, 1 when one failed, 2 on a usage error.

#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#ifdef _WIN32
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace
{
    constexpr float sampleRate = 44100.0f;
    constexpr int blockSize = 512;

    // An output closer than this to the (delayed) input counts as the input passed through.
    constexpr double passThroughLimitDb = -40.0;

    struct Options
    {
        const char* plugin = nullptr;
        int program = -1;               // -1: keep the program the plug-in starts with
        bool changesSound = false;
        int editorWidth = 0;            // 0: no editor check
        int editorHeight = 0;
        double holdSeconds = 0.0;
    };

    bool parseOptions (int argc, char* argv[], Options& options)
    {
        if (argc < 2)
            return false;
        options.plugin = argv[1];

        for (int i = 2; i < argc; ++i)
        {
            const std::string option = argv[i];
            const bool hasValue = i + 1 < argc;

            if (option == "--program" && hasValue)
                options.program = std::atoi (argv[++i]);
            else if (option == "--changes-sound")
                options.changesSound = true;
            else if (option == "--editor" && hasValue)
            {
                if (std::sscanf (argv[++i], "%dx%d", &options.editorWidth, &options.editorHeight) != 2
                    || options.editorWidth <= 0 || options.editorHeight <= 0)
                    return false;
            }
            else if (option == "--hold" && hasValue)
                options.holdSeconds = std::atof (argv[++i]);
            else
                return false;
        }
        return options.program >= -1;
    }

    std::atomic<int> displayUpdates { 0 };

    VstIntPtr VSTCALLBACK hostCallback (AEffect*, int opcode, int, VstIntPtr, void*, float)
    {
        if (opcode == audioMasterUpdateDisplay)
            ++displayUpdates;
        switch (opcode)
        {
            case audioMasterVersion:       return 2400;
            case audioMasterGetSampleRate: return (VstIntPtr) sampleRate;
            case audioMasterGetBlockSize:  return blockSize;
            default:                       return 0;
        }
    }

    using EntryPoint = AEffect* (*) (audioMasterCallback);

    EntryPoint findEntryPoint (const char* path)
    {
#ifdef _WIN32
        HMODULE module = LoadLibraryA (path);
        if (module == nullptr)
            return nullptr;
        auto entry = (EntryPoint) (void*) GetProcAddress (module, "VSTPluginMain");
        return entry != nullptr ? entry : (EntryPoint) (void*) GetProcAddress (module, "main");
#else
        void* module = dlopen (path, RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
        {
            std::fprintf (stderr, "korvane-vst2-host: %s\n", dlerror());
            return nullptr;
        }
        return (EntryPoint) dlsym (module, "VSTPluginMain");
#endif
    }

    VstIntPtr dispatch (AEffect* effect, int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    std::string stringQuery (AEffect* effect, int opcode, int index = 0)
    {
        char text[256] = {};
        dispatch (effect, opcode, index, 0, text);
        return text;
    }

    /** Offers stereo in and out and reads the arrangement back, as hosts do before
        processing (this is where a plug-in built with a mis-sized speaker
        arrangement corrupts memory). */
    void negotiateStereo (AEffect* effect)
    {
        VstSpeakerArrangement in {}, out {};
        for (auto* arrangement : { &in, &out })
        {
            arrangement->type = kSpeakerArrStereo;
            arrangement->numChannels = 2;
            arrangement->speakers[0].type = kSpeakerL;
            arrangement->speakers[1].type = kSpeakerR;
        }
        dispatch (effect, effSetSpeakerArrangement, 0, (VstIntPtr) &in, &out);

        VstSpeakerArrangement* currentIn = nullptr;
        VstSpeakerArrangement* currentOut = nullptr;
        dispatch (effect, effGetSpeakerArrangement, 0, (VstIntPtr) &currentIn, &currentOut);
        if (currentIn != nullptr && currentOut != nullptr)
            std::printf ("speakers: %d in, %d out\n", (int) currentIn->numChannels, (int) currentOut->numChannels);
    }

    AEffect* open (EntryPoint entry)
    {
        AEffect* effect = entry (hostCallback);
        if (effect == nullptr)
            return nullptr;
        dispatch (effect, effOpen);
        dispatch (effect, effSetSampleRate, 0, 0, nullptr, sampleRate);
        dispatch (effect, effSetBlockSize, 0, blockSize);
        negotiateStereo (effect);
        return effect;
    }

    void close (AEffect* effect)
    {
        dispatch (effect, effClose);
    }

    std::string fourCC (int code)
    {
        std::string s;
        for (int shift = 24; shift >= 0; shift -= 8)
            s += (char) ((code >> shift) & 0xff);
        return s;
    }

    void printIdentity (AEffect* effect)
    {
        std::printf ("magic: 0x%08x\n", (unsigned) effect->magic);
        std::printf ("uniqueID: %s\n", fourCC (effect->uniqueID).c_str());
        std::printf ("version: 0x%x\n", (unsigned) effect->version);
        std::printf ("vendorVersion: 0x%x\n", (unsigned) dispatch (effect, effGetVendorVersion));
        std::printf ("flags: 0x%x\n", (unsigned) effect->flags);
        std::printf ("category: %d\n", (int) dispatch (effect, effGetPlugCategory));
        std::printf ("inputs: %d\n", (int) effect->numInputs);
        std::printf ("outputs: %d\n", (int) effect->numOutputs);
        std::printf ("parameters: %d\n", (int) effect->numParams);
        std::printf ("programs: %d\n", (int) effect->numPrograms);
        std::printf ("latency: %d\n", (int) effect->initialDelay);
        std::printf ("vendor: %s\n", stringQuery (effect, effGetVendorString).c_str());
        std::printf ("product: %s\n", stringQuery (effect, effGetProductString).c_str());
        std::printf ("effectName: %s\n", stringQuery (effect, effGetEffectName).c_str());
        std::printf ("parameterName0: %s\n", stringQuery (effect, effGetParamName, 0).c_str());
        std::printf ("parameterName84: %s\n", stringQuery (effect, effGetParamName, 84).c_str());
        std::printf ("parameterDisplay0: %s\n", stringQuery (effect, effGetParamDisplay, 0).c_str());
        for (int p = 0; p < effect->numPrograms; ++p)
            std::printf ("program%d: %s\n", p, stringQuery (effect, effGetProgramNameIndexed, p).c_str());
    }

#ifndef _WIN32
    /** A program change must tell the host to refresh what it shows of the
        plug-in (the plug-in sends it from its own message thread). */
    bool waitForDisplayUpdate()
    {
        for (int waited = 0; displayUpdates == 0 && waited < 2000; waited += 10)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        std::printf ("displayUpdates: %d after the program change\n", displayUpdates.load());
        return displayUpdates > 0;
    }
#endif

    /** Asks for every input and output pin's properties in a record followed by
        guard bytes, as a host whose record ends with the short label lays it out:
        the plug-in must write its labels within their fields. */
    bool checkPins (AEffect* effect)
    {
        struct GuardedPin
        {
            VstPinProperties properties;
            unsigned char guard[16];
        };

        bool ok = true;
        for (auto [opcode, count, kind] : { std::tuple { effGetInputProperties, effect->numInputs, "input" },
                                            std::tuple { effGetOutputProperties, effect->numOutputs, "output" } })
        {
            for (int pin = 0; pin < count; ++pin)
            {
                GuardedPin record;
                std::memset (&record, 0xa5, sizeof (record));
                dispatch (effect, opcode, pin, 0, &record.properties);
                const bool intact = std::all_of (std::begin (record.guard), std::end (record.guard),
                                                 [] (unsigned char b) { return b == 0xa5; });
                std::printf ("%sPin%d: %.*s / %.*s%s\n", kind, pin,
                             (int) sizeof (record.properties.label), record.properties.label,
                             (int) sizeof (record.properties.shortLabel), record.properties.shortLabel,
                             intact ? "" : " (wrote past the record)");
                ok = ok && intact;
            }
        }
        return ok;
    }

    /** Saves a chunk after edits and restores it into a second instance. */
    bool checkChunk (EntryPoint entry, AEffect* first)
    {
        for (int i = 0; i < first->numParams; i += 5)
            first->setParameter (first, i, std::fmod (0.173f * (float) (i + 1), 1.0f));

        void* data = nullptr;
        const auto size = dispatch (first, effGetChunk, 0, 0, &data);
        if (size <= 0 || data == nullptr)
        {
            std::printf ("chunk: none\n");
            return false;
        }
        std::vector<char> chunk ((const char*) data, (const char*) data + size);

        AEffect* second = open (entry);
        if (second == nullptr)
            return false;
        dispatch (second, effSetChunk, 0, (VstIntPtr) chunk.size(), chunk.data());

        bool same = true;
        for (int i = 0; i < first->numParams; ++i)
            if (std::abs (first->getParameter (first, i) - second->getParameter (second, i)) > 1.0e-6f)
            {
                std::printf ("chunk: parameter %d differs after restore\n", i);
                same = false;
            }
        close (second);
        std::printf ("chunk: %d bytes, %s\n", (int) size, same ? "restored" : "NOT restored");
        return same;
    }

    /** A chunk saved on program 8 with edits restores program 8 with those edits,
        whether the host selects the program itself before restoring, after, or
        not at all. */
    bool checkSavedProgram (EntryPoint entry)
    {
        AEffect* saved = open (entry);
        if (saved == nullptr)
            return false;
        dispatch (saved, effSetProgram, 0, 8);
        saved->setParameter (saved, 5, 0.125f);
        saved->setParameter (saved, 60, 0.875f);
        void* data = nullptr;
        const auto size = dispatch (saved, effGetChunk, 0, 0, &data);
        const std::vector<char> chunk ((const char*) data, (const char*) data + std::max<VstIntPtr> (size, 0));

        bool same = ! chunk.empty();
        const char* const orders[] = { "no selection", "selected before", "selected after" };
        for (int order = 0; order < 3; ++order)
        {
            AEffect* restored = open (entry);
            if (restored == nullptr)
                return false;
            if (order == 1)
                dispatch (restored, effSetProgram, 0, 8);
            dispatch (restored, effSetChunk, 0, (VstIntPtr) chunk.size(), (void*) chunk.data());
            if (order == 2)
                dispatch (restored, effSetProgram, 0, 8);

            const int program = (int) dispatch (restored, effGetProgram);
            bool valuesSame = true;
            for (int i = 0; i < saved->numParams; ++i)
                valuesSame = valuesSame && saved->getParameter (saved, i) == restored->getParameter (restored, i);
            if (program != 8 || ! valuesSame)
                std::printf ("savedProgram: %s: program %d, values %s\n", orders[order], program, valuesSame ? "same" : "differ");
            same = same && program == 8 && valuesSame;
            close (restored);
        }
        close (saved);
        std::printf ("savedProgram: %s\n", same ? "program 8 with its edits restored in every order" : "NOT restored");
        return same;
    }

    /** How far the output is from the input delayed by the given number of
        samples, over the second half of the run: the level of the difference
        relative to the input's, in dB. */
    double differenceFromDelayedInputDb (const std::vector<float> (&in)[2], const std::vector<float> (&out)[2], int latency)
    {
        double differenceEnergy = 0.0, inputEnergy = 0.0;
        for (int ch = 0; ch < 2; ++ch)
            for (size_t n = std::max (in[ch].size() / 2, (size_t) latency); n < in[ch].size(); ++n)
            {
                const double delayed = in[ch][n - (size_t) latency];
                differenceEnergy += (out[ch][n] - delayed) * (out[ch][n] - delayed);
                inputEnergy += delayed * delayed;
            }
        return 10.0 * std::log10 (std::max (differenceEnergy, 1.0e-30) / std::max (inputEnergy, 1.0e-30));
    }

    /** Runs two seconds of a tone through the effect; reports the peaks and how
        far the output is from the input. With changesSound the output must also
        differ from the input delayed by the reported latency. */
    bool checkAudio (AEffect* effect, bool changesSound)
    {
        dispatch (effect, effMainsChanged, 0, 1);
        dispatch (effect, effStartProcess);

        const int blocks = 2 * (int) sampleRate / blockSize;
        std::vector<float> in[2], out[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            in[ch].resize ((size_t) (blocks * blockSize));
            out[ch].resize ((size_t) (blocks * blockSize));
        }

        for (int b = 0; b < blocks; ++b)
        {
            const size_t start = (size_t) (b * blockSize);
            for (size_t n = start; n < start + blockSize; ++n)
            {
                const float t = (float) n / sampleRate;
                in[0][n] = 0.3f * std::sin (6.2831853f * 220.0f * t) + 0.1f * std::sin (6.2831853f * 3100.0f * t);
                in[1][n] = 0.3f * std::sin (6.2831853f * 330.0f * t) + 0.1f * std::sin (6.2831853f * 5300.0f * t);
            }
            float* ins[2] = { in[0].data() + start, in[1].data() + start };
            float* outs[2] = { out[0].data() + start, out[1].data() + start };
            effect->processReplacing (effect, ins, outs, blockSize);
        }

        dispatch (effect, effStopProcess);
        dispatch (effect, effMainsChanged, 0, 0);

        double difference = 0.0, inPeak = 0.0, outPeak = 0.0;
        bool finite = true;
        for (int ch = 0; ch < 2; ++ch)
            for (size_t n = 0; n < in[ch].size(); ++n)
            {
                const float o = out[ch][n];
                finite = finite && std::isfinite (o);
                outPeak = std::max (outPeak, (double) std::abs (o));
                inPeak = std::max (inPeak, (double) std::abs (in[ch][n]));
                difference = std::max (difference, (double) std::abs (o - in[ch][n]));
            }
        std::printf ("audio: input peak %.4f, output peak %.4f, largest difference %.4f, %s\n",
                     inPeak, outPeak, difference, finite ? "finite" : "NOT finite");
        bool passed = finite && outPeak > 0.0;

        if (changesSound)
        {
            const int latency = std::max (0, (int) effect->initialDelay);
            const double change = finite ? differenceFromDelayedInputDb (in, out, latency) : 0.0;
            const bool changed = change > passThroughLimitDb;
            std::printf ("soundChange: %.1f dB against the input delayed by %d samples, %s\n",
                         change, latency, changed ? "changed" : "NOT changed");
            passed = passed && changed;
        }
        return passed;
    }

#ifdef _WIN32
    /** Lets the windows handle their messages for a while, as a host's message
        loop does, giving the editor its idle calls. */
    void runMessages (AEffect* effect, double seconds)
    {
        const ULONGLONG end = GetTickCount64() + (ULONGLONG) (seconds * 1000.0);
        do
        {
            MSG message;
            while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageW (&message);
            }
            dispatch (effect, effEditIdle);
            Sleep (10);
        }
        while (GetTickCount64() < end);
    }

    /** A top-level window whose client area has the given size, for the editor to sit in. */
    HWND createHostWindow (int width, int height)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.hCursor = LoadCursor (nullptr, IDC_ARROW);
        windowClass.hbrBackground = (HBRUSH) (COLOR_WINDOW + 1);
        windowClass.lpszClassName = L"korvaneVst2HostWindow";
        RegisterClassW (&windowClass);

        RECT frame = { 0, 0, width, height };
        AdjustWindowRect (&frame, WS_OVERLAPPEDWINDOW, FALSE);
        return CreateWindowExW (0, windowClass.lpszClassName, L"korvane-vst2-host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                0, 0, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    }

    bool editorSize (AEffect* effect, int& width, int& height)
    {
        ERect* rect = nullptr;
        dispatch (effect, effEditGetRect, 0, 0, &rect);
        if (rect == nullptr)
            return false;
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        return true;
    }

    /** Opens the editor in a window of ours as a host does (size first, then open),
        checks that it put its own window into ours at the expected size, and that
        closing takes it out again. */
    bool checkEditor (AEffect* effect, const Options& options)
    {
        int width = 0, height = 0;
        if ((effect->flags & effFlagsHasEditor) == 0 || ! editorSize (effect, width, height))
        {
            std::printf ("editor: none\n");
            return false;
        }

        HWND window = createHostWindow (width, height);
        if (window == nullptr)
        {
            std::printf ("editor: the host could not create its window\n");
            return false;
        }
        dispatch (effect, effEditOpen, 0, 0, window);
        runMessages (effect, 0.5);
        const bool opened = GetWindow (window, GW_CHILD) != nullptr && editorSize (effect, width, height);
        std::printf ("editorSize: %d x %d\n", width, height);
        std::fflush (stdout);
        runMessages (effect, options.holdSeconds);

        dispatch (effect, effEditClose);
        runMessages (effect, 0.2);
        const bool closed = GetWindow (window, GW_CHILD) == nullptr;
        DestroyWindow (window);

        const bool expectedSize = width == options.editorWidth && height == options.editorHeight;
        std::printf ("editor: %s, %s %d x %d, %s\n", opened ? "opened" : "NOT opened",
                     expectedSize ? "as expected" : "NOT as expected", options.editorWidth, options.editorHeight,
                     closed ? "closed" : "NOT closed");
        return opened && expectedSize && closed;
    }
#else
    bool checkEditor (AEffect*, const Options&)
    {
        std::printf ("editor: this host opens editors on Windows only\n");
        return false;
    }
#endif
}

int main (int argc, char* argv[])
{
    Options options;
    if (! parseOptions (argc, argv, options))
    {
        std::fprintf (stderr, "usage: korvane-vst2-host PLUGIN [--program N] [--changes-sound] [--editor WIDTHxHEIGHT [--hold SECONDS]]\n");
        return 2;
    }

    EntryPoint entry = findEntryPoint (options.plugin);
    if (entry == nullptr)
    {
        std::fprintf (stderr, "korvane-vst2-host: %s has no VST2 entry point\n", options.plugin);
        return 1;
    }

    AEffect* effect = open (entry);
    if (effect == nullptr)
    {
        std::fprintf (stderr, "korvane-vst2-host: %s returned no effect\n", options.plugin);
        return 1;
    }

    printIdentity (effect);
    const bool pinsOk = checkPins (effect);
    const bool chunkOk = checkChunk (entry, effect) && checkSavedProgram (entry);

    bool displayOk = true;
    if (options.program >= 0)
    {
        displayUpdates = 0;
        dispatch (effect, effSetProgram, 0, options.program);
#ifndef _WIN32
        // (On Windows the plug-in sends it from the host's message loop, which this host has not.)
        displayOk = waitForDisplayUpdate();
#endif
    }
    std::printf ("currentProgram: %d\n", (int) dispatch (effect, effGetProgram));
    const bool audioOk = checkAudio (effect, options.changesSound);
    const bool editorOk = options.editorWidth == 0 || checkEditor (effect, options);

    close (effect);
    const bool passed = pinsOk && chunkOk && displayOk && audioOk && editorOk;
    std::printf ("checks: %s\n", passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}
