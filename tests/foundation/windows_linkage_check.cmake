# What a Windows module shows the loader, read from the DLL with objdump:
# the export table holds the module's entry points alone (a VST3 module:
# GetPluginFactory, with no DllMain and no TCharToD), the imports are system
# DLLs only (the C and C++ runtimes are linked in), and, for a module with a
# DllMain of its own, the DLL's entry runs it.
#   cmake -DOBJDUMP=<objdump> -DMODULE=<dll> [-DEXPORTS=<name;...>] [-DOWN_DLLMAIN=OFF]
#         -P windows_linkage_check.cmake
if(NOT DEFINED EXPORTS)
  set(EXPORTS GetPluginFactory)
endif()
if(NOT DEFINED OWN_DLLMAIN)
  set(OWN_DLLMAIN ON)
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${MODULE}" OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump -p failed on ${MODULE}")
endif()

# The names follow "[Ordinal/Name Pointer] Table", one a line ("\t[   0] GetPluginFactory"),
# up to the next empty line.
set(rows "")
string(FIND "${headers}" "[Ordinal/Name Pointer] Table" at)
if(at GREATER -1)
  string(SUBSTRING "${headers}" ${at} -1 table)
  string(FIND "${table}" "\n\n" end)
  string(SUBSTRING "${table}" 0 ${end} table)
  string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" rows "${table}")
endif()
set(exports "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\t\\[ *[0-9]+\\] " "" name "${row}")
  list(APPEND exports "${name}")
endforeach()
if(NOT exports STREQUAL EXPORTS)
  message(FATAL_ERROR "exports of ${MODULE}: [${exports}], want [${EXPORTS}]")
endif()

# The system's own DLLs: the kernel and the C runtime Windows ships.
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(foreign "")
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" lower)
  if(NOT lower MATCHES "^(kernel32|msvcrt|ucrtbase)\\.dll$" AND NOT lower MATCHES "^api-ms-win-")
    list(APPEND foreign "${dll}")
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${MODULE} needs DLLs a Windows machine may lack: ${foreign}")
endif()
if(NOT imports)
  message(FATAL_ERROR "no import table found in ${MODULE}")
endif()

# The entry: a non-zero entry address, and the module's DllMain linked in
# (without it the runtime's start-up would call an empty stand-in).
if(NOT headers MATCHES "AddressOfEntryPoint[ \t]+0*[1-9a-fA-F]")
  message(FATAL_ERROR "${MODULE} has no entry point")
endif()
if(OWN_DLLMAIN)
  execute_process(COMMAND "${OBJDUMP}" -t "${MODULE}" OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT symbols MATCHES "\\(sec +[0-9]+\\)[^\n]*\\(ty +20\\)[^\n]* DllMain\n")
    message(FATAL_ERROR "${MODULE}: no function DllMain in its symbol table")
  endif()
endif()
message(STATUS "${MODULE}: exports [${exports}], imports ${imports}")
