# Cross-build for 64-bit ARM Linux with Debian's GNU toolchain:
#   cmake -S . -B build/aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64-linux-gnu.cmake
# Test executables run under qemu-user, which finds the target's loader and
# libraries under the cross toolchain's root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(VT_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${VT_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VT_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${VT_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VT_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(VT_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VT_QEMU_AARCH64};-L;${CMAKE_FIND_ROOT_PATH}")
endif()
