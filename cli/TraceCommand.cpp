#include "TraceCommand.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <tuple>
#include <vector>

#include "CommandCodes.h"
#include "DateTime.h"
#include "DecimalText.h"
#include "ExitCodes.h"
#include "InputFile.h"
#include "PointNumber.h"
#include "Pribor_Fun.h"
#include "RecorderMemory.h"
#include "SettingsDecode.h"
#include "SettingsFields.h"
#include "SettingsImage.h"
#include "TerminalText.h"
#include "TextWidth.h"
#include "TraceDecode.h"
#include "Translate.h"

namespace {

constexpr std::size_t FailureContext = 2;  // exchanges shown before each failure

enum Space { Ram = msRam, Storage = msStorage, Settings = msSettings, Clock = msClock, NoSpace = 4 };
enum class Op { Read, Write, Other };

struct CommandInfo {
  std::string name;  // the code's number added for a code that is no command
  Space space;
  Op op;
  int width;  // bytes a write stores; 3 = Float24
};

constexpr const char* SpaceNames[] = {"ram", "storage", "settings", "clock", ""};

const char* OperationName(CommandOperation operation) {
  switch (operation) {
    case CommandOperation::Read: return "read";
    case CommandOperation::WriteByte: return "write byte";
    case CommandOperation::WriteWord: return "write word";
    case CommandOperation::WriteFloat: return "write Float24";
    case CommandOperation::WriteLong: return "write long";
    case CommandOperation::StorageReadBegin: return "storage read begin";
    case CommandOperation::StorageReadEnd: return "storage read end";
    case CommandOperation::VersionRead: return "read version";
  }
  return "?";
}

CommandInfo InfoOf(uint8_t code) {
  const auto description = DescribeCommandCode(code);
  if (!description) return {"unknown command " + std::to_string(code), NoSpace, Op::Other, 0};
  const CommandOperation operation = description->operation;
  const Op op = operation == CommandOperation::Read ? Op::Read : description->width > 0 ? Op::Write : Op::Other;
  const Space space = description->space ? static_cast<Space>(*description->space) : NoSpace;
  return {OperationName(operation), space, op, description->width};
}

std::string CommandKind(uint8_t code) {
  const CommandInfo info = InfoOf(code);
  std::string kind = info.name;
  if (info.space != NoSpace) kind += std::string(" ") + SpaceNames[info.space];
  return kind;
}

uint16_t AddressOf(const TraceFrameBytes& frame) { return static_cast<uint16_t>(frame[7] | frame[8] << 8); }

uint32_t DataOf(const TraceFrameBytes& frame) {
  return static_cast<uint32_t>(frame[1]) | static_cast<uint32_t>(frame[2]) << 8 |
         static_cast<uint32_t>(frame[3]) << 16 | static_cast<uint32_t>(frame[4]) << 24;
}

// The name of the working-memory or storage area at `a`, from the memory map;
// a record of the log adds its number.
template <std::size_t N>
std::string AreaName(const std::array<RecorderArea, N>& areas, int32_t a) {
  const RecorderArea* area = FindRecorderArea(areas, a);
  if (!area) return {};
  std::string name = area->name;
  if (area->recordSize > 0) name += ", record " + std::to_string((a - area->first) / area->recordSize);
  return name;
}

std::string SettingsArea(int32_t a) {
  SettingsFieldInstance f;
  if (!FindSettingsField(a, f)) return {};
  if (f.address == a) return f.name;
  return f.name + " +" + std::to_string(a - f.address);
}

std::string AddressText(const CommandInfo& info, uint16_t address) {
  if (info.space == NoSpace) return {};
  std::string area;
  switch (info.space) {
    case Storage: area = AreaName(StorageAreas, address); break;
    case Ram: area = AreaName(RamAreas, address); break;
    case Settings: area = SettingsArea(address); break;
    case Clock: area = address < 16 ? "clock record" : ""; break;
    default: break;
  }
  std::string text = std::to_string(address);
  if (!area.empty()) text += " " + area;
  return text;
}

std::string Hex(const uint8_t* bytes, std::size_t count) {
  std::string text;
  char byte[4];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(byte, sizeof byte, "%02X", bytes[i]);
    if (!text.empty()) text += ' ';
    text += byte;
  }
  return text;
}

// The settings field starting at `address` read from `bytes` placed there,
// when the bytes hold all of it.
std::string SettingsFieldText(uint16_t address, const uint8_t* bytes, std::size_t count) {
  SettingsFieldInstance f;
  if (!FindSettingsField(address, f) || f.address != address) return {};
  if (f.field->type == FieldType::Text) {
    if (count == 0 || bytes[0] > f.field->maxLength || 1u + bytes[0] > count) return {};
  } else if (static_cast<std::size_t>(f.size) > count) {
    return {};
  }
  std::vector<uint8_t> image(static_cast<std::size_t>(SettingsImageSize), 0);
  for (std::size_t i = 0; i < count && address + i < image.size(); ++i) image[address + i] = bytes[i];
  return FieldValueText(f, image);
}

