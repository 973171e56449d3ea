/*
 * Translates between memory spaces and command codes in both directions from one set of tables.
 * The space number is the column in each row: the five code functions index a row by it, and
 * DescribeCommandCode searches the same rows backwards to recover operation and space.
 */
#include "CommandCodes.h"

#include <array>

namespace {

// Negative, so it can never equal a uint8_t code in the backward search.
constexpr int NoCode = -1;
using CodeRow = std::array<int, 4>;  // msRam, msStorage, msSettings, msClock

constexpr CodeRow ReadCodes = {0, 7, 12, 5};
constexpr CodeRow ByteWriteCodes = {1, 8, 13, NoCode};
constexpr CodeRow WordWriteCodes = {2, 9, 14, NoCode};
constexpr CodeRow FloatWriteCodes = {3, 10, 15, NoCode};
constexpr CodeRow LongWriteCodes = {4, 11, 16, 6};

std::optional<uint8_t> Lookup(const CodeRow& row, uint8_t space) {
  // The range check must come first, as it guards the indexing after it.
  if (space >= row.size() || row[space] == NoCode) return std::nullopt;
  return static_cast<uint8_t>(row[space]);
}

struct OperationRow {
  const CodeRow& codes;
  CommandOperation operation;
  int width;
};

constexpr OperationRow OperationRows[] = {
    {ReadCodes, CommandOperation::Read, 0},           {ByteWriteCodes, CommandOperation::WriteByte, 1},
    {WordWriteCodes, CommandOperation::WriteWord, 2}, {FloatWriteCodes, CommandOperation::WriteFloat, 3},
    {LongWriteCodes, CommandOperation::WriteLong, 4},
};

}  // namespace

std::optional<uint8_t> ReadCode(uint8_t space) { return Lookup(ReadCodes, space); }
std::optional<uint8_t> ByteWriteCode(uint8_t space) { return Lookup(ByteWriteCodes, space); }
std::optional<uint8_t> WordWriteCode(uint8_t space) { return Lookup(WordWriteCodes, space); }
std::optional<uint8_t> FloatWriteCode(uint8_t space) { return Lookup(FloatWriteCodes, space); }
std::optional<uint8_t> LongWriteCode(uint8_t space) { return Lookup(LongWriteCodes, space); }

// Code 10 is found in FloatWriteCodes at column 1, giving WriteFloat, space 1 and width 3. No code
// appears twice in the tables, so the order of the rows does not matter; a new code must keep it
// that way.
std::optional<CommandCodeDescription> DescribeCommandCode(uint8_t code) {
  for (const OperationRow& row : OperationRows) {
    for (std::size_t space = 0; space < row.codes.size(); ++space) {
      if (row.codes[space] == code)
        return CommandCodeDescription{row.operation, static_cast<uint8_t>(space), row.width};
    }
  }
  // These codes belong to no table column, so they are described without a space.
  switch (code) {
    case StorageReadBeginCode: return CommandCodeDescription{CommandOperation::StorageReadBegin, std::nullopt, 0};
    case StorageReadEndCode: return CommandCodeDescription{CommandOperation::StorageReadEnd, std::nullopt, 0};
    case VersionReadCode: return CommandCodeDescription{CommandOperation::VersionRead, std::nullopt, 0};
    default: return std::nullopt;
  }
}
