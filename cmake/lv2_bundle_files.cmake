# The two Turtle files of the LV2 bundle, manifest.ttl and the plug-in's
# vt_example_delay.ttl, written at build time from the definitions the code
# compiles: format_common/product.h (vendor, homepage, description, license,
# version),
# format_common/delay_parameter.h (name, unit, range, default of "Delay"),
# the plain-glue edition's edition.h (product name) and
# formats/lv2/plugin_metadata.h (URIs, port indices, symbols, names and
# comments).
#
# Included by the build for the rule, and run as a script at build time:
#   cmake -DVT_BUNDLE=<vt_example_delay.lv2 dir> -DVT_BINARY=<module file name>
#         -DVT_FORMAT_COMMON_DIR=<format_common> -DVT_EDITION_DIR=<effects/fx_delay>
#         -DVT_LV2_SOURCE_DIR=<formats/lv2> -P lv2_bundle_files.cmake
include(${CMAKE_CURRENT_LIST_DIR}/c_text.cmake)

function(vt_write_lv2_bundle_files bundle binary commonDir editionDir lv2Dir)
  set(source "")
  foreach(header "${commonDir}/product.h" "${commonDir}/delay_parameter.h" "${editionDir}/edition.h"
                 "${lv2Dir}/plugin_metadata.h")
    file(READ "${header}" text)
    string(APPEND source "${text}\n")
  endforeach()

  vt_c_text(VT_LV2_PLUGIN_URI "${source}" uri)
  vt_c_text(VT_LV2_PROJECT_URI "${source}" project)
  vt_c_text(VT_EDITION_PRODUCT_NAME "${source}" name)
  vt_c_text(VT_PRODUCT_VENDOR "${source}" vendor)
  vt_c_text(VT_PRODUCT_URL "${source}" homepage)
  vt_c_text(VT_PRODUCT_VERSION "${source}" version)
  vt_c_text(VT_PRODUCT_DESCRIPTION "${source}" description)
  vt_c_text(VT_PRODUCT_LICENSE_URL "${source}" license)
  vt_c_text(VT_DELAY_PARAM_NAME "${source}" delayName)
  vt_c_text(VT_DELAY_PARAM_UNITS "${source}" delayUnits)
  foreach(port INPUT OUTPUT DELAY)
    vt_c_text(VT_LV2_PORT_${port}_SYMBOL "${source}" symbol_${port})
    vt_c_text(VT_LV2_PORT_${port}_COMMENT "${source}" comment_${port})
  endforeach()
  vt_c_text(VT_LV2_PORT_INPUT_NAME "${source}" name_INPUT)
  vt_c_text(VT_LV2_PORT_OUTPUT_NAME "${source}" name_OUTPUT)
  set(name_DELAY "${delayName}")
  vt_c_number(lv2PortInput "${source}" index_INPUT)
  vt_c_number(lv2PortOutput "${source}" index_OUTPUT)
  vt_c_number(lv2PortDelay "${source}" index_DELAY)
  vt_c_number(dataDelayMinMs "${source}" delayMin)
  vt_c_number(dataDelayMaxMs "${source}" delayMax)
  vt_c_number(dataDelayDefaultMs "${source}" delayDefault)

  # The unit as the LV2 units vocabulary names it.
  if(delayUnits STREQUAL "ms")
    set(unit "units:ms")
  else()
    message(FATAL_ERROR "metadata: no LV2 unit for \"${delayUnits}\"")
  endif()
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "metadata: version ${version} is not four numbers")
  endif()
  set(minor ${CMAKE_MATCH_2})
  set(micro ${CMAKE_MATCH_3})

  foreach(var name vendor delayName description)
    vt_quoted_string("${${var}}" ${var}Literal)
  endforeach()
  set(ports "")
  foreach(port INPUT OUTPUT DELAY)
    vt_quoted_string("${symbol_${port}}" symbol)
    vt_quoted_string("${name_${port}}" label)
    vt_quoted_string("${comment_${port}}" comment)
    if(port STREQUAL "DELAY")
      set(classes "lv2:ControlPort , lv2:InputPort")
      set(extra "\n\t\tlv2:default ${delayDefault} ;\n\t\tlv2:minimum ${delayMin} ;\n\t\tlv2:maximum ${delayMax} ;\n\t\tunits:unit ${unit} ;")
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
	rdfs:seeAlso <vt_example_delay.ttl> .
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
	a lv2:Plugin , lv2:DelayPlugin , doap:Project ;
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
  foreach(pair "manifest.ttl:manifest" "vt_example_delay.ttl:plugin")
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
function(vt_lv2_bundle_files_command target bundle binary editionDir lv2Dir)
  add_custom_command(OUTPUT "${bundle}/manifest.ttl" "${bundle}/vt_example_delay.ttl"
    COMMAND "${CMAKE_COMMAND}" "-DVT_BUNDLE=${bundle}" "-DVT_BINARY=${binary}"
            "-DVT_FORMAT_COMMON_DIR=${VT_FORMAT_COMMON_DIR}" "-DVT_EDITION_DIR=${editionDir}"
            "-DVT_LV2_SOURCE_DIR=${lv2Dir}" -P "${VT_LV2_BUNDLE_FILES_SCRIPT}"
    DEPENDS "${VT_LV2_BUNDLE_FILES_SCRIPT}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/c_text.cmake"
            "${VT_FORMAT_COMMON_DIR}/product.h" "${VT_FORMAT_COMMON_DIR}/delay_parameter.h"
            "${editionDir}/edition.h" "${lv2Dir}/plugin_metadata.h"
    COMMENT "Writing the .ttl files of vt_example_delay.lv2"
    VERBATIM)
  add_custom_target(${target}_ttl DEPENDS "${bundle}/manifest.ttl" "${bundle}/vt_example_delay.ttl")
  add_dependencies(${target} ${target}_ttl)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED VT_BUNDLE)
  vt_write_lv2_bundle_files("${VT_BUNDLE}" "${VT_BINARY}" "${VT_FORMAT_COMMON_DIR}" "${VT_EDITION_DIR}"
                            "${VT_LV2_SOURCE_DIR}")
endif()
