# vt_add_edition(<target> CORE <core> EFFECT <effect target> METADATA <vt_metadata target>
#                [EXPORT_TCHARTOD] [CXX_RUNTIME])
#
# Makes one edition: the VST3 sources compiled with the edition's effect
# core (effects/<core>), the identity and parameter table of METADATA (whose
# <core>/ headers give the edition's names and class ids) and the code every
# format shares, linked as a VST3 module inside <bundle>.vst3 in the build
# tree, the bundle named by the identity, with
# Contents/Resources/moduleinfo.json beside it.
#   EXPORT_TCHARTOD  also list TCharToD in the dynamic symbol table (Linux, macOS)
#   CXX_RUNTIME      the effect core needs the C++ runtime; it is linked statically
include(${CMAKE_CURRENT_LIST_DIR}/vst3_bundle_files.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/vst3_bundle_windows.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/vst3_bundle_macos.cmake)

# Linux bundles hold one folder per processor, named as the toolchains name it.
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" VT_LINUX_PROCESSOR)
if(VT_LINUX_PROCESSOR MATCHES "^(x86_64|amd64)$")
  set(VT_LINUX_PROCESSOR x86_64)
elseif(VT_LINUX_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(VT_LINUX_PROCESSOR aarch64)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  message(FATAL_ERROR "Linux modules are built for x86-64 and ARM64, not ${CMAKE_SYSTEM_PROCESSOR}")
endif()

function(vt_add_edition name)
  cmake_parse_arguments(ED "EXPORT_TCHARTOD;CXX_RUNTIME" "CORE;EFFECT;METADATA" "" ${ARGN})
  get_target_property(headers ${ED_METADATA} VT_HEADERS)
  get_target_property(module ${ED_METADATA} VT_BUNDLE_${ED_CORE})
  set(editionDir "${headers}/${ED_CORE}")
  add_library(${name} MODULE ${VT_VST3_SOURCES})
  target_include_directories(${name} PRIVATE ${VT_VST3_INCLUDE_DIRS} "${editionDir}")
  target_link_libraries(${name} PRIVATE ${ED_EFFECT} ${ED_METADATA} vt_format_common vt_dsp)
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME "${module}")
  if(ED_EXPORT_TCHARTOD)
    # Exports TCharToD on Linux and macOS (formats/vst3/controller/tchar_text.h).
    target_compile_definitions(${name} PRIVATE VT_EXPORT_TCHARTOD=1)
  endif()

  set(bundle "${CMAKE_BINARY_DIR}/${module}.vst3")
  set_property(GLOBAL APPEND PROPERTY VT_BUNDLES "${bundle}")
  set_target_properties(${name} PROPERTIES VT_BUNDLE_DIR "${bundle}")
  get_target_property(identity ${ED_METADATA} VT_IDENTITY_FILE)
  vt_bundle_file_command(${name} ${module} ${bundle} moduleinfo "${identity}" ${ED_CORE}
    "${bundle}/Contents/Resources/moduleinfo.json")

  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set_target_properties(${name} PROPERTIES SUFFIX ".so"
      LIBRARY_OUTPUT_DIRECTORY "${bundle}/Contents/${VT_LINUX_PROCESSOR}-linux")
  elseif(WIN32)
    vt_edition_windows(${name} ${bundle})
  elseif(APPLE)
    vt_edition_macos(${name} ${module} ${bundle} "${identity}" ${ED_CORE})
  endif()

  # The platform's entry points, and TCharToD under its C++ name where the
  # edition lists it.
  if(APPLE)
    set(entries GetPluginFactory bundleEntry bundleExit)
  elseif(WIN32)
    set(entries GetPluginFactory)
  else()
    set(entries GetPluginFactory ModuleEntry ModuleExit)
  endif()
  set(options "")
  if(ED_EXPORT_TCHARTOD)
    list(APPEND options LINUX_CXX "TCharToD(char16_t const*, double*)" MACOS_CXX __Z8TCharToDPKDsPd)
  endif()
  if(ED_CXX_RUNTIME)
    list(APPEND options CXX_RUNTIME)
  endif()
  vt_plugin_module(${name} SYMBOLS ${entries} DEF "${VT_VST3_SOURCE_DIR}/module/exports.def" ${options})
  set_property(GLOBAL APPEND PROPERTY VT_EDITIONS ${name})
endfunction()
