# What a Linux module needs from the machine it is loaded on, read from the
# ELF file with readelf. Plug-ins are loaded into hosts built against other
# runtime versions, or against another C++ library, so no module may need a
# shared C++ runtime: an object-wrapper module carries its own inside, and a
# C-runtime-only module (plain glue) contains no C++ runtime at all, neither
# referenced nor linked in, and needs nothing beyond the C library.
#   cmake -DREADELF=<readelf> -DMODULE=<file> -DC_ONLY=ON|OFF -P elf_linkage_check.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND "${READELF}" -d -W "${MODULE}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -d failed on ${MODULE}")
endif()
# Every symbol table: the dynamic one and, unless the file is stripped, the
# full one with the local symbols of whatever was linked in statically.
execute_process(COMMAND "${READELF}" -s -W "${MODULE}" OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -s failed on ${MODULE}")
endif()

string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" rows "${dynamic}")
set(needed "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" lib "${row}")
  list(APPEND needed "${lib}")
endforeach()

# The C++ runtime's names. Left undefined, any name of the ABI library
# (__cxa_*, but for the C library's __cxa_atexit, __cxa_finalize and
# __cxa_thread_atexit_impl), the personality routines, the unwinder, operator
# new and delete, std:: and the ABI's type information needs the shared
# runtime. Defined inside, the runtime's core (the ABI library, personality,
# unwinder, operator new and delete) shows it was linked in; std:: names
# alone may be inline code of the headers, emitted by an unoptimised build.
set(runtime_ref_pattern "^(__cxa_|__cxxabiv1|__gxx_personality|_Unwind_|_Zn[wa]|_Zd[la]|_ZS|_ZNK?S|_ZT[ISV]N10__cxxabiv1)")
set(runtime_def_pattern "^(__cxa_|__cxxabiv1|__gxx_personality|_Unwind_|_Zn[wa]|_Zd[la]|_ZT[ISV]N10__cxxabiv1)")
set(libc_cxa "^__cxa_(atexit|finalize|thread_atexit_impl)$")
include(${CMAKE_CURRENT_LIST_DIR}/elf_symbols.cmake)
vt_elf_symbols("${symbols}" defined undefined)
set(runtime_refs "")
set(runtime_defs "")
foreach(name IN LISTS undefined)
  if(name MATCHES "${runtime_ref_pattern}" AND NOT name MATCHES "${libc_cxa}")
    list(APPEND runtime_refs "${name}")
  endif()
endforeach()
foreach(name IN LISTS defined)
  if(name MATCHES "${runtime_def_pattern}" AND NOT name MATCHES "${libc_cxa}")
    list(APPEND runtime_defs "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES runtime_refs)
list(REMOVE_DUPLICATES runtime_defs)

set(faults "")
# No module leaves a C++ runtime symbol for the loader to find.
if(runtime_refs)
  list(APPEND faults "references C++ runtime symbols: ${runtime_refs}")
endif()
if(C_ONLY AND runtime_defs)
  list(APPEND faults "has C++ runtime code linked in: ${runtime_defs}")
endif()
foreach(lib IN LISTS needed)
  if(C_ONLY AND NOT lib MATCHES "^lib(c|m|dl)\\.so\\.[0-9]+$")
    list(APPEND faults "needs ${lib}, beyond the C library")
  elseif(lib MATCHES "^lib(stdc\\+\\+|c\\+\\+|c\\+\\+abi|unwind|gcc_s)\\.so")
    list(APPEND faults "needs the shared C++ runtime ${lib}")
  endif()
endforeach()
if(NOT needed MATCHES "libc\\.so")
  list(APPEND faults "no C library among the needed libraries [${needed}]")
endif()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${MODULE}:\n  ${text}")
endif()
message(STATUS "${MODULE}: needs [${needed}], no C++ runtime symbol left to the loader")
