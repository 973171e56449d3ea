#pragma once
// The capacity table as the capacity table dialog's grid shows and edits it:
// one row per capacity record, eight columns (mode number, boom length, then
// reach and capacity of points 1, 2, 3 side by side). Standard C++ only: the
// dialog keeps the widgets, everything that decides a text or a stored byte
// lives here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "AddressMap.h"
#include "Extended.h"
#include "SettingsView.h"

constexpr int CapacityGridRows = CapacityRecordCount;  // 100

// ---- Cell texts ---------------------------------------------------------------

// Column 0: the mode number in decimal, blanks in front up to 2 characters.
std::string CapacityModeText(int64_t number);
// Columns 1..7: "##0.00" with a point, blanks in front up to 6 characters
// (12.5 shows as " 12.50").
std::string CapacityNumberText(Extended value);

// A character typed into a cell: a comma becomes a point, anything else stays.
char TypedCapacityCharacter(char typed);

// The conversion of a cell's text. Blanks and control characters (bytes up
// to 32) at both ends are ignored; the rest must convert completely, else
// nullopt (also for an empty text).
//  - Column 0: a whole number, optional sign and decimal digits, within 32 bits.
//  - Columns 1..7: optional sign, digits with an optional point (a point as
//    the only separator, at least one digit), optional exponent ('e' or 'E',
//    optional sign, digits); within the extended range.
std::optional<int64_t> ParseCapacityMode(std::string_view text);
std::optional<Extended> ParseCapacityNumber(std::string_view text);

// ---- The grid ---------------------------------------------------------------------

using CapacityGridRow = std::array<std::string, CapacityGridColumns>;
using CapacityGridTexts = std::array<CapacityGridRow, CapacityGridRows>;

struct CapacityGridFill {
  CapacityGridTexts cells;           // rows at and after ModeCount are empty
  bool boomLengthStruckOut = false;  // a boom of fixed length: column 1 shows the first reference reach
};

// The grid of `settings`: rows 0 .. ModeCount - 1 filled from the records
// (none when ModeCount is above 100). With a boom of fixed length column 1
// shows the first reference reach (514) instead of the record's boom length.
CapacityGridFill FillCapacityGrid(const SettingsView& settings);

// The text of the cell (column, row) being left, as typed, is converted and
// stored into the program's settings image; returns the cell's new text.
//  - With a boom of fixed length, a column-1 text is first replaced by the
//    rendered first reference reach.
//  - A text that does not convert, or a number a Float24 cannot hold,
//    stores nothing and empties the cell ("").
//  - Column 0: the low 8 bits of the number go into the record's mode byte
//    directly (no settings flag changes); the cell shows the number as typed.
//  - Columns 1..7: SetValue at the record's field (marks the change); the
//    cell shows the number rendered.
// RangeError for a cell outside the grid.
std::string CommitCapacityCell(int column, int row, std::string_view text);

// The number of consecutive rows from row 0 whose mode cell is not empty;
// it becomes ModeCount, written into the image directly (no settings flag
// changes). The dialog then empties the rows from there on.
int CountCapacityRows(const std::array<std::string, CapacityGridRows>& modeCells);
