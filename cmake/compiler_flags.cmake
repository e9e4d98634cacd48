# Warnings on everywhere, and no fused multiply-add contraction anywhere, so
# that the signal path rounds every product and sum the same way on every
# compiler and platform.
if(MSVC)
  add_compile_options(/W4 /fp:precise /utf-8)
  # The C library's POSIX names (strdup) and its plain string calls are meant.
  add_compile_definitions(_CRT_SECURE_NO_WARNINGS _CRT_NONSTDC_NO_DEPRECATE)
else()
  add_compile_options(-Wall -Wextra -ffp-contract=off)
endif()

# No folder of the building machine in what is built: the source and build
# folders are written under fixed names in debug information and __FILE__,
# so the same sources give the same bytes wherever they are built (the build
# folder's map is tried first by GCC and clang alike, being given last and
# being the longer where it lies inside the sources).
set(VT_PREFIX_MAP_FLAGS "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
if(NOT MSVC)
  add_compile_options(${VT_PREFIX_MAP_FLAGS})
endif()

# VT_SANITIZE=address,undefined (or thread) builds everything, modules and
# tests, with those sanitizers; the modules then need the sanitizer runtime,
# so the load-time checks that expect libc alone are skipped.
set(VT_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined or thread")

# VT_FUZZ builds the libFuzzer targets of tests/fuzz. It needs clang, and
# makes the whole tree an address,undefined sanitizer build whose code also
# carries the fuzzer's coverage counters, so that coverage reaches into the
# modules the targets load.
option(VT_FUZZ "Build the libFuzzer targets (clang); everything gets ASan, UBSan and fuzzer coverage" OFF)
if(VT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VT_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  set(VT_SANITIZE "address,undefined")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(VT_SANITIZE)
  add_compile_options(-fsanitize=${VT_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VT_SANITIZE})
  add_compile_definitions(VT_SANITIZED=1)
endif()

# Which C++ library the compiler links: libc++ needs GoogleTest built from
# source with it, and the packaged Google Benchmark is for libstdc++.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <ciso646>
#ifndef _LIBCPP_VERSION
#error not libc++
#endif
int main() { return 0; }" VT_LIBCXX)

# Module code never throws and never asks for a type at run time, so it is
# compiled without exceptions and RTTI: no personality routine, no unwind
# tables for C++ and no type information that would pull in the C++ runtime
# library. Targets marked with the property VT_MODULE_CODE get these flags;
# everything else (the tests, GoogleTest) keeps the compiler's defaults.
if(MSVC)
  # CMake puts /EHsc into every C++ compile; it moves onto the targets that
  # keep exceptions, so module code does not get two opposite settings.
  string(REPLACE "/EHsc" "" CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS}")
  set(vt_module_code "$<BOOL:$<TARGET_PROPERTY:VT_MODULE_CODE>>")
  add_compile_options(
    "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:${vt_module_code}>>:/EHsc>"
    "$<$<AND:$<COMPILE_LANGUAGE:CXX>,${vt_module_code}>:/EHs-c->"
    "$<$<AND:$<COMPILE_LANGUAGE:CXX>,${vt_module_code}>:/GR->")
  add_compile_definitions("$<$<AND:$<COMPILE_LANGUAGE:CXX>,${vt_module_code}>:_HAS_EXCEPTIONS=0>")
endif()
function(vt_module_code target)
  set_property(TARGET ${target} PROPERTY VT_MODULE_CODE ON)
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions> $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
  endif()
endfunction()
