# macOS: NAME.vst3/Contents/MacOS/NAME, a loadable bundle (MH_BUNDLE) beside
# Contents/Info.plist and Contents/PkgInfo. The C++ runtime (libc++) is part
# of macOS itself and is not linked in.
function(vt_edition_macos name module bundle identity core)
  set_target_properties(${name} PROPERTIES SUFFIX ""
    LIBRARY_OUTPUT_DIRECTORY "$<1:${bundle}/Contents/MacOS>")
  vt_bundle_file_command(${name} ${module} ${bundle} macos "${identity}" ${core}
    "${bundle}/Contents/Info.plist" "${bundle}/Contents/PkgInfo")
endfunction()
