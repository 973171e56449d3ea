#include "ShowCommand.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "AddressMap.h"
#include "Cp1251.h"
#include "DamageLines.h"
#include "DataFileCheck.h"
#include "ExitCodes.h"
#include "FileCheckText.h"
#include "InputFile.h"
#include "RecorderMemory.h"
#include "SettingsComparison.h"
#include "SettingsDecode.h"
#include "SettingsFields.h"
#include "TerminalText.h"
#include "TextWidth.h"
#include "Translate.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The file's bytes when they can be a settings file; the reason otherwise.
std::optional<Bytes> LoadSettingsInput(const std::string& path) {
  std::string error;
  auto input = ReadInputFile(path, static_cast<std::size_t>(StorageSize) + 1, error);
  if (input) error = SettingsFileSizeProblem(input->fileSize);
  if (!error.empty()) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": " << error << std::endl;
    return std::nullopt;
  }
  return std::move(input->bytes);
}

// Every field of the settings memory, expanded once.
const std::vector<SettingsFieldInstance>& Fields() {
  static const std::vector<SettingsFieldInstance> fields = ExpandSettingsFields();
  return fields;
}

bool IsCapacityField(const SettingsFieldInstance& f) { return IsCapacityRecordField(f); }

bool IsModeNames(const SettingsFieldInstance& f) { return IsModeNamesField(f); }

// A field's value as printed: the file's texts with their control
// characters made visible.
std::string ValueText(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  return VisibleText(FieldValueText(f, image));
}

// The mode names as their lines, each made visible; nothing when the
// length byte reads as empty.
std::vector<std::string> VisibleModeNameLines(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  std::vector<std::string> lines = ModeNameLines(f, image);
  for (std::string& line : lines) line = VisibleText(line);
  return lines;
}

std::string LinesText(std::size_t count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string AddressColumn(int32_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "%8d  ", address);
  return text;
}

const std::string Indent(12, ' ');

// One printed field: address, name, value, and the lines that follow it
// (the mode names, the capacity table).
struct ShowRow {
  int32_t address;
  std::string name, value;
  std::vector<std::string> below;
};

void AddModeNames(const SettingsFieldInstance& f, std::span<const uint8_t> image, std::vector<ShowRow>& rows) {
  const std::vector<std::string> lines = VisibleModeNameLines(f, image);
  if (lines.empty()) {
    rows.push_back({f.address, f.name, ValueText(f, image), {}});
    return;
  }
  ShowRow row{f.address, f.name, LinesText(lines.size()) + ":", {}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    row.below.push_back(Indent + PadRight(std::to_string(i + 1), 4) + '"' + lines[i] + '"');
  }
  rows.push_back(std::move(row));
}

// The capacity table's fields by address.
using CapacityFields = std::map<int32_t, const SettingsFieldInstance*>;

const CapacityFields& CapacityFieldsByAddress() {
  static const CapacityFields byAddress = [] {
    CapacityFields fields;
    for (const auto& f : Fields()) {
      if (IsCapacityField(f)) fields.emplace(f.address, &f);
    }
    return fields;
  }();
  return byAddress;
}

// The capacity table's fields of one record, in the order the capacity grid
// shows them (mode, boom length, then reach and capacity point by point).
std::vector<const SettingsFieldInstance*> CapacityRow(const CapacityFields& fields, int32_t record) {
  std::vector<const SettingsFieldInstance*> row;
  for (int32_t offset : CapacityColumnOffsets) {
    if (const auto f = fields.find(CapacityRecordAddr(record, offset)); f != fields.end()) row.push_back(f->second);
  }
  return row;
}

// Cells in columns as wide as their widest cell, two blanks apart.
std::vector<std::string> Columns(const std::vector<std::vector<std::string>>& cells, const std::string& indent) {
  std::vector<std::size_t> widths;
  for (const auto& row : cells) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  std::vector<std::string> lines;
  for (const auto& row : cells) {
    std::string line = indent;
    for (std::size_t c = 0; c < row.size(); ++c) line += PadRight(row[c], widths[c]) + "  ";
    lines.push_back(TrimRight(line));
  }
  return lines;
}

