# Installs the plug-ins; runs at install time from cmake_install.cmake,
# after install_plan.cmake (written by cmake/packaging.cmake) has set what
# to install. vt_layout_asked is "archive" for the install component of that
# name, else empty.
#
# The layout (see cmake/packaging.cmake) is chosen here because only here is
# the install's own prefix known: `cmake --install <build> --prefix <dir>`
# passes <dir> as a cache entry, cpack its staging folder; neither is seen
# when the build is configured. With neither, and the prefix CMake chose
# itself when the tree was configured, the install goes into the user's
# folders.
if(vt_layout_asked STREQUAL "archive")
  set(vt_layout archive)
elseif(DEFINED CACHE{CMAKE_INSTALL_PREFIX} OR NOT CMAKE_INSTALL_PREFIX STREQUAL vt_default_prefix)
  set(vt_layout system)
else()
  set(vt_layout user)
endif()

# Files 0644, folders 0755, as a system's packages have them; hosts open
# the modules with dlopen or LoadLibrary, which want no execute bit. macOS
# bundles keep theirs.
if(APPLE)
  set(vt_permissions USE_SOURCE_PERMISSIONS)
else()
  set(vt_permissions
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
endif()

foreach(vt_folder IN LISTS vt_folders)
  if(vt_layout STREQUAL "user")
    set(vt_destination "${vt_${vt_folder}_user}")
  else()
    set(vt_destination "${CMAKE_INSTALL_PREFIX}/${vt_${vt_folder}_${vt_layout}}")
  endif()
  file(INSTALL ${vt_${vt_folder}_paths} DESTINATION "${vt_destination}" ${vt_permissions})

  # The module files among what was installed, stripped of their symbol
  # tables (`--strip`, and cpack) as Debian strips shared libraries.
  if(CMAKE_INSTALL_DO_STRIP AND vt_strip)
    foreach(vt_path IN LISTS vt_${vt_folder}_paths)
      get_filename_component(vt_parent "${vt_path}" DIRECTORY)
      foreach(vt_module IN LISTS vt_modules)
        string(FIND "${vt_module}" "${vt_path}/" vt_inside)
        if(vt_module STREQUAL vt_path OR vt_inside EQUAL 0)
          file(RELATIVE_PATH vt_relative "${vt_parent}" "${vt_module}")
          execute_process(COMMAND "${vt_strip}" --strip-unneeded --remove-section=.comment
                                  --remove-section=.note "$ENV{DESTDIR}${vt_destination}/${vt_relative}"
                          COMMAND_ERROR_IS_FATAL ANY)
        endif()
      endforeach()
    endforeach()
  endif()
endforeach()

if(vt_layout STREQUAL "system" AND vt_system_docs)
  file(INSTALL ${vt_system_docs} DESTINATION "${CMAKE_INSTALL_PREFIX}/${vt_system_doc_dir}" ${vt_permissions})
elseif(vt_layout STREQUAL "archive")
  file(INSTALL ${vt_archive_docs} DESTINATION "${CMAKE_INSTALL_PREFIX}" ${vt_permissions})
endif()
