#include "SettingsComparisonText.h"

#include <algorithm>
#include <cstdio>

#include "DataFileCheck.h"
#include "SettingsComparison.h"
#include "SettingsDecode.h"
#include "SettingsFields.h"
#include "Translate.h"

namespace {

std::string FieldWord(const char* text) { return *text ? Translate("SettingsFields", text) : std::string(); }

std::string FieldName(const SettingsFieldInstance& f) {
  if (f.field->count <= 1) return FieldWord(f.field->name);
  return FieldWord(f.field->record) + " " + std::to_string(f.record + f.field->firstNumber) + ": " +
         FieldWord(f.field->name);
}

bool Covers(std::span<const uint8_t> image, int32_t address, int32_t size) {
  return static_cast<std::size_t>(address) + static_cast<std::size_t>(size) <= image.size();
}

std::string TextValue(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  const uint8_t length = image[static_cast<std::size_t>(f.address)];
  if (length == 0 || length > f.field->maxLength) {
    return FillIn(Translate("SettingsComparisonText", "(empty; length byte %1)"), {std::to_string(length)});
  }
  return FieldValueText(f, image);
}

std::string ValueText(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  if (!Covers(image, f.address, f.size)) return Translate("SettingsComparisonText", "(not in file)");
  const uint8_t* at = image.data() + f.address;
  switch (f.field->type) {
    case FieldType::Byte: return std::to_string(*at);
    case FieldType::Flag:
      return *at ? FillIn(Translate("SettingsComparisonText", "on (%1)"), {std::to_string(*at)})
                 : Translate("SettingsComparisonText", "off");
    case FieldType::Float24: {
      const uint8_t bytes[3] = {at[0], at[1], at[2]};
      std::string text = Float24Text(bytes, f.field->divisor);
      if (*f.field->unit) text += " " + FieldWord(f.field->unit);
      return text;
    }
    case FieldType::Text: return TextValue(f, image);
  }
  return {};
}

std::string HexRun(std::span<const uint8_t> image, int32_t address, int32_t size) {
  std::string text;
  char byte[4];
  for (int32_t k = address; k < address + size && static_cast<std::size_t>(k) < image.size(); ++k) {
    std::snprintf(byte, sizeof byte, "%02X", image[static_cast<std::size_t>(k)]);
    if (!text.empty()) text += ' ';
    text += byte;
  }
  return text.empty() ? Translate("SettingsComparisonText", "(not in file)") : text;
}

std::string LineValue(const std::optional<std::string>& line) {
  return line ? "\"" + *line + "\"" : Translate("SettingsComparisonText", "(no line)");
}

SettingsComparisonLine Worded(const SettingsComparisonRow& row, std::span<const uint8_t> a,
                              std::span<const uint8_t> b) {
  using Kind = SettingsComparisonRow::Kind;
  switch (row.kind) {
    case Kind::Field: {
      std::string name = FieldName(*row.field);
      if (row.notInUse) name += " " + Translate("SettingsComparisonText", "(not in use)");
      return {row.address, name, ValueText(*row.field, a), ValueText(*row.field, b)};
    }
    case Kind::ModeNamesSummary: {
      const auto summary = [&](std::span<const uint8_t> image, std::size_t lines) {
        return lines == 0 ? ValueText(*row.field, image)
                          : Translate("SettingsComparisonText", "%n line(s)", nullptr, CountOf(lines));
      };
      return {row.address, FieldName(*row.field), summary(a, row.linesA), summary(b, row.linesB)};
    }
    case Kind::ModeNameLine:
      return {
          row.address,
          FillIn(Translate("SettingsComparisonText", "%1, line %2"), {FieldName(*row.field), std::to_string(row.line)}),
          LineValue(row.lineA), LineValue(row.lineB)};
    case Kind::Unmapped: {
      const std::string name =
          row.size == 1
              ? FillIn(Translate("SettingsComparisonText", "byte %1 outside the fields"), {std::to_string(row.address)})
              : FillIn(Translate("SettingsComparisonText", "bytes %1..%2 outside the fields"),
                       {std::to_string(row.address), std::to_string(row.address + row.size - 1)});
      return {row.address, name, HexRun(a, row.address, row.size), HexRun(b, row.address, row.size)};
    }
  }
  return {};
}

}  // namespace

std::vector<SettingsComparisonLine> SettingsComparisonLines(std::span<const uint8_t> image,
                                                            std::span<const uint8_t> file) {
  static const std::vector<SettingsFieldInstance> fields = ExpandSettingsFields();
  const int32_t inUse = std::max(CapacityRowsInUse(image), CapacityRowsInUse(file));
  std::vector<SettingsComparisonLine> lines;
  for (const SettingsComparisonRow& row : CompareSettingsImages(fields, image, file, inUse)) {
    lines.push_back(Worded(row, image, file));
  }
  return lines;
}