void AddCapacityTable(std::span<const uint8_t> image, std::vector<ShowRow>& rows) {
  const int32_t inUse = CapacityRowsInUse(image);
  ShowRow row{CapacityTableAddr,
              "capacity table",
              std::to_string(inUse) + " of " + std::to_string(CapacityRecordCount) + " records in use",
              {}};
  if (inUse > 0) {
    const CapacityFields& byAddress = CapacityFieldsByAddress();
    std::vector<std::vector<std::string>> cells(1, std::vector<std::string>{"record"});
    for (const SettingsFieldInstance* f : CapacityRow(byAddress, 0)) cells[0].push_back(f->field->name);
    for (int32_t r = 0; r < inUse; ++r) {
      std::vector<std::string> line{std::to_string(r)};
      for (const SettingsFieldInstance* f : CapacityRow(byAddress, r)) line.push_back(ValueText(*f, image));
      cells.push_back(std::move(line));
    }
    row.below = Columns(cells, Indent);
  }
  rows.push_back(std::move(row));
}

void PrintRows(const std::vector<ShowRow>& rows) {
  std::size_t nameWidth = DisplayWidth("field");
  for (const ShowRow& row : rows) nameWidth = std::max(nameWidth, DisplayWidth(row.name));
  std::cout << " address  " << PadRight("field", nameWidth) << "  value\n";
  for (const ShowRow& row : rows) {
    std::cout << TrimRight(AddressColumn(row.address) + PadRight(row.name, nameWidth) + "  " + row.value) << '\n';
    for (const std::string& line : row.below) std::cout << line << '\n';
  }
}

bool RefuseErased(const std::string& path, std::span<const uint8_t> image) {
  if (!AllBytesErased(image)) return false;
  std::cerr << "kameya7-cli: " << VisiblePath(path) << ": "
            << Translate("ShowCommand", "every byte is 0xFF: erased settings memory, nothing to show") << std::endl;
  return true;
}

// ---- Two files --------------------------------------------------------------

struct DiffRow {
  int32_t address;
  std::string name, a, b;
};

std::string HexRun(std::span<const uint8_t> image, int32_t address, int32_t size) {
  std::string text;
  char byte[4];
  for (int32_t k = address; k < address + size; ++k) {
    if (static_cast<std::size_t>(k) >= image.size()) break;
    std::snprintf(byte, sizeof byte, "%02X", image[static_cast<std::size_t>(k)]);
    if (!text.empty()) text += ' ';
    text += byte;
  }
  return text.empty() ? "(not in file)" : text;
}

std::string LineText(const std::optional<std::string>& line) {
  return line ? "\"" + VisibleText(*line) + "\"" : "(no line)";
}

DiffRow WordedRow(const SettingsComparisonRow& row, std::span<const uint8_t> a, std::span<const uint8_t> b) {
  using Kind = SettingsComparisonRow::Kind;
  switch (row.kind) {
    case Kind::Field: {
      const SettingsFieldInstance& f = *row.field;
      return {row.address, f.name + (row.notInUse ? " (not in use)" : ""), ValueText(f, a), ValueText(f, b)};
    }
    case Kind::ModeNamesSummary: {
      // An empty or unreadable side: its value against the other's line count.
      const auto summary = [&](std::span<const uint8_t> image, std::size_t lines) {
        return lines == 0 ? ValueText(*row.field, image) : LinesText(lines);
      };
      return {row.address, row.field->name, summary(a, row.linesA), summary(b, row.linesB)};
    }
    case Kind::ModeNameLine:
      return {row.address, row.field->name + ", line " + std::to_string(row.line), LineText(row.lineA),
              LineText(row.lineB)};
    case Kind::Unmapped: {
      const int32_t last = row.address + row.size - 1;
      const std::string name = row.size == 1
                                   ? "unmapped byte " + std::to_string(row.address)
                                   : "unmapped bytes " + std::to_string(row.address) + ".." + std::to_string(last);
      return {row.address, name, HexRun(a, row.address, row.size), HexRun(b, row.address, row.size)};
    }
  }
  return {};
}

std::vector<DiffRow> DiffRows(const std::vector<SettingsFieldInstance>& fields, std::span<const uint8_t> a,
                              std::span<const uint8_t> b) {
  std::vector<DiffRow> rows;
  const int32_t inUse = std::max(CapacityRowsInUse(a), CapacityRowsInUse(b));
  for (const SettingsComparisonRow& row : CompareSettingsImages(fields, a, b, inUse)) {
    rows.push_back(WordedRow(row, a, b));
  }
  return rows;
}

