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
