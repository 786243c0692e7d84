# Helpers for mending faults of the installed JUCE at build time without copying
# JUCE into the project: a source is read from JUCE's modules, patched in memory
# and written into the build folder, and that copy is compiled in place of the
# original. Configure stops with a clear message when an installed file no
# longer has the shape a patch expects.

# Replaces `from` by `to` in the text held by `variable`; `from` must occur exactly once.
function(korvane_patch_once variable file from to)
    string(FIND "${${variable}}" "${from}" first)
    string(FIND "${${variable}}" "${from}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "A JUCE patch no longer fits ${file}: expected exactly one occurrence of\n  ${from}\n"
                            "Check whether this JUCE version still has the fault, then update ${CMAKE_CURRENT_LIST_FILE}.")
    endif()
    string(REPLACE "${from}" "${to}" patched "${${variable}}")
    set(${variable} "${patched}" PARENT_SCOPE)
endfunction()

# Compiles `patched` for a JUCE plug-in client target (e.g. juce_audio_plugin_client_VST3)
# in place of JUCE's one-line source `client_source` that includes the original;
# the copy's relative includes resolve from `include_dir`.
function(korvane_compile_patched_client client_target client_source patched include_dir)
    get_target_property(sources ${client_target} INTERFACE_SOURCES)
    list(FIND sources "${client_source}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "JUCE's ${client_target} no longer lists ${client_source}; update ${CMAKE_CURRENT_LIST_FILE}.")
    endif()
    list(REMOVE_ITEM sources "${client_source}")
    list(APPEND sources "${patched}")
    set_target_properties(${client_target} PROPERTIES INTERFACE_SOURCES "${sources}")
    set_source_files_properties("${patched}" PROPERTIES INCLUDE_DIRECTORIES "${include_dir}")
endfunction()
