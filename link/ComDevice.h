#pragma once
// The device behind COM_PORT. By default it is the system's serial port
// (termios or Win32); ComUseDevice puts another in its place at run time,
// so a program can drive the shared port logic (opening by number or path,
// reopening, the settle delays, the saved parameters) from any byte source.
#include <cstdint>
#include <string>

#include "COM_PORT.h"

class ComDevice {
 public:
  virtual ~ComDevice() = default;
  // Opens the device at `path` ("" for a port that does not exist) for
  // exclusive use with the line format and the read time-outs for `baud`
  // (always a supported rate). On any failure the device is closed again and
  // the reason returned.
  virtual ComOpenResult Open(const std::string& path, int32_t baud) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // Throws away what waits in either direction.
  virtual void Purge() = 0;
  virtual void SetDtr(bool on) = 0;
  virtual void SetRts(bool on) = 0;
  // Called only while open, with count > 0. Read follows COM_PORT's time-out
  // rule and is true when all `count` bytes arrived; Write returns once all
  // was sent and is true when every byte went.
  virtual bool Read(void* buffer, int32_t count) = 0;
  virtual bool Write(const void* buffer, int32_t count) = 0;
};

// Closes the port that is open and puts `device` behind COM_PORT; nullptr
// puts the system's serial port back. The device must outlive its use.
void ComUseDevice(ComDevice* device);
