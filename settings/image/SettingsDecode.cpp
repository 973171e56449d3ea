#include "SettingsDecode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "Cp1251.h"
#include "Errors.h"
#include "Float24.h"
#include "PointNumber.h"

namespace {

bool Covers(std::span<const uint8_t> image, int32_t address, int32_t size) {
  return address >= 0 && size >= 0 &&
         static_cast<std::size_t>(address) + static_cast<std::size_t>(size) <= image.size();
}

// `value` with `digits` significant digits, in plain notation unless the
// number is very large or very small ("20", "0.00125", "8.506929e+37").
std::string DoubleText(double value, int digits) {
  // Printing a double avoids the C runtimes that do not print the 80-bit
  // type; a Float24's 16 significant bits fit a double exactly.
  const std::string scientific = PointNumber(value, NumberStyle::Scientific, digits - 1);
  const int exponent = std::atoi(std::strchr(scientific.c_str(), 'e') + 1);
  if (exponent >= -6 && exponent < 16)
    return PointNumber(value, NumberStyle::Fixed, std::max(0, digits - 1 - exponent));
  return scientific;
}

bool EncodesTo(const std::string& text, int32_t divisor, const uint8_t (&bytes)[3]) {
  uint8_t again[3] = {0, 0, 0};
  try {
    ExtToFloat24(static_cast<Extended>(ReadPointNumber(text).value_or(0)) * divisor, again);
  } catch (const FloatError&) {
    return false;
  }
  return std::equal(std::begin(again), std::end(again), std::begin(bytes));
}

std::string Hex(std::span<const uint8_t> bytes) {
  std::string text;
  char byte[4];
  for (uint8_t b : bytes) {
    std::snprintf(byte, sizeof byte, "%02X", b);
    if (!text.empty()) text += ' ';
    text += byte;
  }
  return text;
}

std::string TextValue(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  const int32_t length = image[static_cast<std::size_t>(f.address)];
  if (length == 0 || length > f.field->maxLength) {
    return "(empty; length byte " + std::to_string(length) + ")";
  }
  const auto* first = reinterpret_cast<const char*>(image.data() + f.address + 1);
  return "\"" + Cp1251ToUtf8(std::string(first, static_cast<std::size_t>(length))) + "\"";
}

}  // namespace

std::string Float24Text(const uint8_t (&bytes)[3], int32_t divisor) {
  const auto value = static_cast<double>(Float24ToExt(bytes) / divisor);
  for (int digits = 1; digits <= 17; ++digits) {
    std::string text = DoubleText(value, digits);
    if (EncodesTo(text, divisor, bytes)) return text;
  }
  // Bytes no number encodes to (a negative zero, the top exponents, which
  // decode two binary orders lower): seven significant digits.
  return PointNumber(value, NumberStyle::General, 7);
}

std::string FieldValueText(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  if (!Covers(image, f.address, f.size)) return "(not in file)";
  const uint8_t* at = image.data() + f.address;
  switch (f.field->type) {
    case FieldType::Byte: return std::to_string(*at);
    case FieldType::Flag: return *at ? "on (" + std::to_string(*at) + ")" : "off";
    case FieldType::Float24: {
      const uint8_t bytes[3] = {at[0], at[1], at[2]};
      std::string text = Float24Text(bytes, f.field->divisor);
      if (*f.field->unit) text += std::string(" ") + f.field->unit;
      return text;
    }
    case FieldType::Text: return TextValue(f, image);
  }
  return {};
}

std::string FieldBytesHex(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  if (!Covers(image, f.address, 1)) return {};
  int32_t size = f.size;
  if (f.field->type == FieldType::Text)
    size = 1 + std::min<int32_t>(image[static_cast<std::size_t>(f.address)], f.field->maxLength);
  size = std::min<int32_t>(size, static_cast<int32_t>(image.size()) - f.address);
  return Hex(image.subspan(static_cast<std::size_t>(f.address), static_cast<std::size_t>(size)));
}

namespace {

uint8_t ByteOr(std::span<const uint8_t> image, int32_t k, bool& present) {
  present = static_cast<std::size_t>(k) < image.size();
  return present ? image[static_cast<std::size_t>(k)] : 0;
}

bool ByteDiffers(std::span<const uint8_t> a, std::span<const uint8_t> b, int32_t k) {
  bool inA = false, inB = false;
  const uint8_t x = ByteOr(a, k, inA), y = ByteOr(b, k, inB);
  return inA != inB || x != y;
}

bool RangeDiffers(std::span<const uint8_t> a, std::span<const uint8_t> b, int32_t address, int32_t size) {
  for (int32_t k = address; k < address + size; ++k)
    if (ByteDiffers(a, b, k)) return true;
  return false;
}

}  // namespace

std::vector<SettingsDifference> DiffSettingsImages(const std::vector<SettingsFieldInstance>& fields,
                                                   std::span<const uint8_t> a, std::span<const uint8_t> b) {
  std::vector<SettingsDifference> differences;
  const auto end = static_cast<int32_t>(std::max(a.size(), b.size()));
  std::size_t next = 0;  // fields are in address order
  int32_t k = 0;
  while (k < end) {
    while (next < fields.size() && fields[next].address + fields[next].size <= k) ++next;
    if (next < fields.size() && fields[next].address <= k) {
      const SettingsFieldInstance& f = fields[next];
      if (RangeDiffers(a, b, f.address, f.size)) differences.push_back({&f, f.address, f.size});
      k = f.address + f.size;
      continue;
    }
    const int32_t gapEnd = next < fields.size() ? std::min(end, fields[next].address) : end;
    int32_t run = k;
    while (run < gapEnd) {
      if (!ByteDiffers(a, b, run)) {
        ++run;
        continue;
      }
      int32_t runEnd = run;
      while (runEnd < gapEnd && ByteDiffers(a, b, runEnd)) ++runEnd;
      differences.push_back({nullptr, run, runEnd - run});
      run = runEnd;
    }
    k = gapEnd;
  }
  return differences;
}
