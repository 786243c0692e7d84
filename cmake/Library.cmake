# The system's own code: one static library (the plug-in's shared code target).

file(GLOB KORVANE_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/dsp/*.cpp"
    "${PROJECT_SOURCE_DIR}/core/*.cpp"
    "${PROJECT_SOURCE_DIR}/widgets/*.cpp"
    "${PROJECT_SOURCE_DIR}/editor/*.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/*.cpp")

target_sources(korvane_lib PRIVATE ${KORVANE_SOURCES})
target_include_directories(korvane_lib PUBLIC "${PROJECT_SOURCE_DIR}")

# Debian's JUCE decodes FLAC and Ogg Vorbis with the system libraries but does
# not link them itself. (The Windows build leaves both decoders out: cmake/Windows.cmake.)
if(NOT WIN32)
    pkg_check_modules(KORVANE_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg)
    target_link_libraries(korvane_lib PUBLIC PkgConfig::KORVANE_CODECS)
endif()

target_link_libraries(korvane_lib
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags)

# Link-time optimisation makes the plug-ins a little faster and the build much
# slower: on for release packages, off for development and tests.
option(KORVANE_LTO "Link-time optimisation" OFF)
if(KORVANE_LTO)
    target_link_libraries(korvane_lib PUBLIC juce::juce_recommended_lto_flags)
endif()

set(KORVANE_WARNING_FLAGS -Wall -Wextra)
set_source_files_properties(${KORVANE_SOURCES} PROPERTIES COMPILE_OPTIONS "${KORVANE_WARNING_FLAGS}")

# Consumers of the library (command-line tool, tests, benchmarks, tools) see
# the JUCE module headers with the same configuration the library was built with.
function(korvane_use_library target)
    target_link_libraries(${target} PRIVATE korvane_lib)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:korvane_lib,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:korvane_lib,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE ${KORVANE_WARNING_FLAGS})
endfunction()
