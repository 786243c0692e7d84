# Faults of JUCE 7.0.5's VST3 plug-in wrapper, mended at build time without
# copying JUCE into the project. The VST3 format is compiled from a patched copy
# of JUCE's wrapper source, generated here from the installed file; every other
# line is JUCE's own. Configure stops with a clear message when the installed
# files no longer have the shape the patch expects.
#
# - The host buffer mapper copied each input bus's channel mapping (a
#   std::vector) by value on every process call: one allocation per block. It
#   takes a reference now, as its output loop already does.
# - A host block longer than the maxSamplesPerBlock announced in setupProcessing
#   overran the wrapper's scratch buffers (heap corruption). Such a block is now
#   processed in slices of the announced length (plugin/vst3/ProcessInSlices.h).
# - A value change the processor reports away from the message thread waits
#   for the next process call, which hands it to the host as an output
#   parameter change. The wrapper dropped the processor's reports while a state
#   was being restored, so a change made just before (e.g. the host selecting
#   the saved program ahead of the chunk) reached the host after the restore
#   and overwrote the restored value in the host's copy, which the host then
#   wrote back to the plug-in. Reports made during a restore now replace any
#   waiting change with the restored value.
# - After a program change away from the message thread the wrapper asks the
#   host to re-read every value from the edit controller (kParamValuesChanged),
#   yet the controller still held the values from before: the new ones only
#   travel as output parameter changes. A host that handled those first and the
#   restart after (Ardour, when the message thread ran late) went back to the
#   old values. The controller now takes the processor's values just before it
#   asks the host to re-read them.

set(juce_vst3_dir "${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3")
set(juce_vst3_wrapper "${juce_vst3_dir}/juce_VST3_Wrapper.cpp")
set(juce_vst3_common "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/juce_VST3Common.h")
set(korvane_vst3_dir "${CMAKE_BINARY_DIR}/juce_vst3_wrapper")

file(READ "${juce_vst3_common}" common_text)
korvane_patch_once(common_text "${juce_vst3_common}"
    "const auto mapping = map[busIndex];"
    "const auto& mapping = map[busIndex];")
file(CONFIGURE OUTPUT "${korvane_vst3_dir}/juce_VST3Common.h" CONTENT "${common_text}" @ONLY)

file(READ "${juce_vst3_wrapper}" wrapper_text)
korvane_patch_once(wrapper_text "${juce_vst3_wrapper}"
    "#include <juce_audio_processors/format_types/juce_VST3Common.h>"
    "#include \"juce_VST3Common.h\"")
korvane_patch_once(wrapper_text "${juce_vst3_wrapper}"
    "            if      (processSetup.symbolicSampleSize == Vst::kSample32) processAudio<float>  (data);
            else if (processSetup.symbolicSampleSize == Vst::kSample64) processAudio<double> (data);"
    "            if      (processSetup.symbolicSampleSize == Vst::kSample32) processInSlices<float>  (data);
            else if (processSetup.symbolicSampleSize == Vst::kSample64) processInSlices<double> (data);")
korvane_patch_once(wrapper_text "${juce_vst3_wrapper}"
    "    template <typename FloatType>
    void processAudio (Vst::ProcessData& data)
    {"
    "   #include \"${PROJECT_SOURCE_DIR}/plugin/vst3/ProcessInSlices.h\"

    template <typename FloatType>
    void processAudio (Vst::ProcessData& data)
    {")
korvane_patch_once(wrapper_text "${juce_vst3_wrapper}"
    "        if (inParameterChangedCallback || inSetState)
            return;"
    "        if (inParameterChangedCallback)
            return;

        if (inSetState)
        {
            audioProcessor->setParameterValue (parameterIndex, (float) newValue);
            return;
        }")
korvane_patch_once(wrapper_text "${juce_vst3_wrapper}"
    "        flags &= ~pluginShouldBeMarkedDirtyFlag;

        if (auto* handler = componentHandler)"
    "        flags &= ~pluginShouldBeMarkedDirtyFlag;

        if ((flags & Vst::kParamValuesChanged) != 0)
            if (auto* pluginInstance = getPluginInstance())
                for (auto vstParamId : audioProcessor->getParamIDs())
                    EditController::setParamNormalized (vstParamId, vstParamId == audioProcessor->getProgramParamID()
                        ? EditController::plainParamToNormalized (vstParamId, pluginInstance->getCurrentProgram())
                        : (double) audioProcessor->getParamForVSTParamID (vstParamId)->getValue());

        if (auto* handler = componentHandler)")
file(CONFIGURE OUTPUT "${korvane_vst3_dir}/juce_VST3_Wrapper.cpp" CONTENT "${wrapper_text}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${juce_vst3_wrapper}" "${juce_vst3_common}")

# The VST3 format compiles the patched copy in place of JUCE's one-line source
# that includes the original; its relative includes ("../utility/…") resolve
# from JUCE's VST3 folder.
korvane_compile_patched_client(juce_audio_plugin_client_VST3
    "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp"
    "${korvane_vst3_dir}/juce_VST3_Wrapper.cpp" "${juce_vst3_dir}")
