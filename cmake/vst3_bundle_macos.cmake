# macOS: NAME.vst3/Contents/MacOS/NAME, a loadable bundle (MH_BUNDLE) beside
# Contents/Info.plist and Contents/PkgInfo. The exported-symbols list keeps the
# entry points visible and nothing else; TCharToD appears under its decorated
# C++ name (with the extra leading underscore of Mach-O) when asked for.
function(vt_edition_macos name bundle exportTCharToD editionDir)
  set_target_properties(${name} PROPERTIES SUFFIX ""
    LIBRARY_OUTPUT_DIRECTORY "$<1:${bundle}/Contents/MacOS>")
  set(list "${CMAKE_CURRENT_BINARY_DIR}/${name}.exported_symbols")
  set(symbols "_GetPluginFactory\n_bundleEntry\n_bundleExit\n")
  if(exportTCharToD)
    string(APPEND symbols "__Z8TCharToDPKDsPd\n")
  endif()
  file(WRITE "${list}" "${symbols}")
  target_link_options(${name} PRIVATE "LINKER:-exported_symbols_list,${list}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${list}")
  vt_bundle_file_command(${name} ${bundle} macos "${editionDir}"
    "${bundle}/Contents/Info.plist" "${bundle}/Contents/PkgInfo")
endfunction()
