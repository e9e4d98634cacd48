# The install rule of the plug-ins and the packages cpack makes from it.
#
# One rule installs every format's bundles (registered with
# vt_install_plugin); where they go is decided when the install runs, by
# cmake/install_plugins.cmake, in one of three layouts:
#   user     `cmake --install <build>` with no prefix: the folders hosts scan
#            for the user (VT_VST3_DIR, VT_LV2_DIR, VT_CLAP_DIR)
#   system   a prefix named at install time (--prefix), at configure time
#            (CMAKE_INSTALL_PREFIX) or by cpack: <prefix>/lib/vst3, lib/lv2,
#            lib/clap on Linux, with the license and changelog under
#            share/doc/<package> as Debian has them; <prefix>/VST3,
#            LV2, CLAP elsewhere (the prefix then is Common Files or
#            Plug-Ins)
#   archive  the install component `archive`: one folder per format (vst3,
#            lv2, clap on Linux; VST3, LV2, CLAP elsewhere) with LICENSE.txt
#            and README.txt beside them
# The Debian package is the system layout below /usr; the .tar.gz and .zip
# archives are the archive layout.
# The names come from the identity (plugin.json, through vt_metadata).
get_target_property(VT_PACKAGE_NAME vt_metadata VT_PACKAGE)
get_target_property(VT_PACKAGE_VENDOR vt_metadata VT_VENDOR)
get_target_property(vt_email vt_metadata VT_EMAIL)
get_target_property(VT_PACKAGE_URL vt_metadata VT_URL)
set(VT_PACKAGE_MAINTAINER "${VT_PACKAGE_VENDOR} <${vt_email}>")
set(vt_package_files "${CMAKE_CURRENT_LIST_DIR}/package")
set(vt_staged "${CMAKE_BINARY_DIR}/package_files")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/README.md" "${vt_package_files}/changelog.in")

# Each layout's folder for a format, below the prefix.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(vt_system_subdir "lib/")
  set(vt_lower_case ON)
else()
  set(vt_system_subdir "")
  set(vt_lower_case OFF)
endif()

# vt_write_text (cmake/metadata.cmake) writes the files made here.
include(${CMAKE_CURRENT_LIST_DIR}/metadata.cmake)

# The archives' README: the README's sections for musicians, whose every
# command and folder is about the built plug-ins, not about building them,
# under the plug-in's name.
get_target_property(vt_product_name vt_metadata VT_NAME)
file(READ "${PROJECT_SOURCE_DIR}/README.md" vt_readme)
set(vt_user_readme "${vt_product_name} ${PROJECT_VERSION}\n\n")
foreach(section "Install a package" "Using the plug-in")
  if(NOT vt_readme MATCHES "\n## ${section}\n(.*)")
    message(FATAL_ERROR "README.md has no section \"${section}\" for the packages' README")
  endif()
  string(REGEX REPLACE "\n(## |---).*" "" text "${CMAKE_MATCH_1}")
  string(APPEND vt_user_readme "## ${section}\n${text}\n")
endforeach()
string(APPEND vt_user_readme "## License\n\nMIT; see LICENSE.txt.\n")
vt_write_text("${vt_staged}/archive/README.txt" "${vt_user_readme}")
configure_file("${PROJECT_SOURCE_DIR}/LICENSE" "${vt_staged}/archive/LICENSE.txt" COPYONLY)

