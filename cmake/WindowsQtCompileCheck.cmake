# A cross build of the core has no Qt for Windows to link against, but the
# Qt layers (controls, ui, app, cli) can still be compiled for Windows
# against the host's Qt headers: that catches code only Linux can build and
# Windows macros that clash with our names. The objects are never linked.
# Used by a mingw-w64 build with KAMEYA7_CORE_ONLY when Qt's development
# headers are installed (Debian: qt6-base-dev, qt6-charts-dev).
set(KAMEYA7_HOST_QT_HEADERS "/usr/include/x86_64-linux-gnu/qt6" CACHE PATH "Host Qt 6 headers for the Windows compile check")
if(NOT CMAKE_CROSSCOMPILING OR NOT KAMEYA7_CORE_ONLY OR NOT EXISTS "${KAMEYA7_HOST_QT_HEADERS}/QtWidgets/QWidget")
  return()
endif()

set(kameya7_qt_check_sources)
foreach(folder controls ui app cli)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND kameya7_qt_check_sources ${sources})
endforeach()
if(NOT kameya7_qt_check_sources)
  return()
endif()

add_library(k7_qt_windows_compile_check OBJECT ${kameya7_qt_check_sources})
target_include_directories(k7_qt_windows_compile_check PRIVATE
  ${CMAKE_SOURCE_DIR}/controls ${CMAKE_SOURCE_DIR}/ui ${CMAKE_SOURCE_DIR}/cli)
target_include_directories(k7_qt_windows_compile_check SYSTEM PRIVATE
  ${KAMEYA7_HOST_QT_HEADERS} ${KAMEYA7_HOST_QT_HEADERS}/QtCore ${KAMEYA7_HOST_QT_HEADERS}/QtGui
  ${KAMEYA7_HOST_QT_HEADERS}/QtWidgets ${KAMEYA7_HOST_QT_HEADERS}/QtCharts)
target_link_libraries(k7_qt_windows_compile_check PRIVATE k7_settings k7_protocol k7_link k7_float24 k7_base)
target_compile_options(k7_qt_windows_compile_check PRIVATE -O0 -g0)
kameya7_warnings(k7_qt_windows_compile_check)
