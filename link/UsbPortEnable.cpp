// Restart of the recorder's USB serial adapter: Windows through the device
// installer, Linux through the USB device's `authorized` attribute.
#include "UsbPortEnable.h"

#include <cstdlib>

#include "ComPortBackend.h"
#include "Interaction.h"
#include "TickWait.h"

#ifdef _WIN32
#include <windows.h>
// setupapi.h needs the types of windows.h: it stays second.
#include <setupapi.h>

#include <algorithm>
#include <cstring>
#include <vector>
#else
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>
#endif

namespace {

constexpr uint32_t WaitAfterDisableMs = 2000;
constexpr uint32_t WaitAfterEnableMs = 1100;
constexpr int StateEnable = 1;
constexpr int StateDisable = 2;

void ShortPause() {
#ifdef _WIN32
  Sleep(1);
#else
  usleep(1000);
#endif
}

UsbClock& Clock() {
  static UsbClock clock;
  return clock;
}

uint32_t Ticks() { return Clock().ticks ? Clock().ticks() : ComTickCount(); }

// Waits `ms` on the millisecond counter, letting pending window events run
// over and over (windows repaint, running timers act). The pause between two
// rounds keeps a core free; it is far shorter than the wait.
void PumpingWait(uint32_t ms) {
  WaitElapsedTicks(ms, Ticks, [](uint32_t) {
    UI().ProcessEvents();
    if (Clock().idle) Clock().idle();
    else ShortPause();
  });
}

uint32_t WaitAfter(int state) { return state == StateDisable ? WaitAfterDisableMs : WaitAfterEnableMs; }

}  // namespace

void SetUsbClock(const UsbClock& clock) { Clock() = clock; }

#ifdef _WIN32

namespace {

// The ports device class {4D36E978-E325-11CE-BFC1-08002BE10318}.
const GUID PortsClass = {0x4D36E978, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};
constexpr char AdapterHardwareId[] = "USB\\VID_04D8&PID_000A&REV_0001";
constexpr DWORD HardwareIdBufferSize = 500;
// Removable (0x04) together with surprise-removal-OK (0x80), and nothing else.
constexpr DWORD CapabilitiesLeftAlone = 0x84;

// The installer parameters carry no pointers, so their sizes are the same on
// every target. The device record holds a pointer-sized field: 28 bytes on
// 32-bit Windows, 32 on 64-bit, and the installer wants the native size.
static_assert(sizeof(SP_CLASSINSTALL_HEADER) == 8);
static_assert(sizeof(SP_PROPCHANGE_PARAMS) == 20);
static_assert(sizeof(SP_DEVINFO_DATA) == (sizeof(void*) == 4 ? 28 : 32));

// The device list and device of the current RestartUsbAdapter run.
HDEVINFO currentList = INVALID_HANDLE_VALUE;
SP_DEVINFO_DATA currentDevice{};

bool FirstHardwareIdMatches(HDEVINFO list, SP_DEVINFO_DATA& device, std::vector<BYTE>& buffer) {
  std::fill(buffer.begin(), buffer.end(), 0);
  if (!SetupDiGetDeviceRegistryPropertyA(list, &device, SPDRP_HARDWAREID, nullptr, buffer.data(),
                                         static_cast<DWORD>(buffer.size()), nullptr))
    return false;
  buffer.back() = 0;  // the first string ends at its NUL, or here at the latest
  return std::strcmp(reinterpret_cast<const char*>(buffer.data()), AdapterHardwareId) == 0;
}

// A device whose capabilities cannot be read is left alone.
bool ShouldRestart(HDEVINFO list, SP_DEVINFO_DATA& device) {
  DWORD capabilities = 0;
  if (!SetupDiGetDeviceRegistryPropertyA(list, &device, SPDRP_CAPABILITIES, nullptr,
                                         reinterpret_cast<PBYTE>(&capabilities), sizeof(capabilities), nullptr))
    return false;
  return capabilities != CapabilitiesLeftAlone;
}

// Destroys the device list and forgets the current device however the run ends.
struct DeviceListGuard {
  HDEVINFO list;
  ~DeviceListGuard() {
    currentList = INVALID_HANDLE_VALUE;
    SetupDiDestroyDeviceInfoList(list);
  }
};

}  // namespace

void SetUsbSysfsRoot(const std::string&) {}

