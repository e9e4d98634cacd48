# The files beside the module that describe a bundle without loading it:
# Contents/Resources/moduleinfo.json (every platform) and, for macOS,
# Contents/Info.plist and Contents/PkgInfo. They are written from the
# identity (plugin.json, read as JSON: names, vendor, version, class ids) and
# the VST3 format's own constants in formats/vst3/metadata.cpp (categories,
# flags, the SDK version), the sources the module is compiled from, so the
# texts and identifiers exist in one place only.
#
# Included by the build for the functions, and run as a script at build time:
#   cmake -DVT_WRITE=moduleinfo|macos -DVT_NAME=<module> -DVT_BUNDLE=<NAME.vst3 dir>
#         -DVT_VST3_SOURCE_DIR=<formats/vst3> -DVT_IDENTITY=<plugin.json> -DVT_CORE=<edition core>
#         -P vst3_bundle_files.cmake
include(${CMAKE_CURRENT_LIST_DIR}/c_text.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/metadata.cmake)

# Reads the edition's metadata into variables <prefix>_<key> in the caller's scope.
function(vt_read_edition_metadata vst3Dir identity core prefix)
  file(READ "${vst3Dir}/metadata.cpp" source)
  file(READ "${vst3Dir}/binding/vst3_base.h" binding)
  # The identity's texts stand for the names metadata.cpp gives them.
  vt_read_identity("${identity}" id_)
  vt_read_edition("${identity}" ${core} edition_)
  vt_identity_c_names(id_ edition_)

  # Texts: string literals and names of #defines, concatenated as C does.
  function(vt_eval_text expr out)
    vt_c_text("${expr}" "${source}" text)
    set(${out} "${text}" PARENT_SCOPE)
  endfunction()
  # The value given to a constant of metadata.cpp: const <type> <name>[...] = <value>;
  function(vt_constant name out)
    if(NOT source MATCHES "const [A-Za-z_0-9 ]+ ${name}(\\[[A-Za-z_0-9]*\\])? = ([^;]*);")
      message(FATAL_ERROR "metadata: no constant ${name}")
    endif()
    set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  endfunction()
  function(vt_text name out)
    vt_constant(${name} expr)
    vt_eval_text("${expr}" text)
    set(${out} "${text}" PARENT_SCOPE)
  endfunction()
  # Numbers: a literal or an enumerator of the binding.
  function(vt_number name out)
    vt_constant(${name} expr)
    string(STRIP "${expr}" expr)
    if(NOT expr MATCHES "^(0x[0-9A-Fa-f]+|[0-9]+)$")
      if(NOT binding MATCHES "${expr} = (0x[0-9A-Fa-f]+|[0-9]+)")
        message(FATAL_ERROR "metadata: cannot read the number ${expr}")
      endif()
      set(expr "${CMAKE_MATCH_1}")
    endif()
    math(EXPR value "${expr}")
    set(${out} "${value}" PARENT_SCOPE)
  endfunction()
  foreach(pair Vendor:dataVendor Url:dataVendorUrl Email:dataVendorEmail
               Version:dataProductVersionW SdkVersion:dataVST3SDKVersionW
               PluginName:dataProductNameW ControllerName:dataVST3ControllerNameW
               PluginCategory:dataCategoryComponent ControllerCategory:dataCategoryController
               PluginSubCategories:dataSubCategoriesComponent
               ControllerSubCategories:dataSubCategoriesController)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 constant)
    vt_text(${constant} value)
    set(${prefix}_${key} "${value}" PARENT_SCOPE)
  endforeach()
  foreach(pair FactoryFlags:dataFactoryFlags Cardinality:dataCardinality
               PluginClassFlags:dataClassFlagsComponent ControllerClassFlags:dataClassFlagsController)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 constant)
    vt_number(${constant} value)
    set(${prefix}_${key} "${value}" PARENT_SCOPE)
  endforeach()
  # Identifiers as hosts write them: 32 upper-case hex digits.
  set(${prefix}_PluginCID "${edition_COMPONENT_ID}" PARENT_SCOPE)
  set(${prefix}_ControllerCID "${edition_CONTROLLER_ID}" PARENT_SCOPE)
endfunction()

function(vt_json_string text out)
  vt_quoted_string("${text}" quoted)
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

# One entry of "Classes"; kind is Plugin or Controller.
function(vt_json_class prefix kind out)
  set(fields "")
  foreach(pair CID:CID Category:Category Name:Name)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 var)
    vt_json_string("${${prefix}_${kind}${var}}" value)
    string(APPEND fields "      \"${key}\": ${value},\n")
  endforeach()
  # A class without a vendor of its own is listed under the factory's.
  vt_json_string("${${prefix}_Vendor}" vendor)
  vt_json_string("${${prefix}_Version}" version)
  vt_json_string("${${prefix}_SdkVersion}" sdk)
  string(APPEND fields "      \"Vendor\": ${vendor},\n      \"Version\": ${version},\n"
                       "      \"SDKVersion\": ${sdk},\n")
  set(sub "${${prefix}_${kind}SubCategories}")
  if(NOT sub STREQUAL "")
    string(REPLACE "|" ";" parts "${sub}")
    set(items "")
    foreach(part IN LISTS parts)
      vt_json_string("${part}" item)
      list(APPEND items "${item}")
    endforeach()
    list(JOIN items ", " items)
    string(APPEND fields "      \"Sub Categories\": [${items}],\n")
  endif()
  string(APPEND fields "      \"Class Flags\": ${${prefix}_${kind}ClassFlags},\n"
                       "      \"Cardinality\": ${${prefix}_Cardinality},\n"
                       "      \"Snapshots\": []\n")
  set(${out} "    {\n${fields}    }" PARENT_SCOPE)
