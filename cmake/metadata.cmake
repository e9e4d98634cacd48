# The plug-in's identity (plugin.json) and its parameter table
# (parameters.json), read once at configure time and generated into the C
# headers the code compiles. The descriptor files beside the modules
# (moduleinfo.json, Info.plist, the LV2 .ttl) are written from the same
# headers and files, so every name, id and range exists in those two files
# only.
#
# vt_metadata(<target> IDENTITY <plugin.json> PARAMETERS <parameters.json>)
#   writes ${CMAKE_BINARY_DIR}/metadata/<target>/ and makes <target>, an
#   interface library whose include folders are the generated headers:
#     product.h                 names, vendor, version, CLAP id, LV2 URI,
#                               categories, the short state record's row
#     parameter_table_data.h    the parameter rows (parameter_table.h reads it)
#     identity_table.h          every edition's texts and ids, for the tests
#   and per edition <core> (effects/<core>):
#     <core>/edition.h          the edition's product name and bundle name
#     <core>/vst3_class_ids.h   its VST3 class ids (included by formats/vst3 only)
#   The target's properties VT_<KEY> hold the same values for the build:
#   VT_PACKAGE, VT_VERSION, VT_BUNDLE (LV2 and CLAP), VT_BUNDLE_<core>, VT_CHANNELS,
#   VT_PRODUCT_NAME, VT_PRODUCT_NAME_<core>, VT_IDENTITY_FILE,
#   VT_PARAMETERS_FILE, VT_HEADERS.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/c_text.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/metadata_checks.cmake)

