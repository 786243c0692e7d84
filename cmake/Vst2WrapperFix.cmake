# A fault of JUCE 7.0.5's VST2 plug-in wrapper, mended at build time
# (cmake/JucePatch.cmake).
#
# - Asked for an input or output pin's properties, the wrapper copied the pin's
#   label into the host's record allowing one byte more than each field holds:
#   "Output L" and its terminating zero are nine bytes for the eight-byte short
#   label, the last field of the record in hosts built on headers without the
#   original SDK's reserved tail, so the plug-in wrote past the host's record.
#   Both labels now stay within their fields; a label too long for the short
#   one gives it the channel's abbreviation ("L", "R") instead.

set(juce_vst2_dir "${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST")
set(juce_vst2_wrapper "${juce_vst2_dir}/juce_VST_Wrapper.cpp")
set(korvane_vst2_dir "${CMAKE_BINARY_DIR}/juce_vst2_wrapper")

file(READ "${juce_vst2_wrapper}" wrapper_text)
korvane_patch_once(wrapper_text "${juce_vst2_wrapper}"
    "label.copyToUTF8 (properties.label, (size_t) (Vst2::kVstMaxLabelLen + 1));"
    "label.copyToUTF8 (properties.label, sizeof (properties.label));")
korvane_patch_once(wrapper_text "${juce_vst2_wrapper}"
    "label.copyToUTF8 (properties.shortLabel, (size_t) (Vst2::kVstMaxShortLabelLen + 1));"
    "(label.getNumBytesAsUTF8() < sizeof (properties.shortLabel) ? label : AudioChannelSet::getAbbreviatedChannelTypeName (channelType))
                .copyToUTF8 (properties.shortLabel, sizeof (properties.shortLabel));")
file(CONFIGURE OUTPUT "${korvane_vst2_dir}/juce_VST_Wrapper.cpp" CONTENT "${wrapper_text}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${juce_vst2_wrapper}")

korvane_compile_patched_client(juce_audio_plugin_client_VST
    "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST2.cpp"
    "${korvane_vst2_dir}/juce_VST_Wrapper.cpp" "${juce_vst2_dir}")
