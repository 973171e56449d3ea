# Windows builds. The computations use long double as the 80-bit extended
# type: MinGW-w64's is, MSVC's is a plain double, so an MSVC build computes
# the live values and conversions with less precision than the recorder's
# tool should. It builds all the same; the warning says which kit to use.
include(CheckTypeSize)
check_type_size("long double" KAMEYA7_LONG_DOUBLE_SIZE LANGUAGE CXX)
if(KAMEYA7_LONG_DOUBLE_SIZE LESS 10)
  message(WARNING "long double has ${KAMEYA7_LONG_DOUBLE_SIZE} bytes with this compiler: "
                  "computations run in double precision instead of 80-bit extended. "
                  "Use a MinGW-w64 kit for the full precision.")
endif()

# The programs' icons, version and manifest go in through the resource
# compiler (windres with mingw-w64).
enable_language(RC)
include(${CMAKE_CURRENT_LIST_DIR}/WindowsResources.cmake)
