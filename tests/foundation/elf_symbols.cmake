# The symbols of a readelf -s (or --dyn-syms) listing, for the ELF checks.
# Rows read "num: value size type bind vis ndx name[@version]".

# vt_elf_symbols(<listing> <defined out> <undefined out>): the names,
# version suffixes dropped, of the defined and of the undefined symbols.
function(vt_elf_symbols listing definedOut undefinedOut)
  string(REGEX MATCHALL "\n *[0-9]+: [^\n]+" rows "${listing}")
  set(defined "")
  set(undefined "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\n *" "" row "${row}")
    string(REGEX REPLACE " +" ";" fields "${row}")
    list(LENGTH fields count)
    if(count LESS 8)
      continue()
    endif()
    list(GET fields 6 ndx)
    list(GET fields 7 name)
    string(REGEX REPLACE "@.*$" "" name "${name}")
    if(ndx STREQUAL "UND")
      list(APPEND undefined "${name}")
    else()
      list(APPEND defined "${name}")
    endif()
  endforeach()
  set(${definedOut} "${defined}" PARENT_SCOPE)
  set(${undefinedOut} "${undefined}" PARENT_SCOPE)
endfunction()
