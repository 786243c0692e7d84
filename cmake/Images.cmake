# The pictures of the interface, embedded in the library as PNG data. Each folder
# editor/images/<group>/ becomes one binary-data target whose header <group>.h
# declares, in namespace <group>, the byte array <item>_png and its length
# <item>_pngSize for every <item>.png. The pictures are committed; the generator
# in tools/artwork rewrites them (scripts/make-artwork.sh), the build never runs it.

set(KORVANE_IMAGE_GROUPS editorImages backgroundImages panelImages widgetImages)

foreach(group IN LISTS KORVANE_IMAGE_GROUPS)
    file(GLOB pictures CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/editor/images/${group}/*.png")
    if(NOT pictures)
        # Lets the artwork generator be built to make them in the first place.
        message(WARNING "No pictures in editor/images/${group}: run scripts/make-artwork.sh")
        continue()
    endif()

    set(target korvane_${group})
    juce_add_binary_data(${target} HEADER_NAME "${group}.h" NAMESPACE ${group} SOURCES ${pictures})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)

    # JUCE regenerates the data only when the list of files changes; a changed
    # picture must regenerate it too.
    add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode/BinaryData1.cpp"
                       APPEND DEPENDS ${pictures})

    target_link_libraries(korvane_lib PUBLIC ${target})
endforeach()
