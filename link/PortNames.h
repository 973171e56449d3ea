#pragma once
// Maps the port number n of "COMn" to the device path the back end opens.
#include <string>
#include <vector>

// The device path of COMn, or "" when there is no such port.
// Windows: "\\.\COMn". Linux: entry n (1-based) of the ':'-separated list in
// KAMEYA7_PORTS when that variable is set (an empty entry is a missing port);
// otherwise the serial ports present under <sysfs>/class/tty (<sysfs> is
// "/sys", or KAMEYA7_SYSFS_ROOT when set) in a stable order:
// USB ACM adapters, then USB serial adapters, then on-board UARTs that have
// hardware behind them.
std::string PortDevicePath(int n);

#ifndef _WIN32
// The Linux listing behind PortDevicePath when KAMEYA7_PORTS is not set:
// device paths ("/dev/<name>") of the serial ports found in `ttyClassDir`
// (normally "/sys/class/tty"), in COM order.
std::vector<std::string> ListSerialPorts(const std::string& ttyClassDir);
#endif
