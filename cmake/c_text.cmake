# Reading texts and numbers out of C sources, for the build scripts that
# write descriptor files from the same definitions the code compiles, and
# quoting texts for those files and for the generated headers.

# vt_c_text(<expr> <source> <out>): the text a C expression of string
# literals and #define names stands for, concatenated as C does. A name
# stands for the CMake variable vt_c_<name> where that is defined (a text
# read from the identity, taken as it is); else it is looked up as a #define
# in <source>, the sources' text; a definition may go on over lines ending
# in a backslash. A text may not hold a semicolon, which CMake takes for a
# list separator.
function(vt_c_text expr source out)
  string(REGEX REPLACE "\\\\\n[ \t]*" " " source "${source}")
  set(result "")
  string(REGEX MATCHALL "u?\"[^\"]*\"|[A-Za-z_][A-Za-z_0-9]*" tokens "${expr}")
  foreach(token IN LISTS tokens)
    if(token MATCHES "^u?\"([^\"]*)\"$")
      string(APPEND result "${CMAKE_MATCH_1}")
    elseif(DEFINED vt_c_${token})
      string(APPEND result "${vt_c_${token}}")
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

# vt_quoted_string(<text> <out>): text as a double-quoted JSON or Turtle
# string: backslashes and quotes escaped, the control characters as the
# escapes both languages share (\t \n \r \b \f, the others \u00XX), every
# other character, UTF-8 included, as it is.
function(vt_quoted_string text out)
  vt_escaped_string("${text}" json quoted)
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

# vt_c_string(<text> <out>): text as a C string literal: backslashes, quotes
# and question marks (so that no trigraph forms) escaped, the control
# characters as three-digit octal escapes (which, unlike \x, end where they
# should), UTF-8 as it is (the compilers read the sources as UTF-8).
function(vt_c_string text out)
  vt_escaped_string("${text}" c quoted)
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

# The two above: <style> is json or c.
function(vt_escaped_string text style out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  if(style STREQUAL "c")
    string(REPLACE "?" "\\?" text "${text}")
  endif()
  set(named_8 b)
  set(named_9 t)
  set(named_10 n)
  set(named_12 f)
  set(named_13 r)
  foreach(code RANGE 1 31)
    string(ASCII ${code} char)
    string(FIND "${text}" "${char}" at)
    if(at LESS 0)
      continue()
    endif()
    if(style STREQUAL "c")
      math(EXPR high "${code} / 8")
      math(EXPR low "${code} % 8")
      set(escape "\\0${high}${low}")
    elseif(DEFINED named_${code})
      set(escape "\\${named_${code}}")
    else()
      math(EXPR high "${code} / 16")
      math(EXPR low "${code} % 16")
      string(SUBSTRING "0123456789abcdef" ${low} 1 low)
      set(escape "\\u00${high}${low}")
    endif()
    string(REPLACE "${char}" "${escape}" text "${text}")
  endforeach()
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# vt_xml_text(<text> <out>): text as XML character data (a property list's
# <string>): &, < and > as entities, everything else as it is.
function(vt_xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
