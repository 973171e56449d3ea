# The settings layer proper: the image, the address map, the live
# computation, transfers and files. Included from the top level after
# protocol/, which it uses.
set(K7_SETTINGS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/settings)
file(GLOB K7_SETTINGS_SOURCES CONFIGURE_DEPENDS ${K7_SETTINGS_DIR}/*.cpp)
list(REMOVE_ITEM K7_SETTINGS_SOURCES ${K7_SETTINGS_DIR}/Float24.cpp)
if(K7_SETTINGS_SOURCES AND TARGET k7_protocol)
  add_library(k7_settings STATIC ${K7_SETTINGS_SOURCES})
  target_include_directories(k7_settings PUBLIC ${K7_SETTINGS_DIR})
  target_link_libraries(k7_settings PUBLIC k7_float24 k7_protocol k7_base)
  kameya7_warnings(k7_settings)
endif()
