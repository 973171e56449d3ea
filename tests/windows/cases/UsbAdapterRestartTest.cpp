// The restart of the USB serial adapter through the device installer, under
// Wine, on fake ports-class devices. Wine enumerates the devices and reads
// their hardware IDs and capabilities, but cannot disable or enable one: the
// restart of a matching device is refused, and the waits happen all the
// same. So which devices were restarted shows in how long the restart takes.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "FakePortDevice.h"
#include "QpcTimer.h"
#include "ScriptedInteraction.h"
#include "UsbPortEnable.h"

namespace {

const std::string kAdapter = "USB\\VID_04D8&PID_000A&REV_0001";
const std::string kAdapterLowerCase = "usb\\vid_04d8&pid_000a&rev_0001";
constexpr DWORD kRemovable = 0x04;
constexpr DWORD kRemovableSurpriseRemovalOk = 0x84;  // left alone
constexpr double kDisableWaitMs = 2000, kEnableWaitMs = 1100;

struct DeviceSpec {
  std::vector<std::string> hardwareIds;
  DWORD capabilities;
};

struct RestartCase {
  const char* what;
  std::vector<DeviceSpec> devices;
  int restarts;  // devices disabled and enabled again
};

class UsbAdapterRestartTest : public ::testing::TestWithParam<RestartCase> {};

TEST_P(UsbAdapterRestartTest, RestartsEachMatchingDeviceWithBothWaits) {
  const RestartCase& c = GetParam();
  std::vector<std::unique_ptr<FakePortDevice>> devices;
  for (const DeviceSpec& fakeDevice : c.devices) {
    devices.push_back(std::make_unique<FakePortDevice>(fakeDevice.hardwareIds, fakeDevice.capabilities));
    ASSERT_TRUE(devices.back()->registered());
  }
  ScriptedInteraction ui;
  const QpcTimer restart;
  RestartUsbAdapter();
  const double elapsed = restart.ElapsedMs();

  // Each restart waits 2000 ms after the disable and 1100 ms after the
  // enable on the millisecond counter; no restart, no wait.
  const double waits = c.restarts * (kDisableWaitMs + kEnableWaitMs);
  EXPECT_GE(elapsed, waits - 2 * c.restarts * kTickStepMs);
  EXPECT_LT(elapsed, waits + kDisableWaitMs - kTickStepMs);  // not one wait more
  if (c.restarts > 0) {
    EXPECT_GT(ui.processEventsCalls, 0);  // the waits let window events run
  }
  for (const auto& device : devices) EXPECT_TRUE(PortDevicePresent(device->instanceId()));
}

INSTANTIATE_TEST_SUITE_P(
    FakeDevices, UsbAdapterRestartTest,
    ::testing::Values(RestartCase{"none", {}, 0}, RestartCase{"adapter", {{{kAdapter}, kRemovable}}, 1},
                      RestartCase{"lower case", {{{kAdapterLowerCase}, kRemovable}}, 0},
                      RestartCase{"surprise removal", {{{kAdapter}, kRemovableSurpriseRemovalOk}}, 0},
                      RestartCase{"second in list", {{{"USB\\VID_04D8&PID_000A", kAdapter}, kRemovable}}, 0},
                      RestartCase{"two adapters", {{{kAdapter}, kRemovable}, {{kAdapter, "USB\\VID_04D8"}, 0x94}}, 2},
                      RestartCase{"one of three",
                                  {{{kAdapterLowerCase}, kRemovable},
                                   {{kAdapter}, kRemovableSurpriseRemovalOk},
                                   {{kAdapter}, kRemovable}},
                                  1}),
    [](const testing::TestParamInfo<RestartCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