std::string DataText(const TraceExchange& e) {
  const uint8_t code = e.command[0];
  const CommandInfo info = InfoOf(code);
  const uint16_t address = AddressOf(e.command);
  if (info.op == Op::Write) {
    const uint32_t data = DataOf(e.command);
    const uint8_t bytes[4] = {e.command[1], e.command[2], e.command[3], e.command[4]};
    const std::size_t width = static_cast<std::size_t>(info.width);
    std::string text;
    if (info.width == 3) {
      text = Float24Text({bytes[0], bytes[1], bytes[2]});
    } else if (info.width == 4) {
      text = Hex(bytes, 4);
    } else {
      text = std::to_string(info.width == 1 ? (data & 0xFF) : (data & 0xFFFF));
    }
    if (info.space == Settings) {
      if (const std::string field = SettingsFieldText(address, bytes, width); !field.empty() && field != text) {
        text += " = " + field;
      }
    }
    return text;
  }
  if (!e.reply) return {};
  const uint8_t* reply = e.reply->data() + 1;
  if (code == VersionReadCode) {
    char text[32];
    std::snprintf(text, sizeof text, "version %02X.%02X", reply[1], reply[0]);
    return text;
  }
  if (info.op != Op::Read) return {};
  std::string text = Hex(reply, 8);
  if (info.space == Settings) {
    if (const std::string field = SettingsFieldText(address, reply, 8); !field.empty()) text += " = " + field;
  }
  return text;
}

const char* OutcomeName(AttemptOutcome outcome) {
  switch (outcome) {
    case AttemptOutcome::Good: return "good";
    case AttemptOutcome::NoEcho: return "no echo";
    case AttemptOutcome::EchoDiffers: return "echo differs from the frame sent";
    case AttemptOutcome::NoReply: return "no reply";
    case AttemptOutcome::BadChecksum: return "bad checksum";
    case AttemptOutcome::WrongMarker: return "wrong marker";
    case AttemptOutcome::WriteFailed: return "write failed";
    case AttemptOutcome::Unfinished: return "unfinished, the trace ends";
  }
  return "?";
}

// "no reply, reopen; attempt 2: good".
std::string OutcomeText(const TraceExchange& e) {
  std::string text;
  for (std::size_t i = 0; i < e.attempts.size(); ++i) {
    const TraceAttempt& a = e.attempts[i];
    if (i > 0) text += "; attempt " + std::to_string(i + 1) + ": ";
    if (a.skippedBytes > 0) text += std::to_string(a.skippedBytes) + " bytes skipped, ";
    text += OutcomeName(a.outcome);
    if (a.reopened) text += ", reopen";
    if (a.reopenFailed) text += ", reopen failed";
  }
  const AttemptOutcome last = e.attempts.back().outcome;
  if (!e.Good() && last != AttemptOutcome::Unfinished) text += " -- FAILED";
  return text;
}

bool Incomplete(const TraceExchange& e) { return e.attempts.back().outcome == AttemptOutcome::Unfinished; }

std::string ClockText(int64_t ms) {
  const int64_t inDay = ((ms % 86400000) + 86400000) % 86400000;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(inDay / 3600000),
                static_cast<int>(inDay / 60000 % 60), static_cast<int>(inDay / 1000 % 60),
                static_cast<int>(inDay % 1000));
  return text;
}

