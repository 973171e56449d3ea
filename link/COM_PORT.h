#pragma once
// One serial port at a time, opened by its number with the recorder's fixed
// line format (8 data bits, no parity, 2 stop bits, no flow control).
// Reads wait a bounded time: a read of n bytes returns when all n arrived,
// when more than 200 ms of silence follow a received byte, or when
// 200 + n * (40000 / baud + 1) ms have passed in total.
// Writes return only when the driver has sent everything.
#include <cstdint>
#include <string>

// How a ComOpen ended. The failures a caller can tell apart: no such device,
// a device another program holds, a path that is no serial device (not a
// terminal), and one the user may not open. `systemError` is the system's
// error number behind the failure (errno, or GetLastError() on Windows), 0
// when there is none (an unsupported rate, a port already open here).
enum class ComOpenStatus { Opened, Missing, Busy, NotATty, NoPermission, Failed };
struct ComOpenResult {
  ComOpenStatus status = ComOpenStatus::Failed;
  int systemError = 0;
  explicit operator bool() const { return status == ComOpenStatus::Opened; }
};
// The system's text for `systemError` ("Permission denied"), in the user's
// language for the common cases; "" for 0.
std::string ComSystemErrorText(int systemError);

extern uint8_t ComPortNumber;    // port number given to the last ComOpen (0 after ComOpenDevice)
extern int32_t ComBaudRate;      // baud of the last ComOpen that named a supported rate
extern bool ComDtrOn, ComRtsOn;  // lines given to the last successful ComOpen

bool ComIsOpen();
// Waits `ms` milliseconds on the system's millisecond counter, sleeping: no
// window event runs meanwhile.
void ComDelay(uint32_t ms);
// Replaces the wait behind ComDelay; window tests shorten the long pauses
// with it. nullptr puts the sleeping wait back.
using ComDelayFunction = void (*)(uint32_t ms);
void SetComDelayFunction(ComDelayFunction delay);
// Whether a read waits for its bytes in one wake-up where the system can
// (the default), or wakes for each byte as it comes; both keep the
// time-out rule. The Win32 port always reads in one call.
void ComSetReadWakesOnce(bool on);
void ComPurge();
void ComClose();
// Gives up the system's port at once, as the program ends however it ends:
// its exclusive use (which on a pseudo-terminal would outlive the process)
// and its descriptor. Safe in a signal handler; nothing else is touched.
void ComReleaseAtExit();
// Opens COMn for exclusive use; closing gives that up again.
ComOpenResult ComOpen(uint8_t port, int32_t baud, bool dtrOn, bool rtsOn);
// Opens the device at `path` (one named by the user) as ComOpen opens COMn.
// ComPortNumber becomes 0; ComReopen opens the same path again.
ComOpenResult ComOpenDevice(const std::string& path, int32_t baud, bool dtrOn, bool rtsOn);
bool ComReopen();
void ComSetDtr();
void ComClearDtr();
void ComSetRts();
void ComClearRts();
bool ComRead(void* buffer, int32_t count);
bool ComWrite(const void* buffer, int32_t count);
