#include "Recorder.h"

#include <algorithm>

#include "MemoryAccess.h"

namespace sim {

namespace {
constexpr int64_t kReadOutGiveUpMs = 10000;  // storage silence that ends a forgotten read-out
constexpr std::size_t kNoiseLength = 3;
constexpr uint8_t kWrongMarker = 0x54;

}  // namespace

CommandKind KindOf(uint8_t code) {
  switch (code) {
    case kReadRam: return {kSpaceRam, 0, true};
    case kWriteRamByte: return {kSpaceRam, 1, false};
    case kWriteRamWord: return {kSpaceRam, 2, false};
    case kWriteRamFloat: return {kSpaceRam, 3, false};
    case kWriteRamLong: return {kSpaceRam, 4, false};
    case kReadClock: return {kSpaceClock, 0, true};
    case kWriteClockLong: return {kSpaceClock, 4, false};
    case kReadStorage: return {kSpaceStorage, 0, true};
    case kWriteStorageByte: return {kSpaceStorage, 1, false};
    case kWriteStorageWord: return {kSpaceStorage, 2, false};
    case kWriteStorageFloat: return {kSpaceStorage, 3, false};
    case kWriteStorageLong: return {kSpaceStorage, 4, false};
    case kReadSettings: return {kSpaceSettings, 0, true};
    case kWriteSettingsByte: return {kSpaceSettings, 1, false};
    case kWriteSettingsWord: return {kSpaceSettings, 2, false};
    case kWriteSettingsFloat: return {kSpaceSettings, 3, false};
    case kWriteSettingsLong: return {kSpaceSettings, 4, false};
    default: return {};
  }
}

Recorder::Recorder(uint16_t firmwareVersion, Faults faults) : firmwareVersion_(firmwareVersion), faults_(faults) {}

LineOutput Recorder::Receive(const uint8_t* data, std::size_t size, int64_t hostNaiveNow) {
  LineOutput out;
  if (!lateReply_.empty()) {
    out.transmissions.push_back({Transmission::kReply, lateReply_, 0});
    lateReply_.clear();
  }
  std::vector<uint8_t> echo;
  const std::size_t droppedBefore = scanner_.DroppedBytes();
  auto flushEcho = [&] {
    if (faults_.alteredEcho) {
      for (uint8_t& byte : echo) byte ^= 0x01;
    }
    if (!echo.empty() && !faults_.noEcho && !faults_.silence)
      out.transmissions.push_back({Transmission::kEcho, echo, 0});
    echo.clear();
  };
  for (std::size_t i = 0; i < size; ++i) {
    echo.push_back(data[i]);
    if (const auto frame = scanner_.Push(data[i])) {
      flushEcho();
      HandleFrame(*frame, hostNaiveNow, out);
    }
  }
  flushEcho();
  if (const std::size_t dropped = scanner_.DroppedBytes() - droppedBefore)
    out.events.push_back({LineEvent::kGarbage, {}, std::to_string(dropped) + " byte(s) skipped"});
  return out;
}

void Recorder::HandleFrame(const Frame& frame, int64_t hostNaiveNow, LineOutput& out) {
  received_.push_back(frame);
  out.events.push_back({LineEvent::kCommand, {frame.begin(), frame.end()}, {}});
  const Command command = DecodeCommand(frame);
  if (!Answers(command)) {
    out.events.push_back({LineEvent::kNoReply, {}, "fault: frame not answered"});
    return;
  }
  const std::array<uint8_t, 8> data = Execute(command, hostNaiveNow);
  if (faults_.silence) {
    out.events.push_back({LineEvent::kNoReply, {}, "fault: silence"});
    return;
  }
  AddReply(BuildReply(command.code, data), out);
}

bool Recorder::Answers(const Command& command) {
  if (faults_.failFirstAttempts > 0) {
    --faults_.failFirstAttempts;
    return false;
  }
  const CommandKind kind = KindOf(command.code);
  return !(faults_.failSpace >= 0 && kind.space == faults_.failSpace && command.address == faults_.failAddress);
}

void Recorder::AddReply(const Frame& built, LineOutput& out) {
  Frame reply = built;
  std::string note;
  if (faults_.wrongMarker) {
    reply[9] = kWrongMarker;
    reply[10] = FrameChecksum(reply);
    note = "fault: wrong marker";
  }
  ++replies_;
  if (faults_.dropEvery > 0 && replies_ % faults_.dropEvery == 0) {
    out.events.push_back({LineEvent::kNoReply, {}, "fault: reply dropped"});
    return;
  }
  if (faults_.badChecksumEvery > 0 && replies_ % faults_.badChecksumEvery == 0) {
    reply[10] = uint8_t(reply[10] + 1);
    note = "fault: bad checksum";
  }
  std::vector<uint8_t> bytes(reply.begin(), reply.end());
  if (faults_.shortReply) {
    bytes.pop_back();
    note = "fault: short reply";
  }
  if (faults_.lateReplies != 0) {
    if (faults_.lateReplies > 0) --faults_.lateReplies;
    out.events.push_back({LineEvent::kReply, bytes, "fault: reply held back until the next frame"});
    lateReply_ = bytes;
    return;
  }
  out.events.push_back({LineEvent::kReply, bytes, note});
  out.transmissions.push_back({Transmission::kReply, bytes, std::max(0, faults_.replyDelayMs)});
  if (faults_.noiseBetweenFrames) {
    std::vector<uint8_t> noise;
    for (std::size_t i = 0; i < kNoiseLength; ++i) {
      noiseSeed_ = noiseSeed_ * 1103515245u + 12345u;
      noise.push_back(uint8_t(noiseSeed_ >> 16));
    }
    out.events.push_back({LineEvent::kNoise, noise, "fault: noise"});
    out.transmissions.push_back({Transmission::kNoise, noise, 0});
  }
}

std::array<uint8_t, 8> Recorder::Execute(const Command& command, int64_t hostNaiveNow) {
  const CommandKind kind = KindOf(command.code);
  if (kind.space == kSpaceStorage) lastStorageAccessMs_ = monotonicMs_;
  if (kind.isRead) return ReadEight(kind.space, command.address, hostNaiveNow);
  if (kind.writeWidth > 0) {
    if (kind.space == faults_.ignoreWriteSpace && command.address == faults_.ignoreWriteAddress)
      return ReadEight(kind.space, command.address, hostNaiveNow);  // answered, not stored
    Store(kind.space, command.address, command.data, kind.writeWidth, hostNaiveNow);
    return ReadEight(kind.space, command.address, hostNaiveNow);
  }
  std::array<uint8_t, 8> data{};
  switch (command.code) {
    case kStorageReadBegin:
      ++readBegins_;
      readOutOpen_ = true;
      lastStorageAccessMs_ = monotonicMs_;
      break;
    case kStorageReadEnd:
      ++readEnds_;
      readOutOpen_ = false;
      break;
    case kReadVersion:
      data[0] = uint8_t(firmwareVersion_);
      data[1] = uint8_t(firmwareVersion_ >> 8);
      break;
    default:  // codes the recorder does not know: an empty answer
      break;
  }
  return data;
}

std::array<uint8_t, 8> Recorder::ReadEight(int space, uint16_t address, int64_t hostNaiveNow) {
  std::array<uint8_t, 8> data{};
  const std::vector<uint8_t>& memory = Space(space);
  const ClockRecord record = space == kSpaceClock ? clock_.Read(hostNaiveNow) : ClockRecord{};
  for (int i = 0; i < 8; ++i) {
    const uint16_t at = uint16_t(address + i);
    data[i] = space == kSpaceClock && at < 8 ? record[at] : memory[at];
  }
  return data;
}

void Recorder::Store(int space, uint16_t address, uint32_t data, int width, int64_t hostNaiveNow) {
  std::vector<uint8_t>& memory = Space(space);
  ClockRecord record = clock_.Read(hostNaiveNow);
  bool recordTouched = false;
  for (int i = 0; i < width; ++i) {
    const uint16_t at = uint16_t(address + i);
    const uint8_t value = uint8_t(data >> (8 * i));
    if (space == kSpaceClock && at < 8) {
      record[at] = value;
      recordTouched = true;
    } else {
      memory[at] = value;
    }
  }
  // The running record takes the whole word at once, so that a half-written
  // date never counts as the clock's setting.
  if (recordTouched) clock_.Write(0, record.data(), int(record.size()), hostNaiveNow);
  memoryWritten_ = true;
}

std::vector<uint8_t>& Recorder::Space(int space) {
  switch (space) {
    case kSpaceStorage: return memories_.storage;
    case kSpaceSettings: return memories_.settings;
    case kSpaceClock: return memories_.clock;
    default: return memories_.ram;
  }
}

void Recorder::RefreshClockBytes(int64_t hostNaiveNow) {
  const ClockRecord record = clock_.Read(hostNaiveNow);
  std::copy(record.begin(), record.end(), memories_.clock.begin());
}

bool Recorder::StorageReadOutActive(int64_t monotonicMs) const {
  return readOutOpen_ && monotonicMs - lastStorageAccessMs_ < kReadOutGiveUpMs;
}

bool Recorder::TakeMemoryWritten() {
  const bool written = memoryWritten_;
  memoryWritten_ = false;
  return written;
}

}  // namespace sim
