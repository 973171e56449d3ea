# kameya7-wine-peer: the devices of the Windows tests (simulators, silent and
# scripted pseudo-terminals, bare pseudo-terminals) on the Linux side. It
# hosts the Linux tests' own device fixtures.
set(K7_TESTS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/..)
add_executable(kameya7-wine-peer
  peer/WinePeer.cpp
  peer/PeerSession.cpp
  peer/PortLinks.cpp
  peer/ModemLog.cpp
  wire/PeerWire.cpp
  wire/PeerSocket.cpp
  wire/SimulatorWire.cpp
  ${K7_TESTS_DIR}/link/LinkTestSupport.cpp
  ${K7_TESTS_DIR}/link/TerminalRate.cpp
  ${K7_TESTS_DIR}/protocol/ScriptedDevice.cpp)
target_include_directories(kameya7-wine-peer PRIVATE
  peer wire ${K7_TESTS_DIR}/link ${K7_TESTS_DIR}/protocol)
target_link_libraries(kameya7-wine-peer PRIVATE k7_sim k7_testsupport)
kameya7_warnings(kameya7-wine-peer)

# The serial shim: modem lines, exclusive use and no controlling terminal
# for Wine's pseudo-terminals.
add_library(kameya7-wine-shim SHARED shim/WineSerialShim.c)
set_target_properties(kameya7-wine-shim PROPERTIES PREFIX "" C_VISIBILITY_PRESET default)
target_link_libraries(kameya7-wine-shim PRIVATE ${CMAKE_DL_LIBS})
kameya7_warnings(kameya7-wine-shim)
# The Windows side's own folders (remote/, cases/) are checked by its build.
kameya7_all_listed(PATTERNS peer/*.cpp wire/*.cpp shim/*.c TARGETS kameya7-wine-peer kameya7-wine-shim)
