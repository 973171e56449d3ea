# GoogleTest for the Windows build. An installed GoogleTest that CMake can
# find (vcpkg, a package manager, GTest_DIR) is used as it is; otherwise it
# is compiled from source: Debian's googletest package in a mingw-w64 cross
# build, or any GoogleTest source tree named by KAMEYA7_GTEST_SOURCE_DIR.
# Without either, the configure step fails: configure with
# -DKAMEYA7_BUILD_TESTS=OFF to build the program alone.
find_package(GTest QUIET)
if(GTest_FOUND)
  return()
endif()

set(KAMEYA7_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources for the Windows build")
if(NOT EXISTS "${KAMEYA7_GTEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest not found: set GTest_DIR or KAMEYA7_GTEST_SOURCE_DIR, "
                      "or configure with -DKAMEYA7_BUILD_TESTS=OFF")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)  # MSVC: the same runtime as ours
set(kameya7_gtest_system)
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.25)
  set(kameya7_gtest_system SYSTEM)  # its headers are not ours: no warnings from them
endif()
add_subdirectory("${KAMEYA7_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL ${kameya7_gtest_system})
foreach(library gtest gtest_main gmock gmock_main)
  if(TARGET ${library} AND NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()
