# The rules every field of plugin.json and parameters.json must meet before
# anything is generated from them, so that a bad name, id or address stops
# the configure with a message that names the file, the field and the rule,
# rather than breaking a generated header, a descriptor or a host later.
#
# vt_metadata_check(<plugin.json> <parameters.json>)
#   fails with one line per fault found in either file.
# As a script, for checking files without configuring a project:
#   cmake -DIDENTITY=<plugin.json> -DPARAMETERS=<parameters.json> -P metadata_checks.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()
include_guard(GLOBAL)

# Control characters (U+0001..U+001F, U+007F) as a regex bracket; a JSON
# string cannot bring U+0000 into CMake.
string(ASCII 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127
  vt_check_controls)
# Generated C headers and descriptor files quote every text; CMake lists
# split at a semicolon.
set(vt_check_text_rule "no quote (\"), backslash, semicolon or control character")
set(vt_check_uri_rule "a URI: a scheme (letters, digits, + . -), ':', then no space, quote, backslash, semicolon, <>, {}, | or control character")

# The helpers below run inside vt_check_identity and vt_check_parameters:
# they read the json and file of vt_check_file, append "<file>: <field>: <rule>"
# to its faults, and set its ok (the member is there and meets its rule) and
# value (the member's text).
macro(vt_check_return)
  set(faults "${faults}" PARENT_SCOPE)
  set(ok ${ok} PARENT_SCOPE)
  set(value "${value}" PARENT_SCOPE)
endmacro()

function(vt_check_fault field rule)
  list(APPEND faults "${file}: ${field}: ${rule}")
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# The member at <path...> when it has the JSON type <type>; otherwise a
# fault: missing, or of another type.
function(vt_check_get type field)
  string(JSON actual ERROR_VARIABLE error TYPE "${json}" ${ARGN})
  set(ok FALSE)
  set(value "")
  string(TOLOWER "${type}" wanted)
  if(error)
    vt_check_fault("${field}" "missing (a ${wanted} is wanted)")
  elseif(NOT actual STREQUAL type)
    string(TOLOWER "${actual}" actual)
    vt_check_fault("${field}" "a ${actual}, where a ${wanted} is wanted")
  else()
    set(ok TRUE)
    if(NOT type MATCHES "^(OBJECT|ARRAY)$")
      string(JSON value GET "${json}" ${ARGN})
    endif()
  endif()
  vt_check_return()
endfunction()

# A text shown to users or written into quoted descriptors; a required one
# may not be empty.
function(vt_check_text field required)
  vt_check_get(STRING "${field}" ${ARGN})
  if(ok AND value MATCHES "[\"\\\\;${vt_check_controls}]")
    vt_check_fault("${field}" "${vt_check_text_rule}")
    set(ok FALSE)
  elseif(ok AND required AND value STREQUAL "")
    vt_check_fault("${field}" "may not be empty")
    set(ok FALSE)
  endif()
  vt_check_return()
endfunction()

# A string matching <regex>, or a fault stating <rule>.
function(vt_check_form field regex rule)
  vt_check_get(STRING "${field}" ${ARGN})
  if(ok AND NOT value MATCHES "${regex}")
    vt_check_fault("${field}" "${rule}")
    set(ok FALSE)
  endif()
  vt_check_return()
endfunction()

# The value just checked (when ok) may not be in the caller's list <seen>
# already; it is added to it.
function(vt_check_once field what seen)
  if(ok AND value IN_LIST ${seen})
    vt_check_fault("${field}" "the ${what} ${value} is used twice")
  endif()
  if(ok)
    list(APPEND ${seen} "${value}")
  endif()
  set(${seen} "${${seen}}" PARENT_SCOPE)
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Whether the optional member at <path...> is there, in the caller's <out>.
function(vt_check_has out)
  string(JSON type ERROR_VARIABLE error TYPE "${json}" ${ARGN})
  if(error)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# An optional string: when it is there, it matches <regex>.
function(vt_check_optional_form field regex rule)
  vt_check_has(has ${ARGN})
  if(has)
    vt_check_form("${field}" "${regex}" "${rule}" ${ARGN})
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

function(vt_check_uri field)
  vt_check_form("${field}" "^[A-Za-z][A-Za-z0-9+.-]*:[^ \"\\\\;<>{}|${vt_check_controls}]+$" "${vt_check_uri_rule}" ${ARGN})
  vt_check_return()
endfunction()

