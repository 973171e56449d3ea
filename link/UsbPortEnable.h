#pragma once
// Restart of the recorder's USB serial adapter before the port search: every
// adapter present is disabled, and after 2000 ms enabled again, followed by
// 1100 ms more. The waits pump UI().ProcessEvents() so the windows stay alive.
// Windows goes through the device installer; Linux through the USB device's
// `authorized` attribute in sysfs.
#include <cstdint>
#include <functional>
#include <string>

void RestartUsbAdapter();
// state 2 = disable, 1 = enable, for the device of the current restart run;
// true when the system accepted the change. Waits its fixed time either way.
bool SetAdapterState(int state);

// Linux: the sysfs root ("/sys" by default, or KAMEYA7_SYSFS_ROOT when set).
// A non-empty value set here wins over both.
void SetUsbSysfsRoot(const std::string& root);

// The millisecond clock of the waits, replaceable by tests. `ticks` reads a
// 32-bit millisecond counter that may wrap; `idle` runs between two reads
// after the pending events were processed (it may sleep briefly).
struct UsbClock {
  std::function<uint32_t()> ticks;
  std::function<void()> idle;
};
// Installs `clock`; an empty clock (both members empty) puts the system one back.
void SetUsbClock(const UsbClock& clock);
