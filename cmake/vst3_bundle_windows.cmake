# Windows: NAME.vst3/Contents/x86_64-win/NAME.vst3, a DLL carrying the bundle's
# name. The export table holds GetPluginFactory alone;
# the C and C++ runtimes are linked in, so the DLL needs system DLLs only.
function(vt_edition_windows name bundle)
  # $<1:...> keeps multi-configuration generators from adding a Debug/Release level.
  set_target_properties(${name} PROPERTIES SUFFIX ".vst3"
    LIBRARY_OUTPUT_DIRECTORY "$<1:${bundle}/Contents/x86_64-win>"
    RUNTIME_OUTPUT_DIRECTORY "$<1:${bundle}/Contents/x86_64-win>"
    ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/${name}-import")
endfunction()
