// The USB adapter restart against a fake sysfs tree, timed by a fake
// millisecond counter that moves 10 ms each time the wait idles.
#include <gtest/gtest.h>

#include <stdexcept>

#include "LinkTestSupport.h"
#include "ScriptedInteraction.h"
#include "UsbPortEnable.h"

namespace {

namespace fs = std::filesystem;

struct UsbDevice {
  const char* name;
  const char* vendor;
  const char* product;
  const char* revision;
};

// Two adapters, and devices that differ from one in a single attribute.
const UsbDevice kDevices[] = {
    {"1-1", "04d8", "000a", "0001"},   // adapter
    {"1-2", "04d8", "000b", "0001"},   // other product
    {"1-3", "04d8", "000a", "0002"},   // other revision
    {"1-4", "04D8", "000A", "0001"},   // upper case: the kernel never writes that
    {"usb1", "1d6b", "0002", "0515"},  // root hub
    {"2-1", "04d8", "000a", "0001"},   // second adapter
};

class UsbRestartTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kStepMs = 10;

  void SetUp() override {
    ASSERT_FALSE(root.path().empty());
    for (const UsbDevice& d : kDevices) {
      const fs::path dir = Devices() / d.name;
      WriteFile(dir / "idVendor", std::string(d.vendor) + "\n");
      WriteFile(dir / "idProduct", std::string(d.product) + "\n");
      WriteFile(dir / "bcdDevice", std::string(d.revision) + "\n");
      WriteFile(dir / "authorized", "1\n");
    }
    fs::create_directories(Devices() / "1-1:1.0");  // an interface: no ids
    SetUsbSysfsRoot(root.path().string());
    SetUsbClock({[this] { return now; }, [this] { Idle(); }});
  }
  void TearDown() override {
    SetUsbClock({});
    SetUsbSysfsRoot("");
  }

  fs::path Devices() const { return root.path() / "bus" / "usb" / "devices"; }
  std::string Authorized(const char* name) const { return ReadFile(Devices() / name / "authorized"); }

  // Each idle round moves the clock on and notes which devices are disabled.
  void Idle() {
    if (++idleRounds > 100000) throw std::runtime_error("wait does not end");
    now += kStepMs;
    std::string disabled;
    for (const UsbDevice& d : kDevices)
      if (Authorized(d.name) == "0") disabled += std::string(disabled.empty() ? "" : ",") + d.name;
    if (phases.empty() || phases.back().first != disabled) phases.push_back({disabled, 0});
    phases.back().second += kStepMs;
  }

  TempDir root;
  ScriptedInteraction ui;
  uint32_t now = 5000;
  long idleRounds = 0;
  std::vector<std::pair<std::string, uint32_t>> phases;  // disabled devices, for how long
};

// Waits are at least as long as asked, and at most one round longer.
void ExpectPhase(const std::pair<std::string, uint32_t>& phase, const std::string& disabled, uint32_t ms) {
  EXPECT_EQ(phase.first, disabled);
  EXPECT_GE(phase.second, ms);
  EXPECT_LE(phase.second, ms + 10);
}

TEST_F(UsbRestartTest, EachAdapterIsDisabledThenEnabledWithBothWaits) {
  const uint32_t starts[] = {5000, 0xFFFFFFFFu - 500};  // the second wraps the counter
  for (uint32_t start : starts) {
    SCOPED_TRACE(start);
    now = start;
    phases.clear();
    idleRounds = 0;
    ASSERT_NO_THROW(RestartUsbAdapter());
    ASSERT_EQ(phases.size(), 4u);
    ExpectPhase(phases[0], "1-1", 2000);
    ExpectPhase(phases[1], "", 1100);
    ExpectPhase(phases[2], "2-1", 2000);
    ExpectPhase(phases[3], "", 1100);
    for (const UsbDevice& d : kDevices) {
      const bool adapter = std::string(d.name) == "1-1" || std::string(d.name) == "2-1";
      EXPECT_EQ(Authorized(d.name), adapter ? "1" : "1\n") << d.name;  // "1\n": never written
    }
  }
  EXPECT_GE(ui.processEventsCalls, 2 * (200 + 110));
}

TEST_F(UsbRestartTest, NothingHappensWithoutAnAdapterOrWithoutTheRightToWrite) {
  for (const char* adapter : {"1-1", "2-1"}) {
    const fs::path authorized = Devices() / adapter / "authorized";
    fs::remove(authorized);
    fs::create_directories(authorized);  // cannot be written, even by root
  }
  RestartUsbAdapter();
  EXPECT_TRUE(phases.empty());
  EXPECT_EQ(ui.processEventsCalls, 0);

  fs::remove_all(Devices());
  RestartUsbAdapter();
  EXPECT_TRUE(phases.empty());
}

TEST_F(UsbRestartTest, RootFromTheEnvironmentAndNoDeviceOutsideARestart) {
  SetUsbSysfsRoot("");
  ScopedEnv sysfs("KAMEYA7_SYSFS_ROOT", root.path().string());
  RestartUsbAdapter();
  EXPECT_EQ(phases.size(), 4u);

  phases.clear();
  EXPECT_FALSE(SetAdapterState(2));
  EXPECT_TRUE(phases.empty());
}

}  // namespace
