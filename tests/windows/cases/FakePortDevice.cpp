/*
 * Registers a made-up ports-class device through SetupAPI and takes it out again. The constructor
 * builds the device in a temporary list and closes that list, so only the instance ID is kept. The
 * destructor and the presence check find the device anew by that ID through one shared lookup.
 */
#include "FakePortDevice.h"

#include <setupapi.h>

#include <cstring>

namespace {

const GUID kPortsClass = {0x4D36E978, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

// The strings one after the other, each ended by a NUL, and a NUL after all.
std::vector<BYTE> MultiString(const std::vector<std::string>& strings) {
  std::vector<BYTE> bytes;
  for (const std::string& s : strings) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
  }
  // {"A", "BC"} becomes the six bytes A, NUL, B, C, NUL, NUL; an empty list becomes a single NUL.
  bytes.push_back(0);
  return bytes;
}

std::string NextInstanceId() {
  static int counter = 0;
  // The process ID keeps concurrent runs apart, the counter the devices of one run.
  return "ROOT\\PORTS\\K7FAKE" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
}

// Runs `f(list, device)` on the present ports-class device with this
// instance ID; false when there is none.
template <class F>
bool WithDevice(const std::string& instanceId, F f) {
  HDEVINFO list = SetupDiGetClassDevsA(&kPortsClass, nullptr, nullptr, DIGCF_PRESENT);
  if (list == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof(device);
  for (DWORD index = 0; !found && SetupDiEnumDeviceInfo(list, index, &device); ++index) {
    char id[256] = {};
    if (!SetupDiGetDeviceInstanceIdA(list, &device, id, sizeof(id), nullptr)) continue;
    // Instance IDs are not case-sensitive, so the spelling enumerated may differ from the one
    // asked for.
    if (_stricmp(id, instanceId.c_str()) != 0) continue;
    found = true;
    f(list, device);
  }
  // Only after `f` has run, which still needs the list's handle.
  SetupDiDestroyDeviceInfoList(list);
  return found;
}

}  // namespace

FakePortDevice::FakePortDevice(const std::vector<std::string>& hardwareIds, DWORD capabilities)
    : instanceId_(NextInstanceId()) {
  HDEVINFO list = SetupDiCreateDeviceInfoList(&kPortsClass, nullptr);
  if (list == INVALID_HANDLE_VALUE) return;
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof(device);
  const std::vector<BYTE> ids = MultiString(hardwareIds);
  // The first failing call skips the rest, so registration comes last and happens only with both
  // properties set.
  registered_ =
      SetupDiCreateDeviceInfoA(list, instanceId_.c_str(), &kPortsClass, "kameya7 test port", nullptr, 0, &device) &&
      SetupDiSetDeviceRegistryPropertyA(list, &device, SPDRP_HARDWAREID, ids.data(), static_cast<DWORD>(ids.size())) &&
      SetupDiSetDeviceRegistryPropertyA(list, &device, SPDRP_CAPABILITIES, reinterpret_cast<const BYTE*>(&capabilities),
                                        sizeof(capabilities)) &&
      SetupDiRegisterDeviceInfo(list, &device, 0, nullptr, nullptr, nullptr);
  SetupDiDestroyDeviceInfoList(list);
}

FakePortDevice::~FakePortDevice() {
  WithDevice(instanceId_, [](HDEVINFO list, SP_DEVINFO_DATA& device) { SetupDiRemoveDevice(list, &device); });
}

bool PortDevicePresent(const std::string& instanceId) {
  return WithDevice(instanceId, [](HDEVINFO, SP_DEVINFO_DATA&) {});
}
