// The port's saved parameters, the parts of opening, reopening and waiting
// that do not depend on the operating system, and the device they drive.
#include "COM_PORT.h"

#include <algorithm>
#include <array>

#include "ComPortBackend.h"
#include "PortNames.h"
#include "TickWait.h"

uint8_t ComPortNumber = 0;
int32_t ComBaudRate = 0;
bool ComDtrOn = false;
bool ComRtsOn = false;

namespace {

constexpr std::array<int32_t, 15> SupportedBaudRates = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                                        19200, 38400, 56000, 57600, 115200, 128000, 256000};

bool IsSupportedBaudRate(int32_t baud) {
  return std::find(SupportedBaudRates.begin(), SupportedBaudRates.end(), baud) != SupportedBaudRates.end();
}

constexpr uint32_t SettleDelayMs = 100;

}  // namespace

namespace {
ComDelayFunction delayFunction = nullptr;
ComDevice* installedDevice = nullptr;  // nullptr: the system's serial port

ComDevice& Device() { return installedDevice ? *installedDevice : ComSystemDevice(); }
}  // namespace

void ComUseDevice(ComDevice* device) {
  ComClose();
  installedDevice = device;
}

bool ComIsOpen() { return Device().IsOpen(); }

void ComClose() {
  if (ComIsOpen()) Device().Close();
}

void ComPurge() {
  if (ComIsOpen()) Device().Purge();
}

void ComSetDtr() {
  if (ComIsOpen()) Device().SetDtr(true);
}
void ComClearDtr() {
  if (ComIsOpen()) Device().SetDtr(false);
}
void ComSetRts() {
  if (ComIsOpen()) Device().SetRts(true);
}
void ComClearRts() {
  if (ComIsOpen()) Device().SetRts(false);
}

bool ComRead(void* buffer, int32_t count) {
  if (count == 0) return true;
  if (!ComIsOpen() || count < 0) return false;
  return Device().Read(buffer, count);
}

bool ComWrite(const void* buffer, int32_t count) {
  if (count == 0) return true;
  if (!ComIsOpen() || count < 0) return false;
  return Device().Write(buffer, count);
}

void SetComDelayFunction(ComDelayFunction delay) { delayFunction = delay; }

void ComDelay(uint32_t ms) {
  if (delayFunction) {
    delayFunction(ms);
    return;
  }
  // Sleeps rather than spins: the thread runs no window events meanwhile,
  // which is what the callers rely on, and the processor stays free.
  WaitElapsedTicks(ms, ComTickCount, [](uint32_t leftMs) { ComSleep(leftMs); });
}

namespace {

std::string openedPath;  // what ComOpenDevice opened; "" after ComOpen

ComOpenResult OpenPath(const std::string& path, int32_t baud, bool dtrOn, bool rtsOn) {
  if (!IsSupportedBaudRate(baud)) return {};
  ComBaudRate = baud;
  if (const ComOpenResult opened = Device().Open(path, baud); !opened) return opened;
  ComPurge();
  ComDelay(SettleDelayMs);
  if (dtrOn) ComSetDtr();
  else ComClearDtr();
  if (rtsOn) ComSetRts();
  else ComClearRts();
  ComDtrOn = dtrOn;
  ComRtsOn = rtsOn;
  ComDelay(SettleDelayMs);
  return {ComOpenStatus::Opened, 0};
}

}  // namespace

ComOpenResult ComOpen(uint8_t port, int32_t baud, bool dtrOn, bool rtsOn) {
  if (ComIsOpen()) return {};
  ComPortNumber = port;
  openedPath.clear();
  return OpenPath(PortDevicePath(port), baud, dtrOn, rtsOn);
}

ComOpenResult ComOpenDevice(const std::string& path, int32_t baud, bool dtrOn, bool rtsOn) {
  if (ComIsOpen()) return {};
  ComPortNumber = 0;
  openedPath = path;
  return OpenPath(path, baud, dtrOn, rtsOn);
}

bool ComReopen() {
  if (!ComIsOpen()) return false;
  ComClose();
  ComDelay(SettleDelayMs);
  const bool reopened = openedPath.empty()
                            ? static_cast<bool>(ComOpen(ComPortNumber, ComBaudRate, ComDtrOn, ComRtsOn))
                            : static_cast<bool>(ComOpenDevice(openedPath, ComBaudRate, ComDtrOn, ComRtsOn));
  if (!reopened) return false;
  ComDelay(SettleDelayMs);
  return true;
}
