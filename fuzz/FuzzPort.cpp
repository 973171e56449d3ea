// COM_PORT.h on the fuzzer's input instead of a device.
#include "FuzzPort.h"

#include <algorithm>
#include <cstring>

#include "COM_PORT.h"

uint8_t ComPortNumber = 0;
int32_t ComBaudRate = 0;
bool ComDtrOn = false;
bool ComRtsOn = false;

namespace {

const uint8_t* input = nullptr;
std::size_t inputSize = 0;
std::size_t position = 0;
bool open = false;
std::vector<SentFrame> sent;

constexpr uint8_t kShortReadHeaders = 0xF0;

bool TakeByte(uint8_t& byte) {
  if (position >= inputSize) return false;
  byte = input[position++];
  return true;
}

}  // namespace

void FuzzPortFeed(const uint8_t* data, std::size_t size) {
  input = data;
  inputSize = size;
  position = 0;
  open = true;
  sent.clear();
}

const std::vector<SentFrame>& FuzzPortSent() { return sent; }

bool ComIsOpen() { return open; }
void ComDelay(uint32_t) {}
void SetComDelayFunction(ComDelayFunction) {}
void ComPurge() {}
void ComClose() { open = false; }

ComOpenResult ComOpen(uint8_t port, int32_t baud, bool dtrOn, bool rtsOn) {
  if (open) return {};
  ComPortNumber = port;
  ComBaudRate = baud;
  ComDtrOn = dtrOn;
  ComRtsOn = rtsOn;
  open = true;
  return {ComOpenStatus::Opened, 0};
}

bool ComReopen() {
  if (!open) return false;
  uint8_t verdict = 1;
  TakeByte(verdict);
  open = verdict != 0;
  return open;
}

void ComSetDtr() {}
void ComClearDtr() {}
void ComSetRts() {}
void ComClearRts() {}

bool ComRead(void* buffer, int32_t count) {
  if (count == 0) return true;
  if (!open || count < 0) return false;
  uint8_t header = 0;
  if (!TakeByte(header)) return false;
  std::size_t arriving = static_cast<std::size_t>(count);
  if (header >= kShortReadHeaders) arriving = std::min<std::size_t>(arriving, header & 0x0F);
  arriving = std::min(arriving, inputSize - position);
  std::memcpy(buffer, input + position, arriving);
  position += arriving;
  return arriving == static_cast<std::size_t>(count);
}

bool ComWrite(const void* buffer, int32_t count) {
  if (count == 0) return true;
  if (!open || count < 0) return false;
  if (count == static_cast<int32_t>(sizeof(SentFrame))) {
    SentFrame frame;
    std::memcpy(frame.data(), buffer, frame.size());
    sent.push_back(frame);
  }
  return true;
}
