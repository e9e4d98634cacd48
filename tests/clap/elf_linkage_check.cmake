# What the Linux CLAP file shows the dynamic loader: clap_entry alone in its
# dynamic symbol table, as data, and no library but the C library (a host may
# be built against other runtime versions).
#   cmake -DNM=<nm> -DREADELF=<readelf> -DMODULE=<file> [-DSANITIZED=ON] -P elf_linkage_check.cmake
execute_process(COMMAND "${NM}" -D --defined-only "${MODULE}" OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
# Lines of "address type name".
string(REGEX MATCHALL "[0-9a-fA-F]+ [A-Za-z] [^\n]+" rows "${symbols}")
if(NOT rows MATCHES "^[0-9a-fA-F]+ [DdRr] clap_entry$")
  message(FATAL_ERROR "dynamic symbols of ${MODULE}: [${rows}], want clap_entry alone, as data")
endif()

if(NOT SANITIZED)
  execute_process(COMMAND "${READELF}" -d "${MODULE}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]]+\\]" needed "${dynamic}")
  string(REGEX REPLACE "\\(NEEDED\\)[^\n]*\\[([^]]+)\\]" "\\1" needed "${needed}")
  if(NOT needed STREQUAL "libc.so.6")
    message(FATAL_ERROR "${MODULE} needs [${needed}], want libc.so.6 alone")
  endif()
endif()
message(STATUS "${MODULE}: exports ${rows}")
