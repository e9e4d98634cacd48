# vt_add_edition(NAME EFFECT <target> [EXPORT_TCHARTOD] [CXX_RUNTIME])
#
# Makes one edition: the VST3 sources compiled with the edition's effect
# core and metadata and the code every format shares (the EFFECT target carries both, with its include folder),
# linked as a VST3 module inside NAME.vst3 in the build tree, with
# Contents/Resources/moduleinfo.json beside it.
#   EXPORT_TCHARTOD  also list TCharToD in the dynamic symbol table (Linux, macOS)
#   CXX_RUNTIME      the effect core needs the C++ runtime; it is linked statically
include(${CMAKE_CURRENT_LIST_DIR}/vst3_bundle_files.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/vst3_bundle_windows.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/vst3_bundle_macos.cmake)

function(vt_add_edition name)
  cmake_parse_arguments(ED "EXPORT_TCHARTOD;CXX_RUNTIME" "EFFECT" "" ${ARGN})
  add_library(${name} MODULE ${VT_VST3_SOURCES})
  target_include_directories(${name} PRIVATE ${VT_VST3_INCLUDE_DIRS})
  target_link_libraries(${name} PRIVATE ${ED_EFFECT} vt_format_common vt_dsp)
  set_target_properties(${name} PROPERTIES PREFIX "")
  if(ED_EXPORT_TCHARTOD)
    # Gives TCharToD default visibility on Linux and macOS (format_common/value_text.h).
    target_compile_definitions(${name} PRIVATE VT_EXPORT_TCHARTOD=1)
  endif()

  set(bundle "${CMAKE_BINARY_DIR}/${name}.vst3")
  set_property(GLOBAL APPEND PROPERTY VT_BUNDLES "${bundle}")
  # The edition's folder: the one of the effect's include folders holding edition.h.
  get_target_property(effectIncludes ${ED_EFFECT} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir IN LISTS effectIncludes)
    if(EXISTS "${dir}/edition.h")
      set(editionDir "${dir}")
    endif()
  endforeach()
  vt_bundle_file_command(${name} ${bundle} moduleinfo "${editionDir}"
    "${bundle}/Contents/Resources/moduleinfo.json")

  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set_target_properties(${name} PROPERTIES SUFFIX ".so"
      LIBRARY_OUTPUT_DIRECTORY "${bundle}/Contents/x86_64-linux")
    # Exactly the entry points are exported; the version script also keeps the
    # statically linked runtime's symbols local.
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map")
    set(cxx_exports "")
    if(ED_EXPORT_TCHARTOD)
      set(cxx_exports "  extern \"C++\" { \"TCharToD(char16_t const*, double*)\"; };\n")
    endif()
    file(WRITE "${script}"
      "{\n  global: GetPluginFactory; ModuleEntry; ModuleExit;\n${cxx_exports}  local: *;\n};\n")
    target_link_options(${name} PRIVATE
      "LINKER:--version-script=${script}" "LINKER:--as-needed" "LINKER:--exclude-libs,ALL"
      -static-libgcc)
    if(NOT VT_SANITIZE)
      # Every symbol resolved at link time (sanitizer builds resolve theirs at load).
      target_link_options(${name} PRIVATE "LINKER:--no-undefined")
    endif()
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${script}")
    # Sanitizer builds share the test's C++ runtime instead: a static copy
    # inside a module that is unloaded would leave its start-up allocations
    # behind as leaks.
    if(ED_CXX_RUNTIME AND NOT VT_SANITIZE)
      target_link_options(${name} PRIVATE -static-libstdc++)
    endif()
  elseif(WIN32)
    vt_edition_windows(${name} ${bundle})
  elseif(APPLE)
    # The C++ runtime (libc++) is part of macOS itself and is not linked in.
    vt_edition_macos(${name} ${bundle} "${ED_EXPORT_TCHARTOD}" "${editionDir}")
  endif()
  set_property(GLOBAL APPEND PROPERTY VT_EDITIONS ${name})
  set_property(GLOBAL APPEND PROPERTY VT_MODULE_TARGETS ${name})
endfunction()
