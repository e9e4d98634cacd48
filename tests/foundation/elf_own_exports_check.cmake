# No use of a module's own exported symbols goes through the dynamic loader.
# A relocation against a symbol the module defines and exports (a PLT slot,
# R_X86_64_JUMP_SLOT or R_AARCH64_JUMP_SLOT, or a GOT entry) is bound at load
# to the first definition of that name in the process, which may be a host's
# or one in LD_PRELOAD: the module would then call foreign code where it
# meant its own. Read from the ELF file with readelf, cross-built modules too.
#   cmake -DREADELF=<readelf> -DMODULE=<file> -P elf_own_exports_check.cmake
cmake_minimum_required(VERSION 3.20)
foreach(table dyn-syms relocs)
  execute_process(COMMAND "${READELF}" --${table} -W "${MODULE}" OUTPUT_VARIABLE ${table} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf --${table} failed on ${MODULE}")
  endif()
endforeach()

# The exports: the defined dynamic symbols.
include(${CMAKE_CURRENT_LIST_DIR}/elf_symbols.cmake)
vt_elf_symbols("${dyn-syms}" exports imports)
list(FILTER exports EXCLUDE REGEX "^(\\.|$)")  # section symbols have no use by name
if(NOT exports)
  message(FATAL_ERROR "${MODULE}: no exported symbol found")
endif()

# Relocation rows: "offset info type value name[@version] + addend".
string(REGEX MATCHALL "\n[0-9a-f]+ +[0-9a-f]+ +R_[A-Z0-9_]+ +[0-9a-f]+ +[^ \n]+" rows "${relocs}")
set(faults "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\n" "" row "${row}")
  string(REGEX REPLACE " +" ";" fields "${row}")
  list(GET fields 2 type)
  list(GET fields 4 name)
  string(REGEX REPLACE "@.*$" "" name "${name}")
  if(name IN_LIST exports)
    list(APPEND faults "${type} ${name}")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${MODULE} reaches its own exports through the dynamic loader:\n  ${text}")
endif()
list(JOIN exports " " text)
message(STATUS "${MODULE}: its own exports (${text}) bound within the module")
