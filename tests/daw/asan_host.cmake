# AddressSanitizer in the DAW checks (tests/daw/README.md, "AddressSanitizer's
# allocator in Ardour"):
# - every Ardour program runs with ASan's runtime preloaded, then the start-up
#   shim built here (vt_daw_asan_start); the drivers find both through
#   VT_DAW_ASAN_RUNTIME and VT_DAW_ASAN_SHIM, set on every check;
# - the daw.asan.* checks render through copies of the modules built with the
#   suite's sanitizer flags, in a build of this source tree of their own
#   (asan-modules/ here), so that this build's own modules stay as shipped.

# The compiler's shared runtime (gcc: libasan.so.8), the one the instrumented
# modules link against.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
  OUTPUT_VARIABLE vt_daw_asan_link OUTPUT_STRIP_TRAILING_WHITESPACE)
if(IS_ABSOLUTE "${vt_daw_asan_link}" AND EXISTS "${vt_daw_asan_link}")
  file(REAL_PATH "${vt_daw_asan_link}" VT_DAW_ASAN_RUNTIME)
else()
  # The checks fail with this message; they never skip.
  set(VT_DAW_ASAN_RUNTIME "")
  message(WARNING "${CMAKE_CXX_COMPILER} has no shared AddressSanitizer runtime (libasan.so): "
                  "the DAW checks will fail (Debian: scripts/install-deps.sh installs gcc's)")
endif()

add_library(vt_daw_asan_start MODULE ${CMAKE_CURRENT_LIST_DIR}/asan_start.c)
set_target_properties(vt_daw_asan_start PROPERTIES PREFIX "")
# Its constructor runs before every other library's (see asan_start.c).
target_link_options(vt_daw_asan_start PRIVATE "LINKER:-z,initfirst")

set(vt_daw_asan_build "${CMAKE_CURRENT_BINARY_DIR}/asan-modules")
# The preload as a check elsewhere in the tree sets it (tests/params).
set_property(GLOBAL PROPERTY VT_DAW_ASAN_ENVIRONMENT
  "VT_DAW_ASAN_RUNTIME=${VT_DAW_ASAN_RUNTIME}" "VT_DAW_ASAN_SHIM=$<TARGET_FILE:vt_daw_asan_start>")

# vt_daw_asan_modules(): the instrumented build (its default target: the
# modules alone, with no tests and no benchmarks), and the preload's two
# files on every check of this folder.
function(vt_daw_asan_modules)
  include(ExternalProject)
  # The build type and flags of the "sanitizers" preset.
  ExternalProject_Add(vt_daw_asan_modules
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${vt_daw_asan_build}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Debug -DVT_SANITIZE=address,undefined
               -DVT_BUILD_TESTS=OFF -DVT_BUILD_BENCH=OFF
               -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  get_property(checks DIRECTORY PROPERTY TESTS)
  get_property(environment GLOBAL PROPERTY VT_DAW_ASAN_ENVIRONMENT)
  set_property(TEST ${checks} APPEND PROPERTY ENVIRONMENT ${environment})
endfunction()
