# The VST2 SDK is not distributed any more. JUCE's VST2 wrapper and VST2 hosting
# include <pluginterfaces/vst2.x/aeffect.h> and <.../aeffectx.h>; we generate
# those two headers in the build tree so that they forward to Debian's clean-room
# FST headers (package fst-dev), and hand the folder to JUCE as its VST2 SDK.
#
# FST declares VstSpeakerArrangement with a flexible array of speakers, while
# JUCE sizes and fills it as if it carried eight inline slots (as the original
# SDK does). The generated header renames FST's declaration out of the way and
# declares a layout-compatible struct with eight slots in its place.

# The headers are the same for every target platform: a cross build takes them
# from the build machine too.
find_path(KORVANE_FST_INCLUDE_DIR fst.h PATH_SUFFIXES pluginterfaces/fst REQUIRED CMAKE_FIND_ROOT_PATH_BOTH
          DOC "Folder of the FST headers (Debian package fst-dev)")

set(KORVANE_VST2_SHIM_DIR "${CMAKE_BINARY_DIR}/vst2shim")
configure_file("${CMAKE_CURRENT_LIST_DIR}/vst2shim/aeffect.h.in"
               "${KORVANE_VST2_SHIM_DIR}/pluginterfaces/vst2.x/aeffect.h" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/vst2shim/aeffectx.h.in"
               "${KORVANE_VST2_SHIM_DIR}/pluginterfaces/vst2.x/aeffectx.h" @ONLY)

# FST marks the names it guessed with #warning; targets that include the VST2
# interface hide those notes. FST declares the pointer-sized integer as long where
# JUCE's wrapper and host use long long (the same type in the ABI of every 64-bit
# Linux): their calls through each other's function pointers differ only in that
# name, so clang's function-type check is off for these targets.
function(korvane_uses_vst2_interface target)
    target_compile_options(${target} PRIVATE -Wno-cpp)
    if(KORVANE_SANITIZERS)
        target_compile_options(${target} PRIVATE -fno-sanitize=function)
    endif()
endfunction()
