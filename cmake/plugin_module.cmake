# What the link of every plug-in module has in common, whatever its format:
# exactly its entry points are exported, the language runtimes are linked in
# where the platform does not ship them, and it installs into the folder
# hosts of its format look in.

# vt_plugin_module(<target> SYMBOLS <name>... [DEF <file>] [CXX_RUNTIME]
#                  [LINUX_CXX <declaration>...] [MACOS_CXX <symbol>...])
# Links <target> as a plug-in module, compiles it as module code (no
# exceptions, no RTTI; the static libraries it links are marked where they
# are made) and registers it in VT_MODULE_TARGETS, the list the linkage
# checks go through.
#   SYMBOLS      the C entry points, the only names the module exports
#   DEF          MinGW: the export table; GNU ld would export every symbol of
#                a DLL that marks none. MSVC exports only what is marked.
#   CXX_RUNTIME  the module needs the C++ runtime: Linux links it in statically
#                (macOS ships it; Windows modules link every runtime in)
#   LINUX_CXX    C++ functions also exported on Linux, as a version script names them
#   MACOS_CXX    the same on macOS, by their Mach-O symbol names
function(vt_plugin_module target)
  cmake_parse_arguments(EX "CXX_RUNTIME" "DEF" "SYMBOLS;LINUX_CXX;MACOS_CXX" ${ARGN})
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # The version script also keeps the statically linked runtimes' symbols local.
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.map")
    list(JOIN EX_SYMBOLS "; " global)
    set(cxx "")
    foreach(declaration IN LISTS EX_LINUX_CXX)
      string(APPEND cxx "  extern \"C++\" { \"${declaration}\"; };\n")
    endforeach()
    file(WRITE "${script}" "{\n  global: ${global};\n${cxx}  local: *;\n};\n")
    target_link_options(${target} PRIVATE
      "LINKER:--version-script=${script}" "LINKER:--as-needed" "LINKER:--exclude-libs,ALL"
      -static-libgcc)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
    if(NOT VT_SANITIZE)
      # Every symbol resolved at link time (sanitizer builds resolve theirs at load).
      target_link_options(${target} PRIVATE "LINKER:--no-undefined")
    endif()
    # Sanitizer builds share the test's C++ runtime instead: a static copy
    # inside a module that is unloaded would leave its start-up allocations
    # behind as leaks.
    if(EX_CXX_RUNTIME AND NOT VT_SANITIZE)
      target_link_options(${target} PRIVATE -static-libstdc++)
    endif()
  elseif(MINGW)
    # The runtimes are linked in, so the DLL needs system DLLs only.
    target_sources(${target} PRIVATE "${EX_DEF}")
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  elseif(MSVC)
    set_property(TARGET ${target} PROPERTY MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  elseif(APPLE)
    # Mach-O names carry one more leading underscore than the C names.
    set(list "${CMAKE_CURRENT_BINARY_DIR}/${target}.exported_symbols")
    set(symbols "")
    foreach(symbol IN LISTS EX_SYMBOLS)
      string(APPEND symbols "_${symbol}\n")
    endforeach()
    foreach(symbol IN LISTS EX_MACOS_CXX)
      string(APPEND symbols "${symbol}\n")
    endforeach()
    file(WRITE "${list}" "${symbols}")
    target_link_options(${target} PRIVATE "LINKER:-exported_symbols_list,${list}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${list}")
  endif()
  vt_module_code(${target})
  set_property(GLOBAL APPEND PROPERTY VT_MODULE_TARGETS ${target})
  if(EX_CXX_RUNTIME)
    # The linkage checks allow this module the (static) C++ runtime.
    set_property(TARGET ${target} PROPERTY VT_CXX_RUNTIME ON)
  endif()
endfunction()

# vt_plugin_install_dir(<variable> <folder> <linux folder> <description>)
# The cache variable <variable> names the folder a format's plug-ins install
# into when the install is given no prefix (cmake/install_plugins.cmake):
# <linux folder> in the user's home on Linux (e.g. .vst3),
# ~/Library/Audio/Plug-Ins/<folder> on macOS, the system's
# %CommonProgramFiles%\<folder> on Windows. A cross-build installs into the
# build tree, for copying to the target machine.
function(vt_plugin_install_dir variable folder linuxFolder description)
  if(CMAKE_CROSSCOMPILING)
    set(default "${CMAKE_BINARY_DIR}/install/${folder}")
  elseif(APPLE)
    set(default "$ENV{HOME}/Library/Audio/Plug-Ins/${folder}")
  elseif(WIN32)
    file(TO_CMAKE_PATH "$ENV{CommonProgramFiles}/${folder}" default)
  else()
    set(default "$ENV{HOME}/${linuxFolder}")
  endif()
  set(${variable} "${default}" CACHE PATH "${description}")
endfunction()

# vt_install_plugin(<folder> <user folder> <path>...)
# Installs a format's bundles or plug-in files (<folder>: VST3, LV2 or CLAP).
# cmake/install_plugins.cmake decides where when the install runs: into
# <user folder> (the format's vt_plugin_install_dir variable) by default, or
# below the prefix the install or the package is given.
function(vt_install_plugin folder userDir)
  set_property(GLOBAL APPEND PROPERTY VT_INSTALL_FOLDERS ${folder})
  set_property(GLOBAL PROPERTY VT_INSTALL_${folder}_USER_DIR "${userDir}")
  set_property(GLOBAL APPEND PROPERTY VT_INSTALL_${folder}_PATHS ${ARGN})
endfunction()