# Debian's documentation: the license in the machine-readable copyright
# format (MIT is "Expat" there) and a changelog, compressed without a time
# stamp.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" vt_license)
  # Every "Copyright (c) <year> <holder>" line, one holder a line: the
  # license asks that each notice is kept.
  if(NOT vt_license MATCHES "((Copyright \\(c\\) [^\n]+\n)+)\n(.*)$")
    message(FATAL_ERROR "LICENSE: no \"Copyright (c) <year> <holder>\" line before the license text")
  endif()
  set(vt_license_body "${CMAKE_MATCH_3}")
  string(REGEX REPLACE "Copyright \\(c\\) " "" vt_copyright_holder "${CMAKE_MATCH_1}")
  string(STRIP "${vt_copyright_holder}" vt_copyright_holder)
  string(REPLACE "\n" "\n " vt_copyright_holder "${vt_copyright_holder}")
  string(STRIP "${vt_license_body}" vt_license)
  # Continuation lines start with a space; an empty one is " .".
  string(REPLACE "\n\n" "\n.\n" vt_license "${vt_license}")
  string(REPLACE "\n" "\n " vt_license "${vt_license}")
  vt_write_text("${vt_staged}/doc/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${VT_PACKAGE_NAME}
Upstream-Contact: ${VT_PACKAGE_MAINTAINER}
Source: ${VT_PACKAGE_URL}

Files: *
Copyright: ${vt_copyright_holder}
License: Expat
 ${vt_license}
")
  configure_file("${vt_package_files}/changelog.in" "${vt_staged}/changelog" @ONLY)
  find_program(VT_GZIP gzip REQUIRED)
  execute_process(COMMAND "${VT_GZIP}" -9nc "${vt_staged}/changelog"
    OUTPUT_FILE "${vt_staged}/doc/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
  set(vt_system_docs "${vt_staged}/doc/copyright;${vt_staged}/doc/changelog.gz")
  set(vt_system_doc_dir "share/doc/${VT_PACKAGE_NAME}")
endif()

# What the install script is given: per format its folders and paths, the
# module files (to strip them), the prefix this configure step set, the docs.
get_property(vt_folders GLOBAL PROPERTY VT_INSTALL_FOLDERS)
set(vt_plan "")
foreach(folder IN LISTS vt_folders)
  get_property(userDir GLOBAL PROPERTY VT_INSTALL_${folder}_USER_DIR)
  get_property(paths GLOBAL PROPERTY VT_INSTALL_${folder}_PATHS)
  set(name "${folder}")
  if(vt_lower_case)
    string(TOLOWER "${folder}" name)
  endif()
  string(APPEND vt_plan "set(vt_${folder}_user [[${userDir}]])\n"
    "set(vt_${folder}_system [[${vt_system_subdir}${name}]])\n"
    "set(vt_${folder}_archive [[${name}]])\n"
    "set(vt_${folder}_paths [[${paths}]])\n")
endforeach()
# The prefix CMake gave this tree by itself, remembered from the first
# configure step (CMake says so on that step only): an install with this
# prefix and no --prefix is the user install. A tree configured before the
# prefix mattered (its cache is on disk already) has CMake's /usr/local.
if(NOT DEFINED VT_INSTALL_DEFAULT_PREFIX)
  set(default "")
  if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT
     OR (UNIX AND EXISTS "${CMAKE_BINARY_DIR}/CMakeCache.txt" AND CMAKE_INSTALL_PREFIX STREQUAL "/usr/local"))
    set(default "${CMAKE_INSTALL_PREFIX}")
  endif()
  set(VT_INSTALL_DEFAULT_PREFIX "${default}" CACHE INTERNAL "CMAKE_INSTALL_PREFIX as CMake set it by default")
endif()
get_property(vt_modules GLOBAL PROPERTY VT_MODULE_TARGETS)
set(vt_module_files "")
foreach(module IN LISTS vt_modules)
  list(APPEND vt_module_files "$<TARGET_FILE:${module}>")
endforeach()
set(vt_strip "")
if(NOT APPLE)
  # Mach-O modules keep their symbols: stripping would void the signature
  # the linker gives arm64 code.
  set(vt_strip "${CMAKE_STRIP}")
endif()
string(APPEND vt_plan "set(vt_folders [[${vt_folders}]])\n"
  "set(vt_modules [[${vt_module_files}]])\n"
  "set(vt_strip [[${vt_strip}]])\n"
  "set(vt_default_prefix [[${VT_INSTALL_DEFAULT_PREFIX}]])\n"
  "set(vt_system_docs [[${vt_system_docs}]])\n"
  "set(vt_system_doc_dir [[${vt_system_doc_dir}]])\n"
  "set(vt_archive_docs [[${vt_staged}/archive/LICENSE.txt;${vt_staged}/archive/README.txt]])\n")
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/install_plan.cmake" CONTENT "${vt_plan}")

set(vt_install_script "${CMAKE_CURRENT_LIST_DIR}/install_plugins.cmake")
install(CODE "set(vt_layout_asked \"\")
include(\"${CMAKE_BINARY_DIR}/install_plan.cmake\")
include(\"${vt_install_script}\")")
install(CODE "set(vt_layout_asked archive)
include(\"${CMAKE_BINARY_DIR}/install_plan.cmake\")
include(\"${vt_install_script}\")" COMPONENT archive EXCLUDE_FROM_ALL)

# The packages: cpack in the build tree, or scripts/package.sh <preset>,
# writes them into <build>/packages.
set(CPACK_PACKAGE_NAME "${VT_PACKAGE_NAME}")
set(CPACK_PACKAGE_VENDOR "${VT_PACKAGE_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${VT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VT_PACKAGE_URL}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mono delay line audio effect as VST3, LV2 and CLAP plug-ins")
# Written from description.txt.in with the table's ranges (cmake/table_prose.cmake).
set(CPACK_PACKAGE_DESCRIPTION_FILE "${CMAKE_BINARY_DIR}/prose/description.txt")
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/packages")
set(CPACK_STRIP_FILES ON)
set(CPACK_ARCHIVE_THREADS 1)
if(APPLE)
  set(VT_PACKAGE_PLATFORM "macos-universal")
  if(NOT CMAKE_OSX_ARCHITECTURES MATCHES ";")
    set(VT_PACKAGE_PLATFORM "macos-${CMAKE_OSX_ARCHITECTURES}")
  endif()
  set(CPACK_GENERATOR ZIP)
elseif(WIN32)
  set(VT_PACKAGE_PLATFORM "windows-x86_64")
  set(CPACK_GENERATOR ZIP)
else()
  set(VT_PACKAGE_PLATFORM "linux-${VT_LINUX_PROCESSOR}")
  set(CPACK_GENERATOR TGZ)
  if(NOT CMAKE_CROSSCOMPILING)
    list(PREPEND CPACK_GENERATOR DEB)
  endif()
endif()
set(CPACK_PACKAGE_FILE_NAME "${VT_PACKAGE_NAME}-${PROJECT_VERSION}-${VT_PACKAGE_PLATFORM}")
# Archives install the component `archive`; the Debian package the system
# layout below /usr (cmake/package/cpack_per_generator.cmake).
set(CPACK_VT_ARCHIVE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};archive;/")
set(CPACK_PROJECT_CONFIG_FILE "${vt_package_files}/cpack_per_generator.cmake")

set(CPACK_DEBIAN_PACKAGE_NAME "${VT_PACKAGE_NAME}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VT_PACKAGE_URL}")
# Depends: computed from the modules (cmake/package/cpack_per_generator.cmake).
set(CPACK_VT_INSTALL_PLAN "${CMAKE_BINARY_DIR}/install_plan.cmake")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
