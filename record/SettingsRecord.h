#pragma once
// The crane's settings record for its documents, as a list of blocks
// (headings, lines, tables, charts) that a renderer lays out on A4 pages:
// the settings in readable form, the sensor calibrations, the capacity table
// with each mode's load chart and, with a storage file, the service
// information, the load histogram and the duty class. Texts are Russian, in
// UTF-8. Standard C++ only: what the record says is decided here, how it
// looks by the renderer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "DutyClass.h"
#include "Interaction.h"
#include "StorageReport.h"

struct RecordTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> widths;      // relative column widths
  std::vector<bool> alarmRows;  // rows drawn in red (none when empty)
};

struct RecordChart {
  enum class Kind { Curve, Bars };
  Kind kind = Kind::Curve;
  std::string title, xLabel, yLabel;
  std::vector<double> x, y;         // Curve: the points
  std::vector<std::string> labels;  // Bars: one label per bar, the values in y
  std::vector<bool> highlighted;    // Bars: drawn in the warning colour
  double yMax = 0;                  // the value axis runs from 0 to this
};

struct RecordBlock {
  enum class Kind { Heading, Subheading, Line, Table, Chart, PageBreak };
  Kind kind = Kind::Line;
  std::string text;
  RecordTable table;
  RecordChart chart;
};

struct SettingsRecord {
  std::string title;
  std::string footer;  // on every page: the file and the date of printing
  std::vector<RecordBlock> blocks;
};

// `settings`: the bytes of a settings file (a shorter file leaves the rest
// zero). `storage`: a decoded storage file, or null; with it comes a page of
// the crane's duty class, measured against `design` when that is given.
// `printedAt`: the date of printing as it is to be shown.
SettingsRecord BuildSettingsRecord(std::span<const uint8_t> settings, const std::string& settingsName,
                                   const StorageReport* storage, const std::string& storageName,
                                   const std::string& printedAt, std::optional<DesignClasses> design = std::nullopt);

// The storage pages and the duty page alone, for a storage file opened
// without settings.
SettingsRecord BuildStorageRecord(const StorageReport& storage, const std::string& storageName,
                                  const std::string& printedAt, std::optional<DesignClasses> design = std::nullopt);

// The moment of printing as the record shows it: "21.12.2026 10:57".
std::string RecordPrintedAt(const LocalDateTime& now);

// "21.12.2026 10:57:30" of a date-time double (days since 30.12.1899).
std::string RecordDateTime(double dateTime);