std::string DateText(int64_t ms) {
  int year = 0, month = 0, day = 0;
  CivilFromDays((ms >= 0 ? ms : ms - 86399999) / 86400000, year, month, day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::string Seconds(int64_t ms) { return PointNumber(static_cast<double>(ms) / 1000.0, NumberStyle::Fixed, 3) + " s"; }

// The exchange lines, as they come: all of them, or only those that did not
// go through on their first attempt, each with the two before it.
class Printer {
 public:
  explicit Printer(bool failuresOnly) : failuresOnly_(failuresOnly) {}

  void Take(const TraceExchange& e) {
    const int64_t index = taken_++;
    if (!failuresOnly_) return Line(e);
    if (e.attempts.size() == 1 && e.Good()) {
      if (before_.size() == FailureContext) before_.pop_front();
      before_.push_back(e);
      return;
    }
    if (index - static_cast<int64_t>(before_.size()) > shownUpTo_) std::cout << "...\n";
    for (const TraceExchange& earlier : before_) Line(earlier);
    before_.clear();
    Line(e);
    shownUpTo_ = index + 1;
  }

 private:
  void Line(const TraceExchange& e) {
    const std::string date = DateText(e.startMs);
    if (date != date_) std::cout << date << '\n';
    date_ = date;
    const CommandInfo info = InfoOf(e.command[0]);
    std::cout << ClockText(e.startMs) << "  " << PadRight(info.name, 18) << "  " << PadRight(SpaceNames[info.space], 8)
              << "  " << PadRight(AddressText(info, AddressOf(e.command)), 40) << "  "
              << PadRight(VisibleText(DataText(e)), 34) << "  " << OutcomeText(e) << '\n';
  }

  bool failuresOnly_;
  std::string date_;
  int64_t taken_ = 0;
  int64_t shownUpTo_ = 0;             // exchanges before this one are printed already
  std::deque<TraceExchange> before_;  // the last ones not printed, at most FailureContext
};

// The counts of the summary, gathered exchange by exchange.
class Counts {
 public:
  void Take(const TraceExchange& e) {
    ++exchanges_;
    if (e.attempts.size() > 1) ++retried_;
    for (const TraceAttempt& a : e.attempts) skipped_ += a.skippedBytes;
    if (Incomplete(e)) {
      ++incomplete_;
    } else if (!e.Good()) {
      ++failed_;
    }
    KindTotal& total = kinds_[e.command[0]];
    ++total.count;
    if (e.inOrder) {
      total.ms += e.endMs - e.startMs;
    } else {
      ++total.outOfOrder;
    }
  }

  void Print(const TraceSummary& trace) const {
    std::cout << '\n'
              << exchanges_ << (exchanges_ == 1 ? " exchange" : " exchanges") << ", " << retried_ << " retried, "
              << failed_ << " failed";
    if (incomplete_ > 0) std::cout << ", " << incomplete_ << " unfinished at the end";
    if (skipped_ > 0) std::cout << ", " << skipped_ << " bytes skipped before echoes";
    std::cout << '\n';
    if (trace.longestGapLine > 0) {
      std::cout << "longest gap: " << Seconds(trace.longestGapMs) << ", before line " << trace.longestGapLine << " ("
                << ClockText(trace.longestGapEndMs) << ")\n";
    }
    if (trace.outOfOrder > 0) {
      std::cout << "out of order: " << trace.outOfOrder << (trace.outOfOrder == 1 ? " line" : " lines")
                << " timed before the line above, the first at line " << trace.firstOutOfOrderLine << " ("
                << ClockText(trace.firstOutOfOrderMs) << " after " << ClockText(trace.firstOutOfOrderAfterMs) << ")\n";
    }
    if (!kinds_.empty()) std::cout << "time by command:\n";
    for (const auto& [code, total] : kinds_) {
      std::cout << "  " << PadRight(CommandKind(code), 28) << PadLeft(std::to_string(total.count), 7) << "  "
                << PadLeft(Seconds(total.ms), 11);
      if (total.outOfOrder > 0) std::cout << "  (" << total.outOfOrder << " out of order, not timed)";
      std::cout << '\n';
    }
  }

 private:
  struct KindTotal {
    int64_t count = 0;
    int64_t ms = 0;
    int64_t outOfOrder = 0;  // exchanges whose lines are out of order: no time of theirs is counted
  };
  int64_t exchanges_ = 0, retried_ = 0, failed_ = 0, incomplete_ = 0, skipped_ = 0;
  std::map<uint8_t, KindTotal> kinds_;
};

}  // namespace

int DecodeTraceFile(const std::string& path, bool failuresOnly) {
  Printer printer(failuresOnly);
  Counts counts;
  TraceDecoder decoder([&](const TraceExchange& e) {
    printer.Take(e);
    counts.Take(e);
  });
  std::string error;
  uint64_t size = 0;
  const bool read = ReadInputFileInPieces(
      path,
      [&](std::string_view piece) {
        size += piece.size();
        decoder.Feed(piece);
        return decoder.Summary().stoppedAt.empty();  // the rest is not decoded
      },
      error);
  if (read && size == 0) error = Translate("TraceCommand", "the file is empty");
  if (!read || size == 0) {
    std::cout << std::flush;
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": " << error << std::endl;
    return ExitFailed;
  }
  decoder.Finish();
  const TraceSummary& trace = decoder.Summary();
  counts.Print(trace);
  std::cout << std::flush;
  if (!trace.stoppedAt.empty()) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": "
              << FillIn(Translate("TraceCommand", "the trace stops at %1; %n line(s) decoded", nullptr,
                                  CountOf(trace.lines)),
                        {VisibleText(trace.stoppedAt)})
              << std::endl;
    return ExitDamaged;
  }
  return ExitOk;
}
