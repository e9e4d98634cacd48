# The CLAP host side of the tests and the benchmarks: module loading (through
# the VST3 test host's platform loader), the host object, event lists, streams
# and a plug-in driver. Included by the top-level CMakeLists.txt.
add_library(vt_clap_test_host STATIC
  ${CMAKE_CURRENT_LIST_DIR}/clap_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clap_test_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clap_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clap_streams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clap_plugin_driver.cpp)
target_include_directories(vt_clap_test_host PUBLIC
  ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/formats/clap/binding)
target_link_libraries(vt_clap_test_host PUBLIC vt_test_host)
# Built beside its sources' build folder, not among the bundles at the top.
set_target_properties(vt_clap_test_host PROPERTIES ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/clap/host")
