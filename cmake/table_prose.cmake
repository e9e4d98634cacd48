# The prose's sentences that state a row's range or default follow the
# parameter table. In a page (the README, the web README, docs/*.md) each is
# a span between two markers, hidden where Markdown is shown:
#   <!--delay range-->0 to 1000 ms<!--/-->    <!--delay default-->0<!--/-->
# and configure writes its text from the row (a span holds no '<' or '`', so
# the markers quoted in a code span are left alone); a page is written only when a
# span's text changes, so a tree whose pages follow its table is left as it
# is. A plain-text template (the package's description) reads the same texts
# as @VT_ROW_<symbol>_RANGE@ and @VT_ROW_<symbol>_DEFAULT@.
function(vt_table_prose table)
  cmake_parse_arguments(TP "" "" "PAGES;TEMPLATES" ${ARGN})
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(READ "${table}" json)
  string(JSON rows LENGTH "${json}" parameters)
  math(EXPR last "${rows} - 1")
  foreach(i RANGE ${last})
    foreach(key symbol unit default)
      string(JSON ${key} GET "${json}" parameters ${i} ${key})
    endforeach()
    # A switch's range is 0 to 1 and a list's 0 to its labels less one,
    # where the row leaves them out.
    string(JSON labels ERROR_VARIABLE none LENGTH "${json}" parameters ${i} labels)
    if(none)
      set(labels 2)
    endif()
    math(EXPR maximum "${labels} - 1")
    set(minimum 0)
    foreach(key minimum maximum)
      string(JSON value ERROR_VARIABLE none GET "${json}" parameters ${i} ${key})
      if(NOT none)
        set(${key} "${value}")
      endif()
    endforeach()
    set(VT_ROW_${symbol}_RANGE "${minimum} to ${maximum} ${unit}")
    set(VT_ROW_${symbol}_DEFAULT "${default}")
    list(APPEND symbols ${symbol})
  endforeach()
  foreach(page IN LISTS TP_PAGES)
    file(READ "${page}" text)
    set(written "${text}")
    foreach(symbol IN LISTS symbols)
      foreach(what range default)
        string(TOUPPER ${what} upper)
        string(REGEX REPLACE "<!--${symbol} ${what}-->[^<`]*<!--/-->"
          "<!--${symbol} ${what}-->${VT_ROW_${symbol}_${upper}}<!--/-->" written "${written}")
      endforeach()
    endforeach()
    if(NOT written STREQUAL text)
      file(WRITE "${page}" "${written}")
      file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${page}")
      message(STATUS "${shown}: its ranges and defaults written from ${table}")
    endif()
  endforeach()
  foreach(template IN LISTS TP_TEMPLATES)
    string(REGEX REPLACE "\\.in$" "" name "${template}")
    get_filename_component(name "${name}" NAME)
    configure_file("${template}" "${CMAKE_BINARY_DIR}/prose/${name}" @ONLY)
  endforeach()
endfunction()
