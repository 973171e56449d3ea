# A cross build of the core has no Qt for Windows to link against, but the
# Qt layers (charts, the record, controls, ui, app, cli with its print library) can still be
# compiled for Windows against the host's Qt headers: that catches code only
# Linux can build and Windows macros that clash with our names. The objects are never linked.
# Part of every mingw-w64 build with KAMEYA7_CORE_ONLY; it needs the host's
# Qt development headers (Debian: qt6-base-dev).
# Qt's Windows declarations (QtGui/qwindowdefs_win.h) come from a folder of
# their own where the host's headers have none (Qt 6.8 on Debian 13;
# scripts/qt-windows-headers finds or fetches them).
set(KAMEYA7_HOST_QT_HEADERS "/usr/include/x86_64-linux-gnu/qt6" CACHE PATH "Host Qt 6 headers for the Windows compile check")
set(KAMEYA7_QT_WINDOWS_HEADERS "" CACHE PATH "A folder with QtGui/qwindowdefs_win.h of the host's Qt version")
if(NOT CMAKE_CROSSCOMPILING OR NOT KAMEYA7_CORE_ONLY)
  return()
endif()
if(NOT EXISTS "${KAMEYA7_HOST_QT_HEADERS}/QtWidgets/QWidget")
  message(FATAL_ERROR "No Qt 6 headers in ${KAMEYA7_HOST_QT_HEADERS} for the Windows compile check of the Qt layers: "
                      "install qt6-base-dev or set KAMEYA7_HOST_QT_HEADERS")
endif()
set(kameya7_qt_windows_headers)
if(NOT EXISTS "${KAMEYA7_HOST_QT_HEADERS}/QtGui/qwindowdefs_win.h")
  if(NOT EXISTS "${KAMEYA7_QT_WINDOWS_HEADERS}/QtGui/qwindowdefs_win.h")
    message(FATAL_ERROR "The host's Qt headers have no QtGui/qwindowdefs_win.h for the Windows compile check: "
                        "set KAMEYA7_QT_WINDOWS_HEADERS to the folder scripts/qt-windows-headers prints")
  endif()
  set(kameya7_qt_windows_headers ${KAMEYA7_QT_WINDOWS_HEADERS})
endif()

set(kameya7_qt_check_sources ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/cli/main.cpp
  ${CMAKE_SOURCE_DIR}/translations/Translations.cpp)
foreach(folder charts record controls ui cli)
  string(TOUPPER ${folder} name)
  include(${CMAKE_SOURCE_DIR}/${folder}/Sources.cmake)
  list(TRANSFORM K7_${name}_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/${folder}/)
  list(APPEND kameya7_qt_check_sources ${K7_${name}_SOURCES})
endforeach()
include(${CMAKE_SOURCE_DIR}/cli/print/Sources.cmake)
list(TRANSFORM K7_CLI_PRINT_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/cli/print/)
list(APPEND kameya7_qt_check_sources ${K7_CLI_PRINT_SOURCES})

add_library(k7_qt_windows_compile_check OBJECT ${kameya7_qt_check_sources})
target_include_directories(k7_qt_windows_compile_check PRIVATE
  ${CMAKE_SOURCE_DIR}/charts ${CMAKE_SOURCE_DIR}/record ${CMAKE_SOURCE_DIR}/controls ${CMAKE_SOURCE_DIR}/ui ${CMAKE_SOURCE_DIR}/cli ${CMAKE_SOURCE_DIR}/cli/print
  ${CMAKE_SOURCE_DIR}/translations)
target_compile_definitions(k7_qt_windows_compile_check PRIVATE K7_BUILD_TRANSLATIONS_DIR="translations")
target_include_directories(k7_qt_windows_compile_check SYSTEM PRIVATE
  ${KAMEYA7_HOST_QT_HEADERS} ${KAMEYA7_HOST_QT_HEADERS}/QtCore ${KAMEYA7_HOST_QT_HEADERS}/QtGui
  ${KAMEYA7_HOST_QT_HEADERS}/QtWidgets ${KAMEYA7_HOST_QT_HEADERS}/QtPrintSupport ${kameya7_qt_windows_headers})
target_link_libraries(k7_qt_windows_compile_check PRIVATE k7_settings k7_protocol k7_link k7_base)
target_compile_options(k7_qt_windows_compile_check PRIVATE -O0 -g0)
kameya7_warnings(k7_qt_windows_compile_check)
