// COM_PORT's shared logic over an installed device: what reaches the device
// on opening, reopening, reading and writing, and the switch back to the
// system's serial port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COM_PORT.h"
#include "ComDevice.h"

namespace {

// Records every call as a word; opens fail while `refuse` is set.
class RecordingDevice final : public ComDevice {
 public:
  // Tests compare this log whole, so an extra, missing or reordered call fails them.
  std::vector<std::string> calls;
  bool refuse = false;
  bool open = false;

  ComOpenResult Open(const std::string& path, int32_t baud) override {
    calls.push_back("open " + path + " " + std::to_string(baud));
    // A refused open leaves the device closed, so IsOpen() agrees with the Busy status returned.
    open = !refuse;
    return {open ? ComOpenStatus::Opened : ComOpenStatus::Busy, 0};
  }
  bool IsOpen() const override { return open; }
  void Close() override {
    calls.push_back("close");
    open = false;
  }
  void Purge() override { calls.push_back("purge"); }
  void SetDtr(bool on) override { calls.push_back(on ? "dtr on" : "dtr off"); }
  void SetRts(bool on) override { calls.push_back(on ? "rts on" : "rts off"); }
  // Succeeds without filling the buffer: the tests check only that the call and its count arrive.
  bool Read(void*, int32_t count) override {
    calls.push_back("read " + std::to_string(count));
    return true;
  }
  bool Write(const void*, int32_t count) override {
    calls.push_back("write " + std::to_string(count));
    return true;
  }
};

class ComDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A delay that returns at once keeps the settling waits of a reopen from slowing the tests.
    SetComDelayFunction([](uint32_t) {});
    ComUseDevice(&device);
  }
  void TearDown() override {
    // The fixture's device is destroyed after this, so COM_PORT must let go of it first.
    ComUseDevice(nullptr);
    SetComDelayFunction(nullptr);
  }
  RecordingDevice device;
};

using Calls = std::vector<std::string>;

TEST_F(ComDeviceTest, OpeningAndReopeningDriveTheDevice) {
  EXPECT_FALSE(ComOpenDevice("dev-a", 12345, true, false));  // no such rate: the device is not asked
  EXPECT_TRUE(device.calls.empty());

  ASSERT_TRUE(ComOpenDevice("dev-a", 38400, true, false));
  EXPECT_EQ(device.calls, (Calls{"open dev-a 38400", "purge", "dtr on", "rts off"}));
  EXPECT_TRUE(ComDtrOn);
  EXPECT_FALSE(ComRtsOn);
  EXPECT_FALSE(ComOpenDevice("dev-b", 38400, true, false));  // one port at a time

  device.calls.clear();
  EXPECT_TRUE(ComReopen());
  EXPECT_EQ(device.calls, (Calls{"close", "open dev-a 38400", "purge", "dtr on", "rts off"}));

  device.calls.clear();
  device.refuse = true;
  EXPECT_FALSE(ComReopen());
  EXPECT_FALSE(ComIsOpen());
  // The log ends at the refused open: no purge and no line change follow it.
  EXPECT_EQ(device.calls, (Calls{"close", "open dev-a 38400"}));
  EXPECT_FALSE(ComReopen());  // closed: nothing to reopen
}

TEST_F(ComDeviceTest, ReadsAndWritesReachTheDeviceOnlyWhileOpenWithBytesToMove) {
  uint8_t buffer[11] = {};
  EXPECT_FALSE(ComRead(buffer, 11));
  EXPECT_FALSE(ComWrite(buffer, 11));
  // A count of zero succeeds even while closed, where 11 bytes fail.
  EXPECT_TRUE(ComRead(buffer, 0));
  ComPurge();
  ComSetDtr();
  EXPECT_TRUE(device.calls.empty());

  ASSERT_TRUE(ComOpenDevice("dev-a", 9600, false, true));
  device.calls.clear();
  EXPECT_TRUE(ComRead(buffer, 0));
  EXPECT_TRUE(ComWrite(buffer, 0));
  // A negative count fails although the port is open; the log below shows it stops before the
  // device, as zero does.
  EXPECT_FALSE(ComRead(buffer, -1));
  EXPECT_FALSE(ComWrite(buffer, -1));
  EXPECT_TRUE(ComWrite(buffer, 11));
  EXPECT_TRUE(ComRead(buffer, 11));
  EXPECT_EQ(device.calls, (Calls{"write 11", "read 11"}));
}

TEST_F(ComDeviceTest, InstallingADeviceClosesThePortAndNullptrPutsTheSystemsBack) {
  ASSERT_TRUE(ComOpenDevice("dev-a", 9600, true, true));
  RecordingDevice other;
  ComUseDevice(&other);
  EXPECT_FALSE(device.open);
  EXPECT_FALSE(ComIsOpen());
  ASSERT_TRUE(ComOpenDevice("dev-b", 9600, true, true));
  // Being first in the log, the open shows that installing the device made no logged call on it.
  EXPECT_EQ(other.calls.front(), "open dev-b 9600");

  // `other` is destroyed when this body ends, before TearDown runs, so it is uninstalled here.
  ComUseDevice(nullptr);
  EXPECT_FALSE(other.open);
  // RecordingDevice answers only Opened or Busy, so Missing can come only from the system's port.
  const ComOpenResult missing = ComOpenDevice("/nonexistent/kameya7-port", 9600, true, true);
  EXPECT_EQ(missing.status, ComOpenStatus::Missing);
}

}  // namespace
