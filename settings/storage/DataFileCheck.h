#pragma once
// Checks of settings files (.krn) and storage files (.nkp) read by tools:
// whether the bytes can be a file of that kind at all, and which parts of a
// settings file are damaged. Texts are UTF-8, one problem each.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Why `size` bytes cannot be a settings file: empty, truncated, a storage
// dump, too long. Empty when they can (4938 bytes as saved, up to the 4946
// bytes of a whole image).
std::string SettingsFileSizeProblem(std::size_t size);

// Why `size` bytes cannot be a storage file (which holds exactly 65536).
std::string StorageFileSizeProblem(std::size_t size);

// True when every byte is 0xFF (erased memory) and there is at least one.
bool AllBytesErased(std::span<const uint8_t> bytes);

// One damaged part of a settings image, for callers that word it themselves.
struct SettingsDamageFinding {
  enum class Kind {
    Erased,      // every byte is 0xFF: erased settings memory
    TextLength,  // a counted text's length byte lies beyond its slot
    ModeCount,   // the capacity-mode count exceeds the table's records
  };
  Kind kind;
  int32_t address = 0;  // of the text or the mode count
  std::string name;     // TextLength: the field's name in the address map
  int32_t found = 0;    // the length byte or the mode count
  int32_t limit = 0;    // the slot's characters or the table's records
};

// Damaged settings: erased memory (alone, as nothing else then means
// anything), counted texts whose length byte lies beyond their slot, a
// capacity-mode count above the table's 100 records; in address order.
std::vector<SettingsDamageFinding> FindSettingsDamage(std::span<const uint8_t> image);
// The same, one English text each.
std::vector<std::string> SettingsDamage(std::span<const uint8_t> image);

// Records of the capacity table in use: the mode count, at most 100 (0 when
// the byte lies beyond the file).
int32_t CapacityRowsInUse(std::span<const uint8_t> image);