# plugin.json's rules.
function(vt_check_identity)
  foreach(member name vendor)
    vt_check_text("\"${member}\"" TRUE ${member})
  endforeach()
  vt_check_text("\"description\"" FALSE description)
  vt_check_uri("\"url\"" url)
  vt_check_uri("\"licenseUrl\"" licenseUrl)
  vt_check_uri("\"lv2Uri\"" lv2Uri)
  vt_check_form("\"email\"" "^[^ \"\\\\;<>@${vt_check_controls}]+@[^ \"\\\\;<>@${vt_check_controls}]+$"
    "an address: one @ between a name and a domain, no space, quote, backslash, semicolon or <>" email)
  vt_check_form("\"license\"" "^[A-Za-z0-9.+-]+$" "an SPDX identifier: letters, digits, . + -" license)
  # Three numbers (the generator's default) or four: major, minor, micro, build.
  vt_check_form("\"version\"" "^[0-9]+\\.[0-9]+\\.[0-9]+(\\.[0-9]+)?$"
    "three or four numbers joined by points, as 1.0.0 or 1.4.0.1" version)
  vt_check_form("\"package\"" "^[a-z0-9][a-z0-9+.-]+$"
    "a package name: lower-case letters, digits, + . -, two or more, first a letter or digit" package)
  vt_check_form("\"clapId\"" "^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)+$"
    "a reverse domain name: two or more parts of letters, digits, _ -, joined by points" clapId)
  set(bundleRegex "^[A-Za-z0-9_][A-Za-z0-9_.-]*$")
  set(bundleRule "a file name: letters, digits, _ . -, not starting with . or -")
  vt_check_form("\"bundle\"" "${bundleRegex}" "${bundleRule}" bundle)

  vt_check_get(OBJECT "\"editions\"" editions)
  if(ok)
    string(JSON count LENGTH "${json}" editions)
    if(count EQUAL 0)
      vt_check_fault("\"editions\"" "at least one edition")
    else()
      math(EXPR last "${count} - 1")
      set(seenBundles "")
      set(seenIds "")
      foreach(i RANGE ${last})
        string(JSON core MEMBER "${json}" editions ${i})
        set(at "\"editions\".\"${core}\"")
        if(NOT core MATCHES "^[a-z_][a-z0-9_]*$")
          vt_check_fault("${at}" "an edition's core: lower-case letters, digits and _, not starting with a digit")
        endif()
        vt_check_text("${at}.\"nameSuffix\"" FALSE editions ${core} nameSuffix)
        vt_check_form("${at}.\"bundle\"" "${bundleRegex}" "${bundleRule}" editions ${core} bundle)
        vt_check_once("${at}.\"bundle\"" bundle seenBundles)
        foreach(member vst3ComponentId vst3ControllerId)
          vt_check_form("${at}.\"${member}\"" "^[0-9A-Fa-f]+$" "a class id: 32 hex digits" editions ${core} ${member})
          string(LENGTH "${value}" length)
          if(ok AND NOT length EQUAL 32)
            vt_check_fault("${at}.\"${member}\"" "a class id: 32 hex digits")
          else()
            string(TOUPPER "${value}" value)
            vt_check_once("${at}.\"${member}\"" "class id" seenIds)
          endif()
        endforeach()
      endforeach()
    endif()
  endif()
  # The plug-in's choices, each optional (cmake/metadata.cmake has the defaults).
  vt_check_optional_form("\"categories\".\"vst3\"" "^[A-Za-z0-9 +-]+(\\|[A-Za-z0-9 +-]+)*$"
    "VST3 subcategories: letters, digits, space + -, a | between two" categories vst3)
  vt_check_has(has categories clap)
  if(has)
    vt_check_get(ARRAY "\"categories\".\"clap\"" categories clap)
    if(ok)
      string(JSON count LENGTH "${json}" categories clap)
      if(count EQUAL 0)
        vt_check_fault("\"categories\".\"clap\"" "at least one feature (a main category, such as audio-effect)")
      else()
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
          vt_check_text("\"categories\".\"clap\"[${i}]" TRUE categories clap ${i})
        endforeach()
      endif()
    endif()
  endif()
  vt_check_optional_form("\"categories\".\"lv2\"" "^lv2:[A-Za-z]+Plugin$"
    "an LV2 plug-in class of the core vocabulary, such as lv2:DelayPlugin" categories lv2)
  vt_check_optional_form("\"stateRecord\".\"shortRow\"" "^[A-Za-z_][A-Za-z0-9_]*$"
    "an LV2 symbol: letters, digits and _, not starting with a digit" stateRecord shortRow)
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# parameters.json's rules.
function(vt_check_parameters)
  vt_check_get(ARRAY "\"parameters\"" parameters)
  set(count 0)
  if(ok)
    string(JSON count LENGTH "${json}" parameters)
    if(count EQUAL 0)
      vt_check_fault("\"parameters\"" "at least one parameter")
    endif()
  endif()
  set(seenIds "")
  set(seenSymbols "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      set(at "\"parameters\"[${i}]")
      # VST3 keeps the ids 0x80000000 and above for the host's own parameters.
      vt_check_form("${at}.\"id\"" "^0x[0-9A-Fa-f]+$" "a hex number as 0x19151A83" parameters ${i} id)
      if(ok)
        string(REGEX REPLACE "^0x0*" "" digits "${value}")
        string(LENGTH "${digits}" length)
        if(length GREATER 8 OR (length EQUAL 8 AND digits MATCHES "^[89A-Fa-f]"))
          vt_check_fault("${at}.\"id\"" "below 0x80000000 (VST3 keeps the ids from 0x80000000 on for the host)")
        else()
          string(TOUPPER "0x${digits}" value)  # one form for every way of writing it
          string(REPLACE "0X" "0x" value "${value}")
          vt_check_once("${at}.\"id\"" id seenIds)
        endif()
      endif()
      vt_check_form("${at}.\"symbol\"" "^[A-Za-z_][A-Za-z0-9_]*$"
        "an LV2 symbol: letters, digits and _, not starting with a digit" parameters ${i} symbol)
      vt_check_once("${at}.\"symbol\"" symbol seenSymbols)
      vt_check_text("${at}.\"name\"" TRUE parameters ${i} name)
      vt_check_text("${at}.\"unit\"" FALSE parameters ${i} unit)
      vt_check_text("${at}.\"comment\"" FALSE parameters ${i} comment)
      # The mappings and text rules the code has (the generated rows name them).
      vt_check_form("${at}.\"mapping\"" "^linear$" "a mapping the code has: linear" parameters ${i} mapping)
      vt_check_form("${at}.\"text\"" "^hundredths$" "a text rule the code has: hundredths" parameters ${i} text)
      set(numbers TRUE)
      foreach(member minimum maximum default)
        vt_check_get(NUMBER "${at}.\"${member}\"" parameters ${i} ${member})
        set(${member} "${value}")
        if(NOT ok)
          set(numbers FALSE)
        endif()
      endforeach()
      if(numbers)
        if(NOT minimum LESS maximum)
          vt_check_fault("${at}.\"maximum\"" "above the minimum")
        elseif(default LESS minimum OR default GREATER maximum)
          vt_check_fault("${at}.\"default\"" "within minimum and maximum")
        endif()
      endif()
    endforeach()
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Reads file and runs check (vt_check_identity or vt_check_parameters) on it;
# faults in the caller's scope.
function(vt_check_file check file)
  file(READ "${file}" json)
  string(JSON type ERROR_VARIABLE error TYPE "${json}")
  set(faults "")
  if(error OR NOT type STREQUAL "OBJECT")
    string(REPLACE ";" "," error "${error}")
    set(faults "${file}: not a JSON object (${error})")
  else()
    cmake_language(CALL ${check})
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

function(vt_metadata_check identity parameters)
  vt_check_file(vt_check_identity "${identity}")
  set(all ${faults})
  vt_check_file(vt_check_parameters "${parameters}")
  list(APPEND all ${faults})
  # The row the 4-byte state record holds is a row of the table.
  if(NOT all)
    file(READ "${identity}" json)
    string(JSON shortRow ERROR_VARIABLE none GET "${json}" stateRecord shortRow)
    if(NOT none)
      file(READ "${parameters}" table)
      string(JSON count LENGTH "${table}" parameters)
      math(EXPR last "${count} - 1")
      set(symbols "")
      foreach(i RANGE ${last})
        string(JSON symbol GET "${table}" parameters ${i} symbol)
        list(APPEND symbols "${symbol}")
      endforeach()
      if(NOT shortRow IN_LIST symbols)
        list(APPEND all "${identity}: \"stateRecord\".\"shortRow\": the symbol of a row of ${parameters}")
      endif()
    endif()
  endif()
  if(all)
    list(JOIN all "\n  " text)
    message(FATAL_ERROR "metadata: bad input:\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  vt_metadata_check("${IDENTITY}" "${PARAMETERS}")
endif()
