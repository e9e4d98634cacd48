# Reading texts out of C headers, for the build scripts that write descriptor
# files from the same definitions the code compiles.

# vt_c_text(<expr> <source> <out>): the text a C expression of string
# literals and #define names stands for, concatenated as C does. Names are
# looked up as #defines in <source>, the headers' text.
function(vt_c_text expr source out)
  set(result "")
  string(REGEX MATCHALL "u?\"[^\"]*\"|[A-Za-z_][A-Za-z_0-9]*" tokens "${expr}")
  foreach(token IN LISTS tokens)
    if(token MATCHES "^u?\"([^\"]*)\"$")
      string(APPEND result "${CMAKE_MATCH_1}")
    elseif(source MATCHES "#define ${token} ([^\n]*)")
      vt_c_text("${CMAKE_MATCH_1}" "${source}" part)
      string(APPEND result "${part}")
    else()
      message(FATAL_ERROR "metadata: cannot read the text ${token}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
