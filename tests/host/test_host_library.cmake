# The host side every behaviour test and the benchmarks use to meet the built
# modules: loader, stream, parameter-change lists, component handler, context,
# process records, and the state record code for the records the tests
# expect (table_record.h). Included by the top-level CMakeLists.txt, for the tests
# and the benchmarks alike.
if(WIN32)
  set(VT_TEST_HOST_PLATFORM_SOURCES module_loader_windows.cpp)
else()
  set(VT_TEST_HOST_PLATFORM_SOURCES module_loader_posix.cpp elf_tables.cpp)
endif()

list(TRANSFORM VT_TEST_HOST_PLATFORM_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_library(vt_test_host STATIC
  ${CMAKE_CURRENT_LIST_DIR}/module_loader.cpp
  ${VT_TEST_HOST_PLATFORM_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/memory_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_changes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_block.cpp
  ${PROJECT_SOURCE_DIR}/format_common/state_record.cpp
)
target_include_directories(vt_test_host PUBLIC
  ${CMAKE_CURRENT_LIST_DIR}
  ${PROJECT_SOURCE_DIR}/formats/vst3/binding
)
# Where bundlePath() finds the bundles unless VT_BUNDLE_ROOT is set at run time.
# Windows executables cross-built here run under Wine, which sees the host's
# root folder as drive Z:.
set(VT_TEST_BUNDLE_ROOT "${CMAKE_BINARY_DIR}")
if(WIN32 AND CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
  set(VT_TEST_BUNDLE_ROOT "Z:${CMAKE_BINARY_DIR}")
endif()
target_compile_definitions(vt_test_host PUBLIC VT_BUNDLE_ROOT="${VT_TEST_BUNDLE_ROOT}")
target_link_libraries(vt_test_host PUBLIC ${CMAKE_DL_LIBS} vt_metadata)
# Built beside its sources' build folder, not among the bundles at the top.
set_target_properties(vt_test_host PROPERTIES ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/host")
# The parameter table and the identity the modules are built from, for the
# expected ids, ranges, defaults and names.
target_include_directories(vt_test_host PUBLIC ${VT_FORMAT_COMMON_DIR} ${VT_DELAY_COMMON_DIR} ${PROJECT_SOURCE_DIR}/dsp)

