/*
 * Turns capacity records into grid texts and typed cell texts back into stored bytes. A fill reads
 * from the SettingsView it is given, while a commit writes into the program's settings image. A
 * typed number is trimmed, split to check its form, converted to Extended and tried as a Float24;
 * it reaches the image only when all of that succeeds. The row count follows from the mode cells,
 * where a refused mode has come back as an empty text.
 */
#include "CapacityTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "DecimalText.h"
#include "ExtendedChars.h"
#include "Float24.h"
#include "SettingsImage.h"

namespace {

constexpr std::size_t ModeWidth = 2;
constexpr std::size_t NumberWidth = 6;
constexpr int NumberDecimals = 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Without the blanks and control characters at both ends.
std::string_view Trimmed(std::string_view text) {
  // Without the cast, bytes from 128 up would be negative where char is signed and would be
  // stripped as blanks.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The parts of a decimal number: [sign] digits [. digits] [e [sign] digits].
struct DecimalParts {
  bool negative = false;
  std::string_view integerDigits, fractionDigits;
  std::string_view exponent;  // with its sign, empty when there is none
};

std::string_view TakeDigits(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  const std::string_view digits = text.substr(0, n);
  text.remove_prefix(n);
  return digits;
}

// Accepts the text only when every character is used up. Either side of the point may be empty, so
// "5." and ".5" pass, while ".", "-" and "5e+" are refused.
std::optional<DecimalParts> SplitDecimal(std::string_view text) {
  DecimalParts parts;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    parts.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  parts.integerDigits = TakeDigits(text);
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    parts.fractionDigits = TakeDigits(text);
  }
  if (parts.integerDigits.empty() && parts.fractionDigits.empty()) return std::nullopt;
  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    std::string_view rest = text;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
    if (TakeDigits(rest).empty()) return std::nullopt;
    parts.exponent = text.substr(0, text.size() - rest.size());
    text = rest;
  }
  if (!text.empty()) return std::nullopt;
  return parts;
}

// The decimal order of magnitude of the parts (position of the first
// significant digit relative to the point, plus the exponent), saturated.
long DecimalOrder(const DecimalParts& parts) {
  long order = 0;
  std::string_view digits = parts.integerDigits;
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  if (!digits.empty()) {
    order = static_cast<long>(digits.size());
  } else {
    std::string_view fraction = parts.fractionDigits;
    while (!fraction.empty() && fraction.front() == '0') {
      fraction.remove_prefix(1);
      // Each zero right behind the point lowers the order by one: 0.00125 has order -2.
      --order;
    }
  }
  std::string_view exponent = parts.exponent;
  const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) exponent.remove_prefix(1);
  long value = 0;
  for (char c : exponent) value = std::min<long>(value * 10 + (c - '0'), 1'000'000'000L);
  return order + (negativeExponent ? -value : value);
}

std::optional<Extended> ConvertDecimal(std::string_view text) {
  const std::optional<DecimalParts> parts = SplitDecimal(text);
  if (!parts) return std::nullopt;
  // from_chars takes no '+' and is independent of the C and C++ locales.
  std::string_view number = text;
  // The split has found at least one digit, so number is not empty here. The sign is put back on
  // return.
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  Extended value = 0;
  const auto result = ExtendedFromChars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // The library reports too large and too small with the same error, so the order decides:
    // "1e5000" has order 1 + 5000 and is refused, "1e-5000" has 1 - 5000 and becomes zero.
    if (DecimalOrder(*parts) > 0) return std::nullopt;  // beyond the extended range
    value = 0;                                          // below it: too small to matter
  } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
    return std::nullopt;
  }
  return parts->negative ? -value : value;
}

// Tries the encoding and drops the bytes, turning the exception into an answer, so that a commit
// can refuse a number before it stores anything.
bool FitsFloat24(Extended value) {
  uint8_t bytes[3];
  try {
    ExtToFloat24(value, bytes);
  } catch (const FloatError&) {
    return false;
  }
  return true;
}

bool IsTelescopic() { return ImageByte(TelescopicBoomAddr) != 0; }

// The reach leaves here as text with two decimals and a commit parses that text again, so a reach
// of 10.123 goes into the record as 10.12.
std::string FirstReferenceReachText(const SettingsView& settings) {
  return CapacityNumberText(settings.Value(BoomLengthPointAddr[0]));
}

}  // namespace

std::string CapacityModeText(int64_t number) { return PadLeft(std::to_string(number), ModeWidth); }

std::string CapacityNumberText(Extended value) { return PadLeft(FixedDecimalText(value, NumberDecimals), NumberWidth); }

char TypedCapacityCharacter(char typed) { return typed == ',' ? '.' : typed; }

std::optional<int64_t> ParseCapacityMode(std::string_view text) {
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t magnitude = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    // The limit is 2147483648, one above the largest positive value, so that -2147483648 gets
    // through; the check behind the loop refuses the positive one. Testing after every digit also
    // keeps the 64-bit magnitude from overflowing on long input.
    if (magnitude > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  const int64_t number = negative ? -magnitude : magnitude;
  if (number > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return number;
}

std::optional<Extended> ParseCapacityNumber(std::string_view text) { return ConvertDecimal(Trimmed(text)); }

CapacityGridFill FillCapacityGrid(const SettingsView& settings) {
  CapacityGridFill fill;
  const bool telescopic = settings.Flag(TelescopicBoomAddr);
  fill.boomLengthStruckOut = !telescopic;
  int rows = settings.Byte(ModeCountAddr);
  if (rows > CapacityGridRows) rows = 0;
  for (int row = 0; row < rows; ++row) {
    CapacityGridRow& cells = fill.cells[static_cast<std::size_t>(row)];
    cells[0] = CapacityModeText(settings.Byte(CapacityCellAddr(row, 0)));
    cells[1] =
        telescopic ? CapacityNumberText(settings.Value(CapacityCellAddr(row, 1))) : FirstReferenceReachText(settings);
    for (int column = 2; column < CapacityGridColumns; ++column)
      cells[static_cast<std::size_t>(column)] = CapacityNumberText(settings.Value(CapacityCellAddr(row, column)));
  }
  return fill;
}

std::string CommitCapacityCell(int column, int row, std::string_view text) {
  const int32_t addr = CapacityCellAddr(row, column);
  std::string typed(text);
  if (column == 1 && !IsTelescopic()) typed = FirstReferenceReachText(CurrentSettings());
  if (column == 0) {
    const std::optional<int64_t> mode = ParseCapacityMode(typed);
    if (!mode) return {};
    // Going through unsigned gives negative numbers a defined low byte: -1 stores 255. 300 stores
    // 44, although the cell goes on showing 300.
    SetImageByte(addr, static_cast<uint8_t>(static_cast<uint64_t>(*mode) & 0xFFu));
    return CapacityModeText(*mode);
  }
  const std::optional<Extended> value = ParseCapacityNumber(typed);
  if (!value || !FitsFloat24(*value)) return {};
  SetValue(addr, *value);
  // Renders the typed number, not the stored one. With 16 significant bits a Float24 near 1000
  // moves in steps of 1/64, so a later fill may show other decimals.
  return CapacityNumberText(*value);
}

// A gap ends the count: mode cells "1", "2", "", "4" give 2. The loop bound keeps the result at
// 100 or less, which fits the byte.
int CountCapacityRows(const std::array<std::string, CapacityGridRows>& modeCells) {
  int rows = 0;
  while (rows < CapacityGridRows && !modeCells[static_cast<std::size_t>(rows)].empty()) ++rows;
  SetImageByte(ModeCountAddr, static_cast<uint8_t>(rows));
  return rows;
}
