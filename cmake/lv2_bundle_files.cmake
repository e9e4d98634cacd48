# The two Turtle files of the LV2 bundle, manifest.ttl and the plug-in's
# <bundle>.ttl, written at build time from the files the code's definitions
# come from: the identity (plugin.json, read as JSON: name, vendor,
# homepage, description, license, version, URI, channels), the parameter
# table (parameters.json: one control port per row: symbol, name, comment,
# range, default, unit and kind) and formats/lv2/plugin_metadata.h (project
# URI, port layout, the audio ports' and groups' symbols, names and
# comments, the bypass port's name and comment).
#
# Included by the build for the rule, and run as a script at build time:
#   cmake -DVT_BUNDLE=<bundle.lv2 dir> -DVT_NAME=<bundle> -DVT_BINARY=<module file name>
#         -DVT_IDENTITY=<plugin.json> -DVT_PARAMETERS=<parameters.json>
#         -DVT_LV2_SOURCE_DIR=<formats/lv2> -P lv2_bundle_files.cmake
# if(... IN_LIST ...), also when run as a script, which sets no policies.
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/c_text.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/metadata.cmake)

# The vocabularies only some plug-ins' ports use, by their Turtle prefixes:
# the file names them only where it uses them.
set(vt_lv2_prefix_pg "http://lv2plug.in/ns/ext/port-groups#")
set(vt_lv2_prefix_pprops "http://lv2plug.in/ns/ext/port-props#")
set(vt_lv2_prefix_rdf "http://www.w3.org/1999/02/22-rdf-syntax-ns#")

# vt_step_count(<minimum> <maximum> <step> <out>): (maximum - minimum) / step
# for decimal numbers (C double literals without an exponent), exactly.
function(vt_step_count minimum maximum step out)
  set(places 0)
  foreach(v minimum maximum step)
    if(NOT ${v} MATCHES "^-?[0-9]+(\\.([0-9]*))?$")
      message(FATAL_ERROR "metadata: ${${v}} is not a decimal number")
    endif()
    string(LENGTH "${CMAKE_MATCH_2}" n)
    if(n GREATER places)
      set(places ${n})
    endif()
  endforeach()
  foreach(v minimum maximum step)
    string(REGEX MATCH "^-?[0-9]+" whole "${${v}}")
    string(REGEX MATCH "[.]([0-9]*)$" fraction "${${v}}")
    string(SUBSTRING "${fraction}000000000000" 1 ${places} fraction)
    if(places EQUAL 0)
      set(fraction "")
    endif()
    string(REGEX REPLACE "^(-?)0*([0-9])" "\\1\\2" scaled "${whole}${fraction}")
    set(${v} ${scaled})
  endforeach()
  math(EXPR steps "(${maximum} - ${minimum}) / ${step}")
  set(${out} ${steps} PARENT_SCOPE)
endfunction()