# vt_json_text(<json> <out> <key>...): a string member; fails when missing.
function(vt_json_text json out)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error)
    message(FATAL_ERROR "metadata: ${ARGN}: ${error}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The identity's texts (plugin.json), read as JSON: the keys, each with its
# member of the file, in the order product.h gives them.
set(VT_IDENTITY_KEYS NAME VENDOR URL EMAIL DESCRIPTION LICENSE LICENSE_URL VERSION PACKAGE CLAP_ID LV2_URI
  BUNDLE)
set(VT_IDENTITY_MEMBERS name vendor url email description license licenseUrl version package clapId lv2Uri
  bundle)

# vt_json_optional(<json> <out> <default> <key>...): a string member, or the
# default where the file has none.
function(vt_json_optional json out default)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error)
    set(value "${default}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# vt_read_identity(<plugin.json> <prefix>): <prefix><KEY> for each of
# VT_IDENTITY_KEYS, the text as the file holds it; and the plug-in's choices,
# each with its default where the file is silent:
#   <prefix>VST3_SUBCATEGORIES  categories.vst3, "|" between them ("Fx")
#   <prefix>CLAP_FEATURES       categories.clap, a list (audio-effect), its
#                               mono or stereo the one channels gives
#   <prefix>LV2_CLASS           categories.lv2, a class beside lv2:Plugin (none)
#   <prefix>STATE_SHORT_ROW     stateRecord.shortRow, the symbol of the row a
#                               4-byte state record holds (none: the
#                               versioned record only)
#   <prefix>CHANNELS            channels, the audio channels in and out: 1
#                               (mono) or 2 (stereo) (1)
function(vt_read_identity file prefix)
  file(READ "${file}" json)
  foreach(key member IN ZIP_LISTS VT_IDENTITY_KEYS VT_IDENTITY_MEMBERS)
    vt_json_text("${json}" value ${member})
    set(${prefix}${key} "${value}" PARENT_SCOPE)
  endforeach()
  vt_json_optional("${json}" vst3 "Fx" categories vst3)
  vt_json_optional("${json}" lv2 "" categories lv2)
  vt_json_optional("${json}" shortRow "" stateRecord shortRow)
  vt_json_optional("${json}" channels 1 channels)
  set(${prefix}CHANNELS "${channels}" PARENT_SCOPE)
  string(JSON count ERROR_VARIABLE error LENGTH "${json}" categories clap)
  set(features "")
  if(error)
    set(features audio-effect)
  elseif(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON feature GET "${json}" categories clap ${i})
      list(APPEND features "${feature}")
    endforeach()
  endif()
  # The CLAP feature of the channels says what the ports carry: a listed
  # "mono" or "stereo" follows channels, so that the one member makes a
  # plug-in stereo.
  set(channelFeature mono)
  if(channels EQUAL 2)
    set(channelFeature stereo)
  endif()
  list(TRANSFORM features REPLACE "^(mono|stereo)$" "${channelFeature}")
  set(${prefix}VST3_SUBCATEGORIES "${vst3}" PARENT_SCOPE)
  set(${prefix}CLAP_FEATURES "${features}" PARENT_SCOPE)
  set(${prefix}LV2_CLASS "${lv2}" PARENT_SCOPE)
  set(${prefix}STATE_SHORT_ROW "${shortRow}" PARENT_SCOPE)
endfunction()

# The names product.h and edition.h give the identity's texts, each with its
# key of vt_read_identity or vt_read_edition.
set(VT_IDENTITY_C_NAMES VT_PRODUCT_NAME:NAME VT_PRODUCT_VENDOR:VENDOR VT_PRODUCT_URL:URL
  VT_PRODUCT_EMAIL:EMAIL VT_PRODUCT_DESCRIPTION:DESCRIPTION VT_PRODUCT_LICENSE_URL:LICENSE_URL
  VT_PRODUCT_VERSION:VERSION VT_CLAP_PLUGIN_ID:CLAP_ID VT_LV2_PLUGIN_URI:LV2_URI VT_PLUGIN_BUNDLE:BUNDLE
  VT_VST3_SUBCATEGORIES:VST3_SUBCATEGORIES)
set(VT_EDITION_C_NAMES VT_EDITION_PRODUCT_NAME:NAME VT_EDITION_BUNDLE:BUNDLE)

# vt_identity_c_names(<identity prefix> [<edition prefix>]): vt_c_<name> in
# the caller's scope for each of those names, from the texts read under the
# prefixes, so that vt_c_text (cmake/c_text.cmake) takes them as the JSON
# gave them wherever a source names them.
function(vt_identity_c_names idPrefix)
  set(tables "VT_IDENTITY_C_NAMES:${idPrefix}")
  if(ARGC GREATER 1)
    list(APPEND tables "VT_EDITION_C_NAMES:${ARGV1}")
  endif()
  foreach(table IN LISTS tables)
    string(REPLACE ":" ";" table "${table}")
    list(GET table 0 names)
    list(LENGTH table n)
    set(prefix "")
    if(n GREATER 1)
      list(GET table 1 prefix)
    endif()
    foreach(pair IN LISTS ${names})
      string(REPLACE ":" ";" pair "${pair}")
      list(GET pair 0 name)
      list(GET pair 1 key)
      set(vt_c_${name} "${${prefix}${key}}" PARENT_SCOPE)
    endforeach()
  endforeach()
endfunction()

# vt_read_edition(<plugin.json> <core> <prefix>): the edition's <prefix>NAME
# (the product name with its suffix), <prefix>BUNDLE, and its VST3 class ids
# <prefix>COMPONENT_ID and <prefix>CONTROLLER_ID in upper-case hex digits.
function(vt_read_edition file core prefix)
  file(READ "${file}" json)
  vt_json_text("${json}" name name)
  vt_json_text("${json}" suffix editions ${core} nameSuffix)
  vt_json_text("${json}" bundle editions ${core} bundle)
  vt_json_text("${json}" component editions ${core} vst3ComponentId)
  vt_json_text("${json}" controller editions ${core} vst3ControllerId)
  string(TOUPPER "${component}" component)
  string(TOUPPER "${controller}" controller)
  set(${prefix}NAME "${name}${suffix}" PARENT_SCOPE)
  set(${prefix}BUNDLE "${bundle}" PARENT_SCOPE)
  set(${prefix}COMPONENT_ID "${component}" PARENT_SCOPE)
  set(${prefix}CONTROLLER_ID "${controller}" PARENT_SCOPE)
endfunction()

# A JSON number as a C double literal: 1000 -> 1000.0.
function(vt_c_double number out)
  if(number MATCHES "^-?[0-9]+$")
    set(number "${number}.0")
  endif()
  set(${out} "${number}" PARENT_SCOPE)
endfunction()

# A class id of 32 hex digits as the STEINBERG_UID macro's four words.
function(vt_uid_words hex out)
  string(TOUPPER "${hex}" hex)
  string(LENGTH "${hex}" n)
  if(NOT n EQUAL 32 OR NOT hex MATCHES "^[0-9A-F]+$")
    message(FATAL_ERROR "metadata: class id ${hex} is not 32 hex digits")
  endif()
  set(words "")
  foreach(at 0 8 16 24)
    string(SUBSTRING "${hex}" ${at} 8 w)
    list(APPEND words "0x${w}")
  endforeach()
  list(JOIN words ", " words)
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

# Writes a file only when its text changes, leaving it untouched (and its
# time stamp) otherwise, so that nothing rebuilds for nothing.
function(vt_write_text path text)
  file(WRITE "${path}.new" "${text}")
  configure_file("${path}.new" "${path}" COPYONLY)
  file(REMOVE "${path}.new")
endfunction()

# vt_read_parameters(<file> <prefix>): <prefix>_COUNT and, for each row i,
# <prefix>_<i>_<FIELD> for ID (hex text), SYMBOL, NAME, UNIT, MINIMUM,
# MAXIMUM, DEFAULT (C double literals), COMMENT, and the row's kind, each
# with its default where the row is silent:
#   TYPE      float, int, bool or enum (float)
#   LABELS    a switch's or a list's labels, a list (Off and On for a switch)
#   MAPPING   linear or log (linear); STEP a float's step, a C double (0.0)
#   FLAGS     a list of bypass, hidden, readOnly (none)
#   TEXT      hundredths, decimals or labels (labels for switches and lists,
#             decimals otherwise); DECIMALS (2, 0 for an int), SIGN and
#             TEXT_UNIT (ON/OFF: OFF, ON) for the decimals rule
# A switch's range is 0..1 and a list's 0..labels-1 where the row gives none.
function(vt_read_parameters file prefix)
  file(READ "${file}" json)
  string(JSON count ERROR_VARIABLE error LENGTH "${json}" parameters)
  if(error OR count EQUAL 0)
    message(FATAL_ERROR "metadata: ${file} has no parameters")
  endif()
  set(${prefix}_COUNT ${count} PARENT_SCOPE)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    foreach(field ID:id SYMBOL:symbol NAME:name UNIT:unit DEFAULT:default COMMENT:comment)
      string(REPLACE ":" ";" field "${field}")
      list(GET field 0 key)
      list(GET field 1 member)
      vt_json_text("${json}" value parameters ${i} ${member})
      set(row_${key} "${value}")
    endforeach()
    vt_json_optional("${json}" type float parameters ${i} type)
    set(labels "")
    string(JSON labelCount ERROR_VARIABLE none LENGTH "${json}" parameters ${i} labels)
    if(NOT none AND labelCount GREATER 0)
      math(EXPR lastLabel "${labelCount} - 1")
      foreach(k RANGE ${lastLabel})
        string(JSON label GET "${json}" parameters ${i} labels ${k})
        list(APPEND labels "${label}")
      endforeach()
    elseif(type STREQUAL "bool")
      set(labels Off On)
    endif()
    list(LENGTH labels labelCount)
    if(type STREQUAL "bool")
      set(impliedMaximum 1)
    else()
      math(EXPR impliedMaximum "${labelCount} - 1")
    endif()
    foreach(member minimum maximum)
      string(TOUPPER "${member}" key)
      if(type MATCHES "^(bool|enum)$")
        set(implied 0)
        if(member STREQUAL "maximum")
          set(implied ${impliedMaximum})
        endif()
        vt_json_optional("${json}" value ${implied} parameters ${i} ${member})
      else()
        vt_json_text("${json}" value parameters ${i} ${member})
      endif()
      set(row_${key} "${value}")
    endforeach()
    vt_json_optional("${json}" mapping linear parameters ${i} mapping)
    vt_json_optional("${json}" step 0 parameters ${i} step)
    set(flags "")
    string(JSON flagCount ERROR_VARIABLE none LENGTH "${json}" parameters ${i} flags)
    if(NOT none AND flagCount GREATER 0)
      math(EXPR lastFlag "${flagCount} - 1")
      foreach(k RANGE ${lastFlag})
        string(JSON flag GET "${json}" parameters ${i} flags ${k})
        list(APPEND flags "${flag}")
      endforeach()
    endif()
    # The text rule: a name, or an object of the decimals rule.
    set(decimals 2)
    if(type STREQUAL "int")
      set(decimals 0)
    endif()
    set(sign OFF)
    set(textUnit ON)
    string(JSON textType ERROR_VARIABLE none TYPE "${json}" parameters ${i} text)
    if(type MATCHES "^(bool|enum)$")
      set(text labels)
    elseif(none)
      set(text decimals)
    elseif(textType STREQUAL "OBJECT")
      set(text decimals)
      vt_json_optional("${json}" decimals ${decimals} parameters ${i} text decimals)
      vt_json_optional("${json}" sign ${sign} parameters ${i} text sign)
      vt_json_optional("${json}" textUnit ${textUnit} parameters ${i} text unit)
    else()
      string(JSON text GET "${json}" parameters ${i} text)
    endif()
    foreach(key MINIMUM MAXIMUM DEFAULT)
      vt_c_double("${row_${key}}" row_${key})
    endforeach()
    vt_c_double("${step}" step)
    foreach(key ID SYMBOL NAME UNIT MINIMUM MAXIMUM DEFAULT COMMENT)
      set(${prefix}_${i}_${key} "${row_${key}}" PARENT_SCOPE)
    endforeach()
    foreach(key TYPE:type LABELS:labels MAPPING:mapping STEP:step FLAGS:flags TEXT:text DECIMALS:decimals
                SIGN:sign TEXT_UNIT:textUnit)
      string(REPLACE ":" ";" key "${key}")
      list(GET key 0 name)
      list(GET key 1 var)
      set(${prefix}_${i}_${name} "${${var}}" PARENT_SCOPE)
    endforeach()
  endforeach()
endfunction()

# A file's name relative to the sources (plugin.json), or its bare name where
# it lies elsewhere.
function(vt_source_name path out)
  file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${path}")
  if(name MATCHES "^\\.\\./")
    get_filename_component(name "${path}" NAME)
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

function(vt_metadata target)
  cmake_parse_arguments(MD "" "IDENTITY;PARAMETERS" "" ${ARGN})
  vt_metadata_check("${MD_IDENTITY}" "${MD_PARAMETERS}")
  set(dir "${CMAKE_BINARY_DIR}/metadata/${target}")
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${MD_IDENTITY}" "${MD_PARAMETERS}")
  file(READ "${MD_IDENTITY}" id)
  vt_read_identity("${MD_IDENTITY}" "")
  foreach(key IN LISTS VT_IDENTITY_KEYS)
    vt_c_string("${${key}}" ${key}_Q)
  endforeach()
  foreach(key VST3_SUBCATEGORIES STATE_SHORT_ROW)
    vt_c_string("${${key}}" ${key}_Q)
  endforeach()
  set(CLAP_FEATURES_Q "")
  foreach(feature IN LISTS CLAP_FEATURES)
    vt_c_string("${feature}" feature_Q)
    list(APPEND CLAP_FEATURES_Q "${feature_Q}")
  endforeach()
  list(JOIN CLAP_FEATURES_Q ", " CLAP_FEATURES_Q)
  # The files named as the sources name them, with no folder of this machine.
  vt_source_name("${MD_IDENTITY}" identityName)
  vt_source_name("${MD_PARAMETERS}" parametersName)
  set(banner "Generated by the build from ${identityName}; edit that file, not this one.")

  vt_write_text("${dir}/product.h" "/* Who makes the plug-in, what it does, under which license and which
 * release it is: the same in every format and edition.
 * ${banner} */
#ifndef VT_PRODUCT_H
#define VT_PRODUCT_H

/* The product name, as the LV2 and CLAP plug-ins and the plain-glue VST3 edition show it. */
#define VT_PRODUCT_NAME ${NAME_Q}
#define VT_PRODUCT_VENDOR ${VENDOR_Q}
#define VT_PRODUCT_URL ${URL_Q}
#define VT_PRODUCT_EMAIL ${EMAIL_Q}
/* What the effect does, in one sentence, for hosts that show a description. */
#define VT_PRODUCT_DESCRIPTION ${DESCRIPTION_Q}
/* The license (LICENSE at the top of the sources), by its SPDX identifier. */
#define VT_PRODUCT_LICENSE_URL ${LICENSE_URL_Q}
/* Four numbers: major, minor, micro, build. */
#define VT_PRODUCT_VERSION ${VERSION_Q}
/* The CLAP plug-in's id and the LV2 plug-in's URI, for good: hosts file saved projects under them. */
#define VT_CLAP_PLUGIN_ID ${CLAP_ID_Q}
#define VT_LV2_PLUGIN_URI ${LV2_URI_Q}
/* The file name of the LV2 bundle and the CLAP plug-in, without extension. */
#define VT_PLUGIN_BUNDLE ${BUNDLE_Q}
/* Where hosts file the plug-in: the VST3 subcategories, \"|\" between them,
 * and the CLAP features (the LV2 class is written into its .ttl). */
#define VT_VST3_SUBCATEGORIES ${VST3_SUBCATEGORIES_Q}
#define VT_CLAP_FEATURES ${CLAP_FEATURES_Q}
/* The symbol of the row a 4-byte state record holds, or \"\" where the
 * plug-in reads and writes the versioned record only. */
#define VT_STATE_SHORT_ROW ${STATE_SHORT_ROW_Q}
/* The audio channels in and out: 1 (mono) or 2 (stereo). */
#define VT_PLUGIN_CHANNELS ${CHANNELS}

#endif
")

  # Editions, in the file's order.
  string(JSON editionCount LENGTH "${id}" editions)
  math(EXPR last "${editionCount} - 1")
  set(cores "")
  set(rows "")
  foreach(i RANGE ${last})
    string(JSON core MEMBER "${id}" editions ${i})
    list(APPEND cores ${core})
    vt_read_edition("${MD_IDENTITY}" ${core} edition_)
    set(bundle "${edition_BUNDLE}")
    set(component "${edition_COMPONENT_ID}")
    set(controller "${edition_CONTROLLER_ID}")
    vt_c_string("${edition_NAME}" name_Q)
    vt_c_string("${bundle}" bundle_Q)
    vt_uid_words("${component}" componentWords)
    vt_uid_words("${controller}" controllerWords)
    vt_write_text("${dir}/${core}/edition.h" "/* The ${core} edition's own names; everything else of the metadata is shared.
 * ${banner} */
#ifndef VT_EDITION_H
#define VT_EDITION_H

#define VT_EDITION_PRODUCT_NAME ${name_Q}
#define VT_EDITION_BUNDLE ${bundle_Q}

#endif
")
    vt_write_text("${dir}/${core}/vst3_class_ids.h" "/* The ${core} edition's VST3 class identifiers, expanded where the VST3
 * binding is included.
 * ${banner} */
#ifndef VT_VST3_CLASS_IDS_H
#define VT_VST3_CLASS_IDS_H

#define VT_EDITION_PLUGIN_CID STEINBERG_UID(${componentWords})
#define VT_EDITION_CONTROLLER_CID STEINBERG_UID(${controllerWords})

#endif
")
    string(APPEND rows "    {${name_Q}, ${bundle_Q}, \"${component}\", \"${controller}\"},\n")
    set(VT_BUNDLE_${core} "${bundle}")
    set(VT_PRODUCT_NAME_${core} "${edition_NAME}")
  endforeach()
  vt_write_text("${dir}/identity_table.h" "/* Every edition's texts and ids, for the code that checks the modules from
 * outside: tests, benchmarks.
 * ${banner} */
#ifndef VT_IDENTITY_TABLE_H
#define VT_IDENTITY_TABLE_H

#include \"product.h\"

struct identityEdition {
    const char* productName;
    const char* bundle;
    const char* componentId;   /* 32 hex digits, as hosts write them */
    const char* controllerId;
};

static const identityEdition identityEditions[] = {
${rows}};
enum { identityEditionCount = ${editionCount} };

#endif
")

  # The parameter table.
  vt_read_parameters("${MD_PARAMETERS}" p)
  math(EXPR last "${p_COUNT} - 1")
  set(rows "")
  foreach(i RANGE ${last})
    foreach(field SYMBOL NAME UNIT COMMENT)
      vt_c_string("${p_${i}_${field}}" q_${field})
    endforeach()
    # The kind's names in the code, and the labels as one text with a zero
    # after each: adjacent literals, so that no label's first digit extends
    # the zero's escape.
    set(type_float floating)
    set(type_int integer)
    set(type_bool boolean)
    set(type_enum enumeration)
    set(mapping_linear linear)
    set(mapping_log logarithmic)
    set(flagBits "")
    foreach(flag IN LISTS p_${i}_FLAGS)
      set(flag_bypass parameterIsBypass)
      set(flag_hidden parameterIsHidden)
      set(flag_readOnly parameterIsReadOnly)
      list(APPEND flagBits "${flag_${flag}}")
    endforeach()
    if(flagBits)
      list(JOIN flagBits " | " flagBits)
    else()
      set(flagBits 0u)
    endif()
    set(labelsQ "")
    foreach(label IN LISTS p_${i}_LABELS)
      vt_c_string("${label}" labelQ)
      list(APPEND labelsQ "${labelQ}")
    endforeach()
    list(LENGTH labelsQ labelCount)
    if(labelsQ)
      list(JOIN labelsQ " \"\\0\" " labelsQ)
    else()
      set(labelsQ nullptr)
    endif()
    set(bool_ON true)
    set(bool_OFF false)
    set(bool_TRUE true)
    set(bool_FALSE false)
    string(TOUPPER "${p_${i}_SIGN}" sign)
    string(TOUPPER "${p_${i}_TEXT_UNIT}" textUnit)
    string(APPEND rows "    {${p_${i}_ID}u, ${q_SYMBOL}, ${q_NAME}, ${q_UNIT}, ${p_${i}_MINIMUM}, ${p_${i}_MAXIMUM}, "
                       "${p_${i}_DEFAULT}, parameterMapping::${mapping_${p_${i}_MAPPING}}, "
                       "parameterText::${p_${i}_TEXT},\n     ${q_COMMENT},\n     "
                       "parameterType::${type_${p_${i}_TYPE}}, ${p_${i}_STEP}, ${flagBits}, ${labelsQ}, ${labelCount}, "
                       "${p_${i}_DECIMALS}, ${bool_${sign}}, ${bool_${textUnit}}},\n")
  endforeach()
  vt_write_text("${dir}/parameter_table_data.h" "/* The parameter rows, in the order hosts list them: the initializer that
 * parameter_table.h includes into its array.
 * Generated by the build from ${parametersName}; edit that file, not this one. */
${rows}")

  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE "${dir}")
  set_target_properties(${target} PROPERTIES
    VT_NAME "${NAME}" VT_VENDOR "${VENDOR}" VT_URL "${URL}" VT_EMAIL "${EMAIL}" VT_VERSION "${VERSION}"
    VT_LICENSE "${LICENSE}" VT_PACKAGE "${PACKAGE}" VT_BUNDLE "${BUNDLE}" VT_CORES "${cores}"
    VT_CHANNELS "${CHANNELS}"
    VT_IDENTITY_FILE "${MD_IDENTITY}" VT_PARAMETERS_FILE "${MD_PARAMETERS}" VT_HEADERS "${dir}")
  foreach(core IN LISTS cores)
    set_target_properties(${target} PROPERTIES VT_BUNDLE_${core} "${VT_BUNDLE_${core}}"
      VT_PRODUCT_NAME_${core} "${VT_PRODUCT_NAME_${core}}")
  endforeach()
endfunction()
