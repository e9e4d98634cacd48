# The two Turtle files of the LV2 bundle, manifest.ttl and the plug-in's
# <bundle>.ttl, written at build time from the files the code's definitions
# come from: the identity (plugin.json, read as JSON: name, vendor,
# homepage, description, license, version, URI), the parameter table
# (parameters.json: one control port per row: symbol, name, comment, range,
# default, unit) and formats/lv2/plugin_metadata.h (project URI, port
# indices, the audio ports' symbols, names and comments).
#
# Included by the build for the rule, and run as a script at build time:
#   cmake -DVT_BUNDLE=<bundle.lv2 dir> -DVT_NAME=<bundle> -DVT_BINARY=<module file name>
#         -DVT_IDENTITY=<plugin.json> -DVT_PARAMETERS=<parameters.json>
#         -DVT_LV2_SOURCE_DIR=<formats/lv2> -P lv2_bundle_files.cmake
include(${CMAKE_CURRENT_LIST_DIR}/c_text.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/metadata.cmake)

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
  foreach(port INPUT OUTPUT)
    vt_c_text(VT_LV2_PORT_${port}_SYMBOL "${source}" symbol_${port})
    vt_c_text(VT_LV2_PORT_${port}_COMMENT "${source}" comment_${port})
    vt_c_text(VT_LV2_PORT_${port}_NAME "${source}" name_${port})
  endforeach()
  vt_c_number(lv2PortInput "${source}" index_INPUT)
  vt_c_number(lv2PortOutput "${source}" index_OUTPUT)
  vt_c_number(lv2PortFirstControl "${source}" firstControl)

  # One control port per row of the parameter table.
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
    set(extra_${port} "\n\t\tlv2:default ${p_${i}_DEFAULT} ;\n\t\tlv2:minimum ${p_${i}_MINIMUM} ;\n\t\tlv2:maximum ${p_${i}_MAXIMUM} ;${unitLine}")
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
  foreach(port INPUT OUTPUT ${controls})
    vt_quoted_string("${symbol_${port}}" symbol)
    vt_quoted_string("${name_${port}}" label)
    vt_quoted_string("${comment_${port}}" comment)
    if(port MATCHES "^CONTROL")
      set(classes "lv2:ControlPort , lv2:InputPort")
      set(extra "${extra_${port}}")
    elseif(port STREQUAL "INPUT")
      set(classes "lv2:AudioPort , lv2:InputPort")
      set(extra "")
    else()
      set(classes "lv2:AudioPort , lv2:OutputPort")
      set(extra "")
    endif()
    list(APPEND ports "[\n\t\ta ${classes} ;\n\t\tlv2:index ${index_${port}} ;\n\t\tlv2:symbol ${symbol} ;\n\t\tlv2:name ${label} ;\n\t\trdfs:comment ${comment} ;${extra}\n\t]")
  endforeach()
  list(JOIN ports " , " ports)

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
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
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
	lv2:optionalFeature lv2:hardRTCapable ;
	lv2:port ${ports} .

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
