#pragma once
// The comparison of two settings images field by field, before it is put
// into words: which fields differ, the mode names line by line, the bytes no
// field covers in short runs, and whether a capacity record is beyond the
// rows in use. The command line's `show A B` and the window's comparison
// with a file word the same rows each in their own way.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "SettingsFields.h"

// Bytes no field covers are listed in runs of at most this many.
constexpr int32_t UnmappedRunBytes = 8;

struct SettingsComparisonRow {
  enum class Kind {
    Field,             // a field whose bytes differ: its value in each image
    ModeNamesSummary,  // the mode names, one side empty or unreadable: its value against the other's line count
    ModeNameLine,      // one line of the mode names that differs
    Unmapped,          // a run of bytes no field covers that differ
  };
  Kind kind = Kind::Field;
  const SettingsFieldInstance* field = nullptr;  // all but Unmapped; points into the list compared with
  int32_t address = 0;                           // the field's, or the run's first byte
  int32_t size = 0;                              // Unmapped: the run's bytes
  bool notInUse = false;                         // Field: a capacity record beyond the rows in use in both
  int line = 0;                                  // ModeNameLine: 1-based
  std::optional<std::string> lineA, lineB;       // ModeNameLine: UTF-8 lines, nullopt where the image has none
  std::size_t linesA = 0, linesB = 0;            // ModeNamesSummary: lines of each side (0 for the empty one)
};

// The mode names of `image` as their lines (Windows-1251 text converted to
// UTF-8 and split at CR LF); nothing when the length byte reads as empty or
// beyond its slot.
std::vector<std::string> ModeNameLines(const SettingsFieldInstance& modeNames, std::span<const uint8_t> image);

// Whether `field` is one of the capacity records' fields, or the mode names.
bool IsCapacityRecordField(const SettingsFieldInstance& field);
bool IsModeNamesField(const SettingsFieldInstance& field);

// The rows in which a and b differ, in address order. `fields` is
// ExpandSettingsFields(); `capacityRowsInUse` the larger of the two images'
// counts of capacity records in use.
std::vector<SettingsComparisonRow> CompareSettingsImages(const std::vector<SettingsFieldInstance>& fields,
                                                         std::span<const uint8_t> a, std::span<const uint8_t> b,
                                                         int32_t capacityRowsInUse);
