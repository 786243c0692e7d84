// korvane-vst2-host: a bare VST2 host on the FST headers. It loads the plug-in
// library as any VST2 host does and prints what it sees, one "key: value" line
// each, so that tests can compare them with the plug-in's identity. It checks on
// its own that a chunk restores into a second instance and that audio passes.
//
//   korvane-vst2-host PLUGIN [--program N]
//
// Exit code 0 when its own checks passed, 1 when one failed, 2 on a usage error.

#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

    VstIntPtr VSTCALLBACK hostCallback (AEffect*, int opcode, int, VstIntPtr, void*, float)
    {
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

    AEffect* open (EntryPoint entry)
    {
        AEffect* effect = entry (hostCallback);
        if (effect == nullptr)
            return nullptr;
        dispatch (effect, effOpen);
        dispatch (effect, effSetSampleRate, 0, 0, nullptr, sampleRate);
        dispatch (effect, effSetBlockSize, 0, blockSize);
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

    /** Runs two seconds of a tone through the effect; reports the peaks and how
        far the output is from the input. */
    bool checkAudio (AEffect* effect)
    {
        dispatch (effect, effMainsChanged, 0, 1);
        dispatch (effect, effStartProcess);

        std::vector<float> in[2], out[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            in[ch].resize (blockSize);
            out[ch].resize (blockSize);
        }
        float* ins[2] = { in[0].data(), in[1].data() };
        float* outs[2] = { out[0].data(), out[1].data() };

        double difference = 0.0, inPeak = 0.0, outPeak = 0.0;
        bool finite = true;
        const int blocks = 2 * (int) sampleRate / blockSize;
        for (int b = 0; b < blocks; ++b)
        {
            for (int n = 0; n < blockSize; ++n)
            {
                const float t = (float) (b * blockSize + n) / sampleRate;
                in[0][(size_t) n] = 0.3f * std::sin (6.2831853f * 220.0f * t) + 0.1f * std::sin (6.2831853f * 3100.0f * t);
                in[1][(size_t) n] = 0.3f * std::sin (6.2831853f * 330.0f * t) + 0.1f * std::sin (6.2831853f * 5300.0f * t);
            }
            effect->processReplacing (effect, ins, outs, blockSize);

            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < blockSize; ++n)
                {
                    const float o = out[ch][(size_t) n];
                    finite = finite && std::isfinite (o);
                    outPeak = std::max (outPeak, (double) std::abs (o));
                    inPeak = std::max (inPeak, (double) std::abs (in[ch][(size_t) n]));
                    difference = std::max (difference, (double) std::abs (o - in[ch][(size_t) n]));
                }
        }

        dispatch (effect, effStopProcess);
        dispatch (effect, effMainsChanged, 0, 0);
        std::printf ("audio: input peak %.4f, output peak %.4f, largest difference %.4f, %s\n",
                     inPeak, outPeak, difference, finite ? "finite" : "NOT finite");
        return finite && outPeak > 0.0;
    }
}

int main (int argc, char* argv[])
{
    if (argc != 2 && ! (argc == 4 && std::strcmp (argv[2], "--program") == 0))
    {
        std::fprintf (stderr, "usage: korvane-vst2-host PLUGIN [--program N]\n");
        return 2;
    }

    EntryPoint entry = findEntryPoint (argv[1]);
    if (entry == nullptr)
    {
        std::fprintf (stderr, "korvane-vst2-host: %s has no VST2 entry point\n", argv[1]);
        return 1;
    }

    AEffect* effect = open (entry);
    if (effect == nullptr)
    {
        std::fprintf (stderr, "korvane-vst2-host: %s returned no effect\n", argv[1]);
        return 1;
    }

    printIdentity (effect);
    const bool chunkOk = checkChunk (entry, effect);

    if (argc == 4)
        dispatch (effect, effSetProgram, 0, std::atoi (argv[3]));
    std::printf ("currentProgram: %d\n", (int) dispatch (effect, effGetProgram));
    const bool audioOk = checkAudio (effect);

    close (effect);
    std::printf ("checks: %s\n", chunkOk && audioOk ? "passed" : "FAILED");
    return chunkOk && audioOk ? 0 : 1;
}
