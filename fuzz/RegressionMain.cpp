// Runs a fuzz target on files instead of under libFuzzer: every file in the
// folders (or files) given, the seed corpus and every input kept because it once
// crashed, hung or misbehaved. A failed check aborts the run; no input at all
// is an error.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

int main (int argc, char* argv[])
{
    int inputs = 0;
    for (int a = 1; a < argc; ++a)
    {
        const juce::File place (argv[a]);
        juce::Array<juce::File> files;
        if (place.isDirectory())
            files = place.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
        else if (place.existsAsFile())
            files.add (place);   // a folder that does not exist holds no inputs yet
        files.sort();

        for (const auto& file : files)
        {
            juce::MemoryBlock data;
            if (! file.loadFileAsData (data))
            {
                std::cerr << "cannot read " << file.getFullPathName() << "\n";
                return 2;
            }
            std::cout << file.getFullPathName() << std::endl;
            LLVMFuzzerTestOneInput (static_cast<const uint8_t*> (data.getData()), data.getSize());
            ++inputs;
        }
    }
    std::cout << inputs << " inputs passed\n";
    return inputs > 0 ? 0 : 2;
}
