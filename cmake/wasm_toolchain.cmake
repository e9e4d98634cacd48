# Finds a clang that compiles and links for wasm32 with lld's wasm-ld, and
# the flags the WebAssembly build of the engine uses. VT_WASM_CXX is empty
# when none works here.
find_program(VT_WASM_CXX NAMES clang++ clang++-14 clang++-15 clang++-16 DOC "clang for the WebAssembly build")
if(VT_WASM_CXX AND NOT DEFINED CACHE{VT_WASM_CXX_WORKS})
  set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/wasm_probe)
  file(WRITE ${probe_dir}/probe.cpp "extern \"C\" __attribute__((visibility(\"default\"))) int probe() { return 1; }\n")
  execute_process(
    COMMAND ${VT_WASM_CXX} --target=wasm32 -nostdlib -Wl,--no-entry -Wl,--export-dynamic
            ${probe_dir}/probe.cpp -o ${probe_dir}/probe.wasm
    RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(VT_WASM_CXX_WORKS ON CACHE INTERNAL "")
  else()
    set(VT_WASM_CXX_WORKS OFF CACHE INTERNAL "")
  endif()
endif()
if(NOT VT_WASM_CXX_WORKS)
  set(VT_WASM_CXX "")
endif()