endfunction()

# Writes moduleinfo.json for module <name> from the metadata read under prefix.
function(vt_write_moduleinfo prefix name file)
  set(flags ${${prefix}_FactoryFlags})
  foreach(pair Unicode:16 ClassesDiscardable:1 ComponentNonDiscardable:8)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 bit)
    math(EXPR set "${flags} & ${bit}")
    if(set)
      set(${key} true)
    else()
      set(${key} false)
    endif()
  endforeach()
  vt_json_string("${name}" jname)
  vt_json_string("${${prefix}_Version}" version)
  vt_json_string("${${prefix}_Vendor}" vendor)
  vt_json_string("${${prefix}_Url}" url)
  vt_json_string("${${prefix}_Email}" email)
  vt_json_class(${prefix} Plugin plugin)
  vt_json_class(${prefix} Controller controller)
  file(WRITE "${file}.tmp" "{
  \"Name\": ${jname},
  \"Version\": ${version},
  \"Factory Info\": {
    \"Vendor\": ${vendor},
    \"URL\": ${url},
    \"E-Mail\": ${email},
    \"Flags\": {
      \"Unicode\": ${Unicode},
      \"Classes Discardable\": ${ClassesDiscardable},
      \"Component Non Discardable\": ${ComponentNonDiscardable}
    }
  },
  \"Classes\": [
${plugin},
${controller}
  ]
}
")
  file(RENAME "${file}.tmp" "${file}")
endfunction()

# Writes Contents/Info.plist and Contents/PkgInfo of a macOS bundle for module
# <name>. The identifier is the vendor's domain reversed, then the module name
# (bundle identifiers allow letters, digits, '-' and '.', so '_' becomes '-').
function(vt_write_macos_bundle_files prefix name contents)
  set(domain "${${prefix}_Url}")
  string(REGEX REPLACE "^[a-z]+://(www\\.)?" "" domain "${domain}")
  string(REGEX REPLACE "/.*$" "" domain "${domain}")
  string(REPLACE "." ";" labels "${domain}")
  list(REVERSE labels)
  list(JOIN labels "." reversed)
  string(REPLACE "_" "-" id "${name}")
  set(identifier "${reversed}.${id}")
  set(version "${${prefix}_Version}")
  # The short version is the three-number release form of the four-number version.
  string(REGEX MATCH "^[0-9]+\\.[0-9]+\\.[0-9]+" shortVersion "${version}")
  file(WRITE "${contents}/Info.plist" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
	<key>CFBundleDevelopmentRegion</key>
	<string>English</string>
	<key>CFBundleExecutable</key>
	<string>${name}</string>
	<key>CFBundleIdentifier</key>
	<string>${identifier}</string>
	<key>CFBundleInfoDictionaryVersion</key>
	<string>6.0</string>
	<key>CFBundleName</key>
	<string>${name}</string>
	<key>CFBundlePackageType</key>
	<string>BNDL</string>
	<key>CFBundleSignature</key>
	<string>????</string>
	<key>CFBundleVersion</key>
	<string>${version}</string>
	<key>CFBundleShortVersionString</key>
	<string>${shortVersion}</string>
</dict>
</plist>
")
  file(WRITE "${contents}/PkgInfo" "BNDL????")
endfunction()

# Build rule: writes the files of <mode> (moduleinfo or macos) for module
# <name> into its bundle whenever the metadata sources change, before the
# module itself is linked.
set(VT_BUNDLE_FILES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")
function(vt_bundle_file_command target name bundle mode identity core)
  set(outputs ${ARGN})
  add_custom_command(OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -DVT_WRITE=${mode} -DVT_NAME=${name} "-DVT_BUNDLE=${bundle}"
            "-DVT_VST3_SOURCE_DIR=${VT_VST3_SOURCE_DIR}" "-DVT_IDENTITY=${identity}" "-DVT_CORE=${core}"
            -P "${VT_BUNDLE_FILES_SCRIPT}"
    DEPENDS "${VT_BUNDLE_FILES_SCRIPT}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/c_text.cmake"
            "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/metadata.cmake" "${identity}"
            "${VT_VST3_SOURCE_DIR}/metadata.cpp" "${VT_VST3_SOURCE_DIR}/binding/vst3_base.h"
    COMMENT "Writing the ${mode} files of ${name}.vst3"
    VERBATIM)
  add_custom_target(${target}_${mode} DEPENDS ${outputs})
  add_dependencies(${target} ${target}_${mode})
endfunction()

# Script mode: write the requested files of one bundle.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED VT_WRITE)
  vt_read_edition_metadata("${VT_VST3_SOURCE_DIR}" "${VT_IDENTITY}" "${VT_CORE}" meta)
  if(VT_WRITE STREQUAL "moduleinfo")
    file(MAKE_DIRECTORY "${VT_BUNDLE}/Contents/Resources")
    vt_write_moduleinfo(meta "${VT_NAME}" "${VT_BUNDLE}/Contents/Resources/moduleinfo.json")
  elseif(VT_WRITE STREQUAL "macos")
    file(MAKE_DIRECTORY "${VT_BUNDLE}/Contents")
    vt_write_macos_bundle_files(meta "${VT_NAME}" "${VT_BUNDLE}/Contents")
  else()
    message(FATAL_ERROR "VT_WRITE must be moduleinfo or macos")
  endif()
endif()