// A cell wider than this (a long line of mode names) does not widen its
// column; it only pushes the rest of its own row to the right.
constexpr std::size_t AlignedCellWidthAtMost = 32;

using DiffCell = std::string DiffRow::*;

std::size_t ColumnWidth(const std::vector<DiffRow>& rows, const std::string& header, DiffCell cell) {
  std::size_t width = DisplayWidth(header);
  for (const DiffRow& row : rows) {
    const std::size_t cellWidth = DisplayWidth(row.*cell);
    if (cellWidth <= AlignedCellWidthAtMost) width = std::max(width, cellWidth);
  }
  return width;
}

void PrintDiff(const std::vector<DiffRow>& rows, const std::string& nameA, const std::string& nameB) {
  const std::size_t nameWidth = ColumnWidth(rows, "field", &DiffRow::name);
  const std::size_t widthA = ColumnWidth(rows, nameA, &DiffRow::a);
  std::cout << " address  " << PadRight("field", nameWidth) << "  " << PadRight(nameA, widthA) << "  " << nameB << '\n';
  for (const DiffRow& row : rows) {
    std::cout << AddressColumn(row.address) << PadRight(row.name, nameWidth) << "  " << PadRight(row.a, widthA) << "  "
              << row.b << '\n';
  }
}

}  // namespace

int ShowSettingsFile(const std::string& path) {
  const auto bytes = LoadSettingsInput(path);
  if (!bytes) return ExitFailed;
  const std::span<const uint8_t> image(*bytes);
  if (RefuseErased(path, image)) return ExitFailed;
  const std::vector<SettingsFieldInstance>& fields = Fields();
  std::vector<ShowRow> rows;
  bool capacityShown = false;
  for (const SettingsFieldInstance& f : fields) {
    if (IsCapacityField(f)) {
      if (!capacityShown) AddCapacityTable(image, rows);
      capacityShown = true;
    } else if (IsModeNames(f)) {
      AddModeNames(f, image, rows);
    } else {
      rows.push_back({f.address, f.name, ValueText(f, image), {}});
    }
  }
  std::cout << FillIn(Translate("ShowCommand", "Settings file %1 (%n bytes)", nullptr, CountOf(bytes->size())),
                      {VisiblePath(path)})
            << "\n\n";
  PrintRows(rows);
  std::cout << std::flush;
  return PrintDamage(path, SettingsDamage(image));
}

std::size_t CountSettingsDifferences(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return DiffRows(Fields(), a, b).size();
}

void PrintSettingsDifferences(std::span<const uint8_t> a, std::span<const uint8_t> b, const std::string& nameA,
                              const std::string& nameB) {
  PrintDiff(DiffRows(Fields(), a, b), nameA, nameB);
  std::cout << std::flush;
}

int CompareSettingsFiles(const std::string& pathA, const std::string& pathB) {
  const auto a = LoadSettingsInput(pathA);
  const auto b = LoadSettingsInput(pathB);
  if (!a || !b) return ExitFailed;
  if (RefuseErased(pathA, *a) || RefuseErased(pathB, *b)) return ExitFailed;
  const std::vector<SettingsFieldInstance>& fields = Fields();
  const std::vector<DiffRow> rows = DiffRows(fields, *a, *b);
  std::string nameA = VisiblePath(BaseName(pathA)), nameB = VisiblePath(BaseName(pathB));
  if (nameA == nameB) nameA = VisiblePath(pathA), nameB = VisiblePath(pathB);
  if (rows.empty()) {
    std::cout << FillIn(Translate("ShowCommand", "%1 and %2: no differences"), {nameA, nameB}) << "\n" << std::flush;
  } else {
    std::cout << FillIn(Translate("ShowCommand", "%1 and %2: %n difference(s)", nullptr, CountOf(rows.size())),
                        {nameA, nameB})
              << "\n\n";
    PrintDiff(rows, nameA, nameB);
    std::cout << std::flush;
  }
  const int damagedA = PrintDamage(pathA, SettingsDamage(*a));
  const int damagedB = PrintDamage(pathB, SettingsDamage(*b));
  return damagedA != ExitOk ? damagedA : damagedB;
}
