// COMn to device path: the list from the environment and the sysfs ordering.
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "PortNames.h"

namespace {

TEST(PortNamesTest, EnvironmentListGivesEntryNAndEmptyEntriesAreMissing) {
  ScopedEnv ports("KAMEYA7_PORTS", "/dev/a::/dev/c:");
  const struct {
    int n;
    const char* path;
  } cases[] = {{1, "/dev/a"}, {2, ""}, {3, "/dev/c"}, {4, ""}, {5, ""}, {0, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(PortDevicePath(c.n), c.path) << c.n;

  ScopedEnv empty("KAMEYA7_PORTS", "");
  EXPECT_EQ(PortDevicePath(1), "");
}

// A /sys/class/tty with USB ACM and USB serial adapters, on-board UARTs with
// and without hardware, and terminals that are no serial ports at all.
class SysfsPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root.path().empty());
    const auto tty = root.path() / "class" / "tty";
    for (const char* name :
         {"ttyUSB10", "ttyUSB2", "ttyACM1", "ttyACM0", "ttyUSBx", "tty0", "console", "ptmx", "ttyprintk"})
      std::filesystem::create_directories(tty / name);
    Uart(tty / "ttyS0", "4");  // a 16550A
    Uart(tty / "ttyS1", "0");  // reserved, no chip
    Uart(tty / "ttyS10", "");  // no type attribute: its I/O port decides
    WriteFile(tty / "ttyS10" / "port", "0x2F8\n");
    Uart(tty / "ttyS11", "");
    WriteFile(tty / "ttyS11" / "port", "0x0\n");
    std::filesystem::create_directories(tty / "ttyS2");  // no device behind it
  }

  static void Uart(const std::filesystem::path& entry, const std::string& type) {
    std::filesystem::create_directories(entry / "device" / "driver");
    if (!type.empty()) WriteFile(entry / "type", type + "\n");
  }

  TempDir root;
};

TEST_F(SysfsPortsTest, AcmThenUsbSerialThenUartsWithHardwareInNaturalOrder) {
  const std::vector<std::string> expected = {"/dev/ttyACM0",  "/dev/ttyACM1", "/dev/ttyUSB2",
                                             "/dev/ttyUSB10", "/dev/ttyS0",   "/dev/ttyS10"};
  EXPECT_EQ(ListSerialPorts((root.path() / "class" / "tty").string()), expected);

  ScopedEnv noList("KAMEYA7_PORTS", std::nullopt);
  ScopedEnv sysfs("KAMEYA7_SYSFS_ROOT", root.path().string());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(PortDevicePath(int(i) + 1), expected[i]);
  EXPECT_EQ(PortDevicePath(int(expected.size()) + 1), "");
}

TEST(PortNamesTest, NoSysfsTreeMeansNoPorts) { EXPECT_TRUE(ListSerialPorts("/nonexistent/class/tty").empty()); }

}  // namespace