function(vt_write_lv2_bundle_files bundle ttlName binary identity parameters lv2Dir)
  file(READ "${lv2Dir}/plugin_metadata.h" source)
  # The identity's texts stand for the names the sources give them.
  vt_read_identity("${identity}" id_)
  vt_identity_c_names(id_)
  # The class hosts file the plug-in under, beside lv2:Plugin, if it names one.
  set(lv2Class "")
  if(NOT id_LV2_CLASS STREQUAL "")
    set(lv2Class " ${id_LV2_CLASS} ,")
  endif()

  vt_c_text(VT_LV2_PLUGIN_URI "${source}" uri)
  vt_c_text(VT_LV2_PROJECT_URI "${source}" project)
  vt_c_text(VT_PRODUCT_NAME "${source}" name)
  vt_c_text(VT_PRODUCT_VENDOR "${source}" vendor)
  vt_c_text(VT_PRODUCT_URL "${source}" homepage)
  vt_c_text(VT_PRODUCT_VERSION "${source}" version)
  vt_c_text(VT_PRODUCT_DESCRIPTION "${source}" description)
  vt_c_text(VT_PRODUCT_LICENSE_URL "${source}" license)
  vt_c_number(lv2PortInput "${source}" firstInput)
  set(channels ${id_CHANNELS})
  math(EXPR firstOutput "${firstInput} + ${channels}")
  math(EXPR firstControl "${firstOutput} + ${channels}")
  set(prefixes "")

  # The audio ports, inputs then outputs (plugin_metadata.h's indices); in
  # stereo each direction's two ports make a stereo group, left then right.
  set(audio "")
  foreach(direction INPUT OUTPUT)
    vt_c_text(VT_LV2_PORT_${direction}_SYMBOL "${source}" groupSymbol_${direction})
    vt_c_text(VT_LV2_PORT_${direction}_NAME "${source}" groupName_${direction})
    set(group_${direction} "${uri}#${groupSymbol_${direction}}")
    if(channels EQUAL 1)
      set(port ${direction})
      list(APPEND audio ${port})
      set(symbol_${port} "${groupSymbol_${direction}}")
      set(name_${port} "${groupName_${direction}}")
      vt_c_text(VT_LV2_PORT_${direction}_COMMENT "${source}" comment_${port})
      set(extra_${port} "")
    else()
      foreach(side LEFT RIGHT)
        set(port ${direction}_${side})
        list(APPEND audio ${port})
        vt_c_text("VT_LV2_PORT_${direction}_SYMBOL VT_LV2_CHANNEL_${side}_SYMBOL" "${source}" symbol_${port})
        vt_c_text("VT_LV2_PORT_${direction}_NAME VT_LV2_CHANNEL_${side}_NAME" "${source}" name_${port})
        vt_c_text(VT_LV2_PORT_${direction}_${side}_COMMENT "${source}" comment_${port})
        string(TOLOWER "${side}" designation)
        set(extra_${port} "\n\t\tpg:group <${group_${direction}}> ;\n\t\tlv2:designation pg:${designation} ;")
      endforeach()
      list(APPEND prefixes pg)
    endif()
  endforeach()
  foreach(port IN LISTS audio)
    if(port MATCHES "^INPUT")
      set(classes_${port} "lv2:AudioPort , lv2:InputPort")
      set(index_${port} ${firstInput})
      math(EXPR firstInput "${firstInput} + 1")
    else()
      set(classes_${port} "lv2:AudioPort , lv2:OutputPort")
      set(index_${port} ${firstOutput})
      math(EXPR firstOutput "${firstOutput} + 1")
    endif()
  endforeach()

  # One control port per row of the parameter table, as LV2 describes its
  # kind: a whole number lv2:integer, a switch lv2:toggled, a list
  # lv2:enumeration (and lv2:integer) with a scale point per label, a log
  # float pprops:logarithmic, a stepped float pprops:rangeSteps (the number
  # of its values), a hidden row pprops:notOnGUI; a discrete row's numbers
  # as Turtle integers. The bypass switch is the port lv2:enabled, its value
  # inverted; a read-only row an output port. units:unit only with a unit.
  vt_read_parameters("${parameters}" p)
  math(EXPR last "${p_COUNT} - 1")
  set(controls "")
  foreach(i RANGE ${last})
    set(port CONTROL${i})
    list(APPEND controls ${port})
    set(symbol_${port} "${p_${i}_SYMBOL}")
    set(name_${port} "${p_${i}_NAME}")
    set(comment_${port} "${p_${i}_COMMENT}")
    math(EXPR index_${port} "${firstControl} + ${i}")
    set(type "${p_${i}_TYPE}")
    set(flags "${p_${i}_FLAGS}")
    set(classes_${port} "lv2:ControlPort , lv2:InputPort")
    if("readOnly" IN_LIST flags)
      set(classes_${port} "lv2:ControlPort , lv2:OutputPort")
    endif()
    set(properties "")
    set(lines "")
    foreach(key DEFAULT MINIMUM MAXIMUM)
      set(${key} "${p_${i}_${key}}")
      if(type MATCHES "^(int|bool|enum)$")
        if(NOT ${key} MATCHES "^(-?[0-9]+)(\\.0*)?$")
          message(FATAL_ERROR "metadata: ${symbol_${port}}: ${${key}} is not a whole number")
        endif()
        set(${key} "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(type STREQUAL "int")
      list(APPEND properties lv2:integer)
    elseif(type STREQUAL "bool")
      list(APPEND properties lv2:toggled)
      if("bypass" IN_LIST flags)
        vt_c_text(VT_LV2_PORT_ENABLED_NAME "${source}" name_${port})
        vt_c_text(VT_LV2_PORT_ENABLED_COMMENT "${source}" comment_${port})
        string(APPEND lines "\n\t\tlv2:designation lv2:enabled ;")
        math(EXPR DEFAULT "1 - ${DEFAULT}")
      endif()
    elseif(type STREQUAL "enum")
      list(APPEND properties lv2:integer lv2:enumeration)
    endif()
    if(p_${i}_MAPPING STREQUAL "log")
      list(APPEND properties pprops:logarithmic)
    endif()
    if("hidden" IN_LIST flags)
      list(APPEND properties pprops:notOnGUI)
    endif()
    if(properties)
      list(JOIN properties " , " properties)
      string(APPEND lines "\n\t\tlv2:portProperty ${properties} ;")
    endif()
    string(APPEND lines "\n\t\tlv2:default ${DEFAULT} ;\n\t\tlv2:minimum ${MINIMUM} ;\n\t\tlv2:maximum ${MAXIMUM} ;")
    if(type STREQUAL "float" AND NOT p_${i}_STEP MATCHES "^0(\\.0*)?$")
      # The float's values from minimum to maximum, one step apart.
      vt_step_count("${MINIMUM}" "${MAXIMUM}" "${p_${i}_STEP}" steps)
      math(EXPR values "${steps} + 1")
      string(APPEND lines "\n\t\tpprops:rangeSteps ${values} ;")
    endif()
    if(type STREQUAL "enum")
      set(points "")
      set(k 0)
      foreach(label IN LISTS p_${i}_LABELS)
        vt_quoted_string("${label}" label)
        list(APPEND points "[\n\t\t\trdfs:label ${label} ;\n\t\t\trdf:value ${k}\n\t\t]")
        math(EXPR k "${k} + 1")
      endforeach()
      list(JOIN points " , " points)
      string(APPEND lines "\n\t\tlv2:scalePoint ${points} ;")
      list(APPEND prefixes rdf)
    endif()
    if(lines MATCHES "pprops:")
      list(APPEND prefixes pprops)
    endif()
    # The unit as the LV2 units vocabulary names it, or none.
    set(unitName "${p_${i}_UNIT}")
    if(unitName STREQUAL "")
      set(unitLine "")
    elseif(unitName MATCHES "^(ms|s|hz|khz|db|pc|bpm|semitone12TET|cent|oct)$")
      set(unitLine "\n\t\tunits:unit units:${unitName} ;")
    elseif(unitName STREQUAL "%")
      set(unitLine "\n\t\tunits:unit units:pc ;")
    elseif(unitName STREQUAL "Hz")
      set(unitLine "\n\t\tunits:unit units:hz ;")
    elseif(unitName STREQUAL "dB")
      set(unitLine "\n\t\tunits:unit units:db ;")
    else()
      message(FATAL_ERROR "metadata: no LV2 unit for \"${unitName}\"")
    endif()
    set(extra_${port} "${lines}${unitLine}")
  endforeach()
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)(\\.[0-9]+)?$")
    message(FATAL_ERROR "metadata: version ${version} is not three or four numbers")
  endif()
  set(minor ${CMAKE_MATCH_2})
  set(micro ${CMAKE_MATCH_3})

  foreach(var name vendor description)
    vt_quoted_string("${${var}}" ${var}Literal)
  endforeach()
  set(ports "")
  foreach(port ${audio} ${controls})
    vt_quoted_string("${symbol_${port}}" symbol)
    vt_quoted_string("${name_${port}}" label)
    vt_quoted_string("${comment_${port}}" comment)
    list(APPEND ports "[\n\t\ta ${classes_${port}} ;\n\t\tlv2:index ${index_${port}} ;\n\t\tlv2:symbol ${symbol} ;\n\t\tlv2:name ${label} ;\n\t\trdfs:comment ${comment} ;${extra_${port}}\n\t]")
  endforeach()
  list(JOIN ports " , " ports)

  # The vocabularies beyond the shipped ones, only where a port uses them.
  list(REMOVE_DUPLICATES prefixes)
  set(prefixLines "")
  foreach(prefix pg pprops rdf)
    if(prefix IN_LIST prefixes)
      string(APPEND prefixLines "@prefix ${prefix}: <${vt_lv2_prefix_${prefix}}> .\n")
    endif()
  endforeach()

  # Stereo: the plug-in's main input and output groups, the output's source the input.
  set(mainGroups "")
  set(groups "")
  if(channels EQUAL 2)
    set(mainGroups "\n\tpg:mainInput <${group_INPUT}> ;\n\tpg:mainOutput <${group_OUTPUT}> ;")
    foreach(direction INPUT OUTPUT)
      vt_quoted_string("${groupSymbol_${direction}}" symbol)
      vt_quoted_string("${groupName_${direction}}" label)
      if(direction STREQUAL "INPUT")
        set(class pg:InputGroup)
        set(source "")
      else()
        set(class pg:OutputGroup)
        set(source " ;\n\tpg:source <${group_INPUT}>")
      endif()
      string(APPEND groups "\n<${group_${direction}}>\n\ta pg:StereoGroup , ${class} ;\n\tlv2:symbol ${symbol} ;\n\trdfs:label ${label}${source} .\n")
    endforeach()
  endif()

  set(maintainer "[\n\t\tfoaf:name ${vendorLiteral} ;\n\t\tfoaf:homepage <${homepage}>\n\t]")

  set(manifest "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .

<${uri}>
	a lv2:Plugin ;
	lv2:binary <${binary}> ;
	rdfs:seeAlso <${ttlName}.ttl> .
")
  set(plugin "@prefix doap: <http://usefulinc.com/ns/doap#> .
@prefix foaf: <http://xmlns.com/foaf/0.1/> .
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
${prefixLines}@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
@prefix units: <http://lv2plug.in/ns/extensions/units#> .

# Release ${version} (major.minor.micro.build). LV2 has no major version: the
# URI stands for it, and a release that breaks compatibility gets a new URI.
# The minor and micro numbers carry over as they are. The build number has no
# place in LV2's two numbers and is left out: an odd micro version would mark
# the plug-in as a development release, which this is not.
# doap:Project is the class doap:maintainer describes. The short description
# is the product name, the comment the sentence on what the effect does.
<${uri}>
	a lv2:Plugin ,${lv2Class} doap:Project ;
	doap:name ${nameLiteral} ;
	doap:shortdesc ${nameLiteral} ;
	rdfs:comment ${descriptionLiteral} ;
	doap:license <${license}> ;
	doap:maintainer ${maintainer} ;
	lv2:project <${project}> ;
	lv2:minorVersion ${minor} ;
	lv2:microVersion ${micro} ;
	lv2:optionalFeature lv2:hardRTCapable ;${mainGroups}
	lv2:port ${ports} .
${groups}
<${project}>
	a doap:Project ;
	doap:name ${nameLiteral} ;
	doap:license <${license}> ;
	doap:maintainer ${maintainer} .
")
  file(MAKE_DIRECTORY "${bundle}")
  foreach(pair "manifest.ttl:manifest" "${ttlName}.ttl:plugin")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 file)
    list(GET pair 1 var)
    file(WRITE "${bundle}/${file}.tmp" "${${var}}")
    file(RENAME "${bundle}/${file}.tmp" "${bundle}/${file}")
  endforeach()
endfunction()

# Build rule: writes both files into the bundle whenever a source changes,
# before the module target is linked.
set(VT_LV2_BUNDLE_FILES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")
function(vt_lv2_bundle_files_command target bundle ttlName binary identity parameters lv2Dir)
  add_custom_command(OUTPUT "${bundle}/manifest.ttl" "${bundle}/${ttlName}.ttl"
    COMMAND "${CMAKE_COMMAND}" "-DVT_BUNDLE=${bundle}" "-DVT_NAME=${ttlName}" "-DVT_BINARY=${binary}"
            "-DVT_IDENTITY=${identity}" "-DVT_PARAMETERS=${parameters}"
            "-DVT_LV2_SOURCE_DIR=${lv2Dir}" -P "${VT_LV2_BUNDLE_FILES_SCRIPT}"
    DEPENDS "${VT_LV2_BUNDLE_FILES_SCRIPT}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/c_text.cmake"
            "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/metadata.cmake"
            "${identity}" "${parameters}" "${lv2Dir}/plugin_metadata.h"
    COMMENT "Writing the .ttl files of ${ttlName}.lv2"
    VERBATIM)
  add_custom_target(${target}_ttl DEPENDS "${bundle}/manifest.ttl" "${bundle}/${ttlName}.ttl")
  add_dependencies(${target} ${target}_ttl)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED VT_BUNDLE)
  vt_write_lv2_bundle_files("${VT_BUNDLE}" "${VT_NAME}" "${VT_BINARY}" "${VT_IDENTITY}" "${VT_PARAMETERS}"
                            "${VT_LV2_SOURCE_DIR}")
endif()
