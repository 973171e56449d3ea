#include "ShowCommand.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <span>
#include <vector>

#include "AddressMap.h"
#include "Cp1251.h"
#include "DataFileCheck.h"
#include "ExitCodes.h"
#include "InputFile.h"
#include "SettingsDecode.h"
#include "SettingsFields.h"
#include "StorageLayout.h"
#include "TextWidth.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr std::size_t NameWidth = 44;
constexpr std::size_t ValueColumnMax = 36;

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file's bytes when they can be a settings file; the reason otherwise.
std::optional<Bytes> LoadSettingsInput(const std::string& path) {
  std::string error;
  auto bytes = ReadInputFile(path, static_cast<std::size_t>(StorageSize) + 1, error);
  if (bytes) error = SettingsFileSizeProblem(bytes->size());
  if (!error.empty()) {
    std::cerr << "kameya7-cli: " << path << ": " << error << std::endl;
    return std::nullopt;
  }
  return bytes;
}

bool IsCapacityField(const SettingsFieldInstance& f) {
  return f.field->count == CapacityRecordCount && f.field->stride == CapacityRecord::Size;
}

bool IsModeNames(const SettingsFieldInstance& f) { return f.address == ModeNamesAddr; }

// The mode names as their lines (raw text split at CR LF), nothing when the
// length byte reads as empty.
std::vector<std::string> ModeNameLines(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  const uint8_t length = image[static_cast<std::size_t>(f.address)];
  if (length == 0 || length > f.field->maxLength) return {};
  const std::string text =
      Cp1251ToUtf8(std::string(reinterpret_cast<const char*>(image.data() + f.address + 1), length));
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", begin);
    lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 2;
  }
  return lines;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string AddressColumn(int32_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "%8d  ", address);
  return text;
}

void PrintLine(int32_t address, const std::string& name, const std::string& value) {
  std::cout << AddressColumn(address) << PadRight(name, NameWidth) << "  " << value << '\n';
}

void PrintModeNames(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  const std::vector<std::string> lines = ModeNameLines(f, image);
  if (lines.empty()) {
    PrintLine(f.address, f.name, FieldValueText(f, image));
    return;
  }
  PrintLine(f.address, f.name, std::to_string(lines.size()) + " lines:");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::cout << std::string(12, ' ') << PadRight(std::to_string(i + 1), 4) << '"' << lines[i] << "\"\n";
  }
}

// The capacity table's fields of one record, in the order the capacity grid
// shows them (mode, boom length, then reach and capacity point by point).
std::vector<const SettingsFieldInstance*> CapacityRow(const std::vector<SettingsFieldInstance>& fields,
                                                      int32_t record) {
  std::vector<const SettingsFieldInstance*> row;
  for (int32_t offset : CapacityColumnOffsets) {
    const int32_t address = CapacityRecordAddr(record, offset);
    for (const auto& f : fields) {
      if (f.address == address && IsCapacityField(f)) row.push_back(&f);
    }
  }
  return row;
}

void PrintCapacityTable(const std::vector<SettingsFieldInstance>& fields, std::span<const uint8_t> image) {
  const int32_t rows = CapacityRowsInUse(image);
  PrintLine(CapacityTableAddr, "capacity table",
            std::to_string(rows) + " of " + std::to_string(CapacityRecordCount) + " records in use");
  if (rows == 0) return;
  constexpr std::size_t Cell = 13;
  std::string header = std::string(12, ' ') + PadRight("record", 8);
  for (const SettingsFieldInstance* f : CapacityRow(fields, 0)) header += PadRight(f->field->name, Cell);
  std::cout << TrimRight(header) << '\n';
  for (int32_t r = 0; r < rows; ++r) {
    std::string line = std::string(12, ' ') + PadRight(std::to_string(r), 8);
    for (const SettingsFieldInstance* f : CapacityRow(fields, r)) line += PadRight(FieldValueText(*f, image), Cell);
    std::cout << TrimRight(line) << '\n';
  }
}

int ReportDamage(const std::string& path, const std::vector<std::string>& damage) {
  for (const std::string& line : damage) std::cerr << "kameya7-cli: " << path << ": " << line << std::endl;
  return damage.empty() ? ExitOk : ExitDamaged;
}

bool RefuseErased(const std::string& path, std::span<const uint8_t> image) {
  if (!AllBytesErased(image)) return false;
  std::cerr << "kameya7-cli: " << path << ": every byte is 0xFF: erased settings memory, nothing to show"
            << std::endl;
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
  return text;
}

