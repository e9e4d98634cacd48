# Native build with clang and its own C++ library, libc++ (the library of
# macOS), instead of GCC's libstdc++:
#   cmake -S . -B build/clang -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-clang-libcxx.cmake
# GoogleTest is then compiled from its sources with the same library, since
# a prebuilt one is for libstdc++, and the benchmarks are left out for the
# same reason (they are measured with the default toolchain).
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-stdlib=libc++")
endforeach()
