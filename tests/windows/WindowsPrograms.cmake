# The Windows test programs. The core layers' own test sources, grouped as
# the Linux build groups them; the devices they talk to (simulators, silent,
# scripted and bare pseudo-terminals) are reached through the peer on the
# Linux side (remote/), and the Windows-only cases come from cases/. All
# programs land in <build>/windows-tests, where scripts/test-windows runs
# them under Wine.
set(K7_TESTS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/..)

add_library(k7_wine_remote STATIC
  remote/PeerClient.cpp
  remote/RemoteLinkTestSupport.cpp
  remote/RemoteScriptedDevice.cpp
  remote/RemoteSilentPty.cpp
  remote/RemoteSimulator.cpp
  remote/TestEnvironmentWine.cpp
  remote/WineHost.cpp
  remote/WineModemLines.cpp
  remote/WinePorts.cpp
  wire/PeerSocket.cpp
  wire/PeerWire.cpp
  wire/SimulatorWire.cpp
  ${K7_TESTS_DIR}/protocol/ScriptedDevice.cpp)
# The simulator's header here stands in for the one in sim/, which follows
# for the other simulator types.
target_include_directories(k7_wine_remote BEFORE PUBLIC remote/include)
target_include_directories(k7_wine_remote PUBLIC
  remote wire
  ${K7_TESTS_DIR}/link ${K7_TESTS_DIR}/protocol ${K7_TESTS_DIR}/settings
  ${CMAKE_SOURCE_DIR}/sim)
target_link_libraries(k7_wine_remote PUBLIC k7_testsupport GTest::gtest ws2_32)
kameya7_warnings(k7_wine_remote)

function(k7_windows_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE
    k7_wine_remote k7_settings k7_protocol k7_link k7_base GTest::gtest_main setupapi)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/windows-tests)
  kameya7_warnings(${name})
endfunction()

# The test lists of the Linux build, each file from its own folder.
function(k7_windows_tests_of folder name)
  list(TRANSFORM ARGN PREPEND ${K7_TESTS_DIR}/${folder}/)
  k7_windows_test(${name} ${ARGN})
endfunction()

include(${K7_TESTS_DIR}/base/Tests.cmake)
include(${K7_TESTS_DIR}/link/Tests.cmake)
include(${K7_TESTS_DIR}/protocol/Tests.cmake)
include(${K7_TESTS_DIR}/settings/Tests.cmake)
k7_windows_tests_of(base test_base ${K7_BASE_TESTS})
k7_windows_tests_of(link test_link ${K7_LINK_TESTS})
k7_windows_tests_of(protocol test_protocol ${K7_PROTOCOL_TESTS} ${K7_PROTOCOL_SLOW_TESTS})
# One program per settings test file, as on Linux.
foreach(source IN LISTS K7_SETTINGS_TESTS)
  get_filename_component(name ${source} NAME_WE)
  k7_windows_tests_of(settings ${name} ${source})
endforeach()

# The Windows-only cases; the adapter restart's waits take a program of
# their own, so that it runs beside the others.
set(K7_ADAPTER_CASES cases/UsbAdapterRestartTest.cpp cases/FakePortDevice.cpp)
set(K7_WINE_CASES cases/SerialLineTest.cpp cases/StartupPathTest.cpp)
kameya7_all_listed(PATTERNS remote/*.cpp wire/*.cpp cases/*.cpp TARGETS k7_wine_remote
  LISTED ${K7_ADAPTER_CASES} ${K7_WINE_CASES})
k7_windows_test(test_wine ${K7_WINE_CASES})
k7_windows_test(test_wine_adapter ${K7_ADAPTER_CASES})

# Not a test: the clicks and keys scripts/test-windows plays into the window
# program built against the Qt kit.
add_executable(kameya7-wine-input input/WineInput.cpp)
target_link_options(kameya7-wine-input PRIVATE -municode)
set_target_properties(kameya7-wine-input PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/windows-tools)
kameya7_warnings(kameya7-wine-input)
kameya7_all_listed(PATTERNS input/*.cpp TARGETS kameya7-wine-input)
