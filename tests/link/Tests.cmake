# The link tests (read by the Linux and the Windows builds). The port naming
# and the adapter restart of Linux work on sysfs trees: Linux only.
set(K7_LINK_TESTS ComDeviceTest.cpp ComPortTest.cpp PortAccessTest.cpp)
set(K7_LINK_LINUX_TESTS PortNamesTest.cpp UsbPortEnableTest.cpp)
