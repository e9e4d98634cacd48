# Read by cpack once per generator: the Debian package is the system layout
# below /usr, with the license and changelog Debian wants; the archives hold
# the install component `archive`, one folder per format beside the license
# and README.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  # The dependencies are what the modules link, as dpkg-shlibdeps reads them
  # from the built files. cpack's own reading of them would also make the
  # package run ldconfig, as for a library in /usr/lib/clap's parent folder;
  # plug-ins are opened by their hosts, never through the loader's path.
  # (Its complaint that the files are not yet in the package is expected.)
  include("${CPACK_VT_INSTALL_PLAN}")
  set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
  file(MAKE_DIRECTORY "${work}/debian")
  file(TOUCH "${work}/debian/control")
  execute_process(COMMAND dpkg-shlibdeps -O ${vt_modules} WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE depends ERROR_VARIABLE complaints COMMAND_ERROR_IS_FATAL ANY)
  if(NOT depends MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps named no dependency: ${depends}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
else()
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_VT_ARCHIVE_PROJECTS}")
endif()