void AddModeNameRows(const SettingsFieldInstance& f, std::span<const uint8_t> a, std::span<const uint8_t> b,
                     std::vector<DiffRow>& rows) {
  const auto linesA = ModeNameLines(f, a), linesB = ModeNameLines(f, b);
  if (linesA.empty() || linesB.empty()) {
    rows.push_back({f.address, f.name, FieldValueText(f, a), FieldValueText(f, b)});
    return;
  }
  const std::size_t count = std::max(linesA.size(), linesB.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string lineA = i < linesA.size() ? "\"" + linesA[i] + "\"" : "(no line)";
    const std::string lineB = i < linesB.size() ? "\"" + linesB[i] + "\"" : "(no line)";
    if (lineA != lineB) rows.push_back({f.address, f.name + ", line " + std::to_string(i + 1), lineA, lineB});
  }
}

std::vector<DiffRow> DiffRows(const std::vector<SettingsFieldInstance>& fields, std::span<const uint8_t> a,
                              std::span<const uint8_t> b) {
  std::vector<DiffRow> rows;
  const int32_t inUse = std::max(CapacityRowsInUse(a), CapacityRowsInUse(b));
  for (const SettingsDifference& d : DiffSettingsImages(fields, a, b)) {
    if (!d.field) {
      rows.push_back({d.address,
                      "unmapped bytes " + std::to_string(d.address) + ".." + std::to_string(d.address + d.size - 1),
                      HexRun(a, d.address, d.size), HexRun(b, d.address, d.size)});
      continue;
    }
    const SettingsFieldInstance& f = *d.field;
    if (IsModeNames(f)) {
      AddModeNameRows(f, a, b, rows);
      continue;
    }
    std::string name = f.name;
    if (IsCapacityField(f) && f.record >= inUse) name += " (not in use)";
    rows.push_back({f.address, name, FieldValueText(f, a), FieldValueText(f, b)});
  }
  return rows;
}

std::size_t ColumnWidth(const std::vector<DiffRow>& rows, const std::string& header, std::string DiffRow::*value) {
  std::size_t width = DisplayWidth(header);
  for (const DiffRow& row : rows) width = std::max(width, DisplayWidth(row.*value));
  return std::min(width, ValueColumnMax);
}

void PrintDiff(const std::vector<DiffRow>& rows, const std::string& nameA, const std::string& nameB) {
  const std::size_t widthA = ColumnWidth(rows, nameA, &DiffRow::a);
  std::cout << " address  " << PadRight("field", NameWidth) << "  " << PadRight(nameA, widthA) << "  " << nameB
            << '\n';
  for (const DiffRow& row : rows) {
    std::cout << AddressColumn(row.address) << PadRight(row.name, NameWidth) << "  " << PadRight(row.a, widthA)
              << "  " << row.b << '\n';
  }
}

}  // namespace

int ShowSettingsFile(const std::string& path) {
  const auto bytes = LoadSettingsInput(path);
  if (!bytes) return ExitFailed;
  const std::span<const uint8_t> image(*bytes);
  if (RefuseErased(path, image)) return ExitFailed;
  const std::vector<SettingsFieldInstance> fields = ExpandSettingsFields();
  std::cout << "Settings file " << path << " (" << bytes->size() << " bytes)\n\n";
  std::cout << " address  " << PadRight("field", NameWidth) << "  value\n";
  bool capacityShown = false;
  for (const SettingsFieldInstance& f : fields) {
    if (IsCapacityField(f)) {
      if (!capacityShown) PrintCapacityTable(fields, image);
      capacityShown = true;
    } else if (IsModeNames(f)) {
      PrintModeNames(f, image);
    } else {
      PrintLine(f.address, f.name, FieldValueText(f, image));
    }
  }
  std::cout << std::flush;
  return ReportDamage(path, SettingsDamage(image));
}

int CompareSettingsFiles(const std::string& pathA, const std::string& pathB) {
  const auto a = LoadSettingsInput(pathA);
  const auto b = LoadSettingsInput(pathB);
  if (!a || !b) return ExitFailed;
  if (RefuseErased(pathA, *a) || RefuseErased(pathB, *b)) return ExitFailed;
  const std::vector<SettingsFieldInstance> fields = ExpandSettingsFields();
  const std::vector<DiffRow> rows = DiffRows(fields, *a, *b);
  std::string nameA = BaseName(pathA), nameB = BaseName(pathB);
  if (nameA == nameB) nameA = pathA, nameB = pathB;
  if (rows.empty()) {
    std::cout << nameA << " and " << nameB << ": no differences\n" << std::flush;
  } else {
    std::cout << nameA << " and " << nameB << ": " << rows.size() << (rows.size() == 1 ? " difference" : " differences")
              << "\n\n";
    PrintDiff(rows, nameA, nameB);
    std::cout << std::flush;
  }
  const int damagedA = ReportDamage(pathA, SettingsDamage(*a));
  const int damagedB = ReportDamage(pathB, SettingsDamage(*b));
  return damagedA != ExitOk ? damagedA : damagedB;
}
