// The fuzzer's in-memory device behind the real COM_PORT.
#include "FuzzPort.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "COM_PORT.h"
#include "ComDevice.h"

namespace {

constexpr uint8_t kShortReadHeaders = 0xF0;
constexpr int32_t kFuzzBaud = 9600;
// COM1..COM16 get names of their own, so the search opens a new device each
// time instead of looking at the machine's serial ports.
constexpr const char* kPortNames =
    "fuzz-COM1:fuzz-COM2:fuzz-COM3:fuzz-COM4:fuzz-COM5:fuzz-COM6:fuzz-COM7:fuzz-COM8:"
    "fuzz-COM9:fuzz-COM10:fuzz-COM11:fuzz-COM12:fuzz-COM13:fuzz-COM14:fuzz-COM15:fuzz-COM16";
constexpr const char* kLinePath = "fuzz-line";

class InputDevice final : public ComDevice {
 public:
  void Feed(const uint8_t* data, std::size_t size) {
    input_ = data;
    inputSize_ = size;
    position_ = 0;
    lastPath_.clear();
    sent_.clear();
  }
  const std::vector<SentFrame>& Sent() const { return sent_; }

  // Opening the path opened last is the exchange's reopen: it takes its
  // verdict from the input. Any other path opens.
  ComOpenResult Open(const std::string& path, int32_t) override {
    const bool reopen = path == lastPath_;
    lastPath_ = path;
    uint8_t verdict = 1;
    if (reopen) TakeByte(verdict);
    open_ = verdict != 0;
    return {open_ ? ComOpenStatus::Opened : ComOpenStatus::Missing, 0};
  }
  bool IsOpen() const override { return open_; }
  void Close() override { open_ = false; }
  void Purge() override {}
  void SetDtr(bool) override {}
  void SetRts(bool) override {}

  bool Read(void* buffer, int32_t count) override {
    uint8_t header = 0;
    if (!TakeByte(header)) return false;
    std::size_t arriving = static_cast<std::size_t>(count);
    if (header >= kShortReadHeaders) arriving = std::min<std::size_t>(arriving, header & 0x0F);
    arriving = std::min(arriving, inputSize_ - position_);
    std::memcpy(buffer, input_ + position_, arriving);
    position_ += arriving;
    return arriving == static_cast<std::size_t>(count);
  }

  bool Write(const void* buffer, int32_t count) override {
    if (count == static_cast<int32_t>(sizeof(SentFrame))) {
      SentFrame frame;
      std::memcpy(frame.data(), buffer, frame.size());
      sent_.push_back(frame);
    }
    return true;
  }

 private:
  bool TakeByte(uint8_t& byte) {
    if (position_ >= inputSize_) return false;
    byte = input_[position_++];
    return true;
  }

  const uint8_t* input_ = nullptr;
  std::size_t inputSize_ = 0;
  std::size_t position_ = 0;
  bool open_ = false;
  std::string lastPath_;
  std::vector<SentFrame> sent_;
};

InputDevice device;

}  // namespace

void FuzzPortFeed(const uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    setenv("KAMEYA7_PORTS", kPortNames, 1);
    SetComDelayFunction([](uint32_t) {});  // the settle delays and pauses cost no time
    ComUseDevice(&device);
    return true;
  }();
  (void)installed;
  ComClose();
  device.Feed(data, size);
  FUZZ_CHECK(static_cast<bool>(ComOpenDevice(kLinePath, kFuzzBaud, true, false)));
}

const std::vector<SentFrame>& FuzzPortSent() { return device.Sent(); }
