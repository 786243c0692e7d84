# Who the plug-in is towards the hosts, per platform. One target, `korvane_lib`,
# holds all of the system's own code; juce_add_plugin makes it the static library
# that every plug-in format, the command-line tool, the tests and the benchmarks link.

set(KORVANE_COMMON_PLUGIN_ARGS
    COMPANY_NAME "Ostrevo"
    COMPANY_WEBSITE "https://ostrevo.org"
    BUNDLE_ID "org.ostrevo.korvanev4"
    PLUGIN_MANUFACTURER_CODE Ostr
    PLUGIN_CODE Qx7r
    VERSION 4.0.0
    DESCRIPTION "Stereo mastering processor"
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST2_CATEGORY kPlugCategEffect
    VST3_CATEGORIES Fx Dynamics Mastering
    AU_MAIN_TYPE kAudioUnitType_Effect)

set(KORVANE_LV2_URI "https://ostrevo.org/plugins/korvanev4")

if(APPLE)
    juce_add_plugin(korvane_lib ${KORVANE_COMMON_PLUGIN_ARGS}
        PLUGIN_NAME "KORVANEV4"
        PRODUCT_NAME "KORVANEV4"
        AU_EXPORT_PREFIX KORVANEV4AU
        FORMATS AU VST)
elseif(WIN32)
    juce_add_plugin(korvane_lib ${KORVANE_COMMON_PLUGIN_ARGS}
        PLUGIN_NAME "KORVANE V4.0"
        PRODUCT_NAME "nuvox"
        FORMATS VST)
    include("${CMAKE_CURRENT_LIST_DIR}/Windows.cmake")
else()
    juce_add_plugin(korvane_lib ${KORVANE_COMMON_PLUGIN_ARGS}
        PLUGIN_NAME "KORVANEV4"
        PRODUCT_NAME "KORVANEV4"
        LV2URI "${KORVANE_LV2_URI}"
        FORMATS VST VST3 LV2 Standalone)
    # Debian's JUCE defines JucePlugin_LV2URI from the plug-in name before it reads
    # the generated LV2 header, so the URI must also come in as a definition.
    target_compile_definitions(korvane_lib PUBLIC JucePlugin_LV2URI="${KORVANE_LV2_URI}")
    # Hosts take the VST2 file name as the plug-in's name: no "lib" prefix.
    set_target_properties(korvane_lib_VST PROPERTIES PREFIX "")
    foreach(format VST VST3 LV2 Standalone)
        korvane_uses_vst2_interface(korvane_lib_${format})
    endforeach()
endif()

target_compile_definitions(korvane_lib PUBLIC
    JucePlugin_SilenceInProducesSilenceOut=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_VST3_CAN_REPLACE_VST2=0)
