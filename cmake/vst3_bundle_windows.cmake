# Windows: NAME.vst3/Contents/x86_64-win/NAME.vst3, a DLL carrying the bundle's
# name. The export table holds GetPluginFactory alone;
# the C and C++ runtimes are linked in, so the DLL needs system DLLs only.
function(vt_edition_windows name bundle)
  # $<1:...> keeps multi-configuration generators from adding a Debug/Release level.
  set_target_properties(${name} PROPERTIES SUFFIX ".vst3"
    LIBRARY_OUTPUT_DIRECTORY "$<1:${bundle}/Contents/x86_64-win>"
    RUNTIME_OUTPUT_DIRECTORY "$<1:${bundle}/Contents/x86_64-win>"
    ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/${name}-import")
  if(MINGW)
    # GNU ld would export every symbol of a DLL that marks none; the list
    # pins the table down whatever the runtime libraries bring. MSVC exports
    # only what is marked (VT_EXPORT), and would warn about both.
    target_sources(${name} PRIVATE ${VT_VST3_SOURCE_DIR}/module/exports.def)
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
  elseif(MSVC)
    set_property(TARGET ${name} PROPERTY MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  endif()
endfunction()
