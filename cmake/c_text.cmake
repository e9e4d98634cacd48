# Reading texts and numbers out of C headers, for the build scripts that
# write descriptor files from the same definitions the code compiles, and
# quoting them for those files.

# vt_c_text(<expr> <source> <out>): the text a C expression of string
# literals and #define names stands for, concatenated as C does. Names are
# looked up as #defines in <source>, the headers' text; a definition may go
# on over lines ending in a backslash. A text may not hold a semicolon,
# which CMake takes for a list separator.
function(vt_c_text expr source out)
  string(REGEX REPLACE "\\\\\n[ \t]*" " " source "${source}")
  set(result "")
  string(REGEX MATCHALL "u?\"[^\"]*\"|[A-Za-z_][A-Za-z_0-9]*" tokens "${expr}")
  foreach(token IN LISTS tokens)
    if(token MATCHES "^u?\"([^\"]*)\"$")
      string(APPEND result "${CMAKE_MATCH_1}")
    elseif(source MATCHES "#define ${token} ([^\n]*)")
      vt_c_text("${CMAKE_MATCH_1}" "${source}" part)
      string(APPEND result "${part}")
    else()
      message(FATAL_ERROR "metadata: cannot read the text ${token} (is there a semicolon in it?)")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# vt_c_number(<name> <source> <out>): the number a constant or an enumerator
# is given in <source>: `constexpr double <name> = 1000.0;`, `<name> = 2,`.
function(vt_c_number name source out)
  if(NOT source MATCHES "[^A-Za-z_0-9]${name} = ([-+0-9.eE]+)[;,\n]")
    message(FATAL_ERROR "metadata: no number given to ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# vt_quoted_string(<text> <out>): text as a double-quoted literal with its
# backslashes and quotes escaped, as JSON and Turtle both write it.
function(vt_quoted_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()
