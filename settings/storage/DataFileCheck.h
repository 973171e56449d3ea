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

// Damaged settings: erased memory, counted texts whose length byte lies
// beyond their slot, a capacity-mode count above the table's 100 records.
std::vector<std::string> SettingsDamage(std::span<const uint8_t> image);

// Records of the capacity table in use: the mode count, at most 100 (0 when
// the byte lies beyond the file).
int32_t CapacityRowsInUse(std::span<const uint8_t> image);