void RestartUsbAdapter() {
  HDEVINFO list = SetupDiGetClassDevsA(&PortsClass, nullptr, nullptr, DIGCF_PRESENT);
  if (list == INVALID_HANDLE_VALUE) return;
  DeviceListGuard guard{list};
  std::vector<BYTE> buffer(HardwareIdBufferSize);
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof(device);
  for (DWORD index = 0; SetupDiEnumDeviceInfo(list, index, &device); ++index) {
    if (!FirstHardwareIdMatches(list, device, buffer) || !ShouldRestart(list, device)) continue;
    currentList = list;
    currentDevice = device;
    SetAdapterState(StateDisable);
    SetAdapterState(StateEnable);
  }
}

bool SetAdapterState(int state) {
  if (currentList == INVALID_HANDLE_VALUE || (state != StateDisable && state != StateEnable)) return false;
  SP_PROPCHANGE_PARAMS params{};
  params.ClassInstallHeader.cbSize = sizeof(SP_CLASSINSTALL_HEADER);
  params.ClassInstallHeader.InstallFunction = DIF_PROPERTYCHANGE;
  params.StateChange = static_cast<DWORD>(state);
  params.Scope = DICS_FLAG_GLOBAL;
  params.HwProfile = 0;
  const bool accepted =
      SetupDiSetClassInstallParamsA(currentList, &currentDevice, &params.ClassInstallHeader, sizeof(params)) &&
      SetupDiCallClassInstaller(DIF_PROPERTYCHANGE, currentList, &currentDevice);
  // The wait follows every request, whether or not the installer took it.
  PumpingWait(WaitAfter(state));
  return accepted;
}

#elif defined(__linux__)

namespace fs = std::filesystem;

namespace {

std::string& SysfsRootOverride() {
  static std::string root;
  return root;
}

std::string SysfsRoot() {
  if (!SysfsRootOverride().empty()) return SysfsRootOverride();
  const char* root = std::getenv("KAMEYA7_SYSFS_ROOT");
  return root && *root ? root : "/sys";
}

// The USB device of the current RestartUsbAdapter run.
fs::path currentDevice;

std::string ReadAttribute(const fs::path& file) {
  std::ifstream in(file);
  std::string value;
  in >> value;
  return value;
}

// The kernel writes these in lower-case hex, so the comparison is exact.
bool IsAdapter(const fs::path& device) {
  return ReadAttribute(device / "idVendor") == "04d8" && ReadAttribute(device / "idProduct") == "000a" &&
         ReadAttribute(device / "bcdDevice") == "0001";
}

bool WriteAttribute(const fs::path& file, const char* value) {
  const int fd = open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t length = static_cast<ssize_t>(std::char_traits<char>::length(value));
  const bool written = write(fd, value, static_cast<size_t>(length)) == length;
  return close(fd) == 0 && written;
}

std::vector<fs::path> AdaptersPresent() {
  std::vector<fs::path> adapters;
  std::error_code error;
  const fs::path devices = fs::path(SysfsRoot()) / "bus" / "usb" / "devices";
  for (fs::directory_iterator it(devices, error), end; !error && it != end; it.increment(error)) {
    if (IsAdapter(it->path())) adapters.push_back(it->path());
  }
  std::sort(adapters.begin(), adapters.end());
  return adapters;
}

struct CurrentDeviceGuard {
  ~CurrentDeviceGuard() { currentDevice.clear(); }
};

}  // namespace

void SetUsbSysfsRoot(const std::string& root) { SysfsRootOverride() = root; }

// Deauthorising a USB device unbinds its drivers, as a disable does; only an
// adapter that really was disabled is enabled again.
void RestartUsbAdapter() {
  CurrentDeviceGuard guard;
  for (const fs::path& adapter : AdaptersPresent()) {
    currentDevice = adapter;
    if (SetAdapterState(StateDisable)) SetAdapterState(StateEnable);
  }
}

// Without the right to write `authorized` the device's state cannot change,
// so there is nothing to wait for: no wait, and nothing is reported.
bool SetAdapterState(int state) {
  if (currentDevice.empty() || (state != StateDisable && state != StateEnable)) return false;
  if (!WriteAttribute(currentDevice / "authorized", state == StateDisable ? "0" : "1")) return false;
  PumpingWait(WaitAfter(state));
  return true;
}

#else

// No device restart on this system; the port search does not depend on it.
void SetUsbSysfsRoot(const std::string&) {}
void RestartUsbAdapter() {}
bool SetAdapterState(int) { return false; }

#endif
