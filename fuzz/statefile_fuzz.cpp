// Fuzz target: a state file given to the command line (--state FILE). Whatever the
// bytes, the loader either refuses the file with a message naming it, or returns
// a chunk that the processor restores.

#include "FuzzCheck.h"

#include "app/Errors.h"
#include "app/StateFile.h"
#include "core/SavedStateReader.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = korvane::fuzz::scratchFile (".state");
    FUZZ_CHECK (file.replaceWithData (data, size));

    try
    {
        const auto chunk = korvane::cli::loadStateFile (file);
        const auto read = korvane::readSavedState (chunk.getData(), chunk.getSize(), korvane::SavedStateForm::chunk);
        FUZZ_CHECK (read.xml != nullptr);
    }
    catch (const korvane::cli::Failure& failure)
    {
        FUZZ_CHECK (juce::String (failure.what()).contains (file.getFullPathName()));
    }
    return 0;
}
