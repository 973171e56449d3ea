# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, so std::thread and std::mutex are there):
#   cmake -S . -B build-win -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DKAMEYA7_CORE_ONLY=ON
# The programs are linked statically: they run without the compiler's DLLs,
# on Windows and under Wine alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KAMEYA7_MINGW_TRIPLET x86_64-w64-mingw32 CACHE STRING "mingw-w64 target triplet")
set(KAMEYA7_MINGW_THREADS posix CACHE STRING "mingw-w64 thread model suffix (posix or win32)")

set(CMAKE_C_COMPILER ${KAMEYA7_MINGW_TRIPLET}-gcc-${KAMEYA7_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${KAMEYA7_MINGW_TRIPLET}-g++-${KAMEYA7_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${KAMEYA7_MINGW_TRIPLET}-windres)

# Libraries and headers come from the target's tree, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KAMEYA7_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
