# The Windows library nuvox.dll, cross-built with mingw-w64
# (toolchain file: cmake/toolchains/mingw-w64-x86_64.cmake).

# The plug-in reads no audio files: JUCE's FLAC and Ogg Vorbis readers, which
# Debian's JUCE builds on system libraries that do not exist for mingw, stay out.
target_compile_definitions(korvane_lib PUBLIC JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)

# zlib (Debian package libz-mingw-w64-dev), linked statically.
find_library(KORVANE_ZLIB_STATIC NAMES libz.a REQUIRED DOC "Static zlib for mingw")
target_link_libraries(korvane_lib PUBLIC "${KORVANE_ZLIB_STATIC}")

# Debian's JUCE comes without its bundled libpng and libjpeg, and Debian has
# neither for mingw. JUCE's graphics module is compiled from a copy of its main
# source file in which the two loaders that need them give way to
# plugin/windows/StbImageFormats.cpp (JUCE's PNG and JPEG formats on Debian's
# header-only stb, package libstb-dev); every other line is JUCE's own.
find_path(KORVANE_STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED CMAKE_FIND_ROOT_PATH_BOTH
          DOC "Folder of the stb headers (Debian package libstb-dev)")

set(juce_graphics_source "${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp")
file(READ "${juce_graphics_source}" juce_graphics_text)
korvane_patch_once(juce_graphics_text "${juce_graphics_source}"
    "#include \"image_formats/juce_JPEGLoader.cpp\"" "")
korvane_patch_once(juce_graphics_text "${juce_graphics_source}"
    "#include \"image_formats/juce_PNGLoader.cpp\""
    "#include \"${PROJECT_SOURCE_DIR}/plugin/windows/StbImageFormats.cpp\"")
set(korvane_graphics_source "${CMAKE_BINARY_DIR}/juce_graphics_windows/juce_graphics.cpp")
file(CONFIGURE OUTPUT "${korvane_graphics_source}" CONTENT "${juce_graphics_text}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${juce_graphics_source}")

get_target_property(juce_graphics_sources juce_graphics INTERFACE_SOURCES)
list(REMOVE_ITEM juce_graphics_sources "${juce_graphics_source}")
set_target_properties(juce_graphics PROPERTIES INTERFACE_SOURCES "${juce_graphics_sources}")
target_sources(korvane_lib PRIVATE "${korvane_graphics_source}")
set_source_files_properties("${korvane_graphics_source}" PROPERTIES
    INCLUDE_DIRECTORIES "${JUCE_MODULES_DIR}/juce_graphics;${KORVANE_STB_INCLUDE_DIR}")

# The plug-in file: nuvox.dll, exporting VSTPluginMain and main, with the C and
# C++ runtimes linked in so that it needs only Windows' own DLLs.
set_target_properties(korvane_lib_VST PROPERTIES PREFIX "")
target_sources(korvane_lib_VST PRIVATE "${PROJECT_SOURCE_DIR}/plugin/windows/nuvox.def")
target_link_options(korvane_lib_VST PRIVATE -static $<$<CONFIG:Release>:-s>)
korvane_uses_vst2_interface(korvane_lib_VST)
