#pragma once
// The rule by which bytes are accepted as a settings file (.krn) or a
// storage file (.nkp): what a check found, as a kind and its numbers. The
// window and the command line word the findings themselves, each from its
// own table of texts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct FileFinding {
  enum class Kind {
    Empty,         // no byte at all
    StorageFile,   // a storage file's size, where a settings file was wanted
    SettingsFile,  // a settings file's size, where a storage file was wanted
    Truncated,     // fewer bytes than a file of its kind holds
    TooLong,       // more bytes than a file of its kind may hold
    Erased,        // every byte is 0xFF: erased memory
    TextLength,    // a counted text's length byte lies beyond its slot
    ModeCount,     // the capacity-mode count exceeds the table's records
  };
  enum class File { Settings, Storage };
  FileFinding(Kind found, File checkedAs = File::Settings) : kind(found), file(checkedAs) {}
  Kind kind;
  File file;                 // the kind of file the bytes were checked as
  std::size_t size = 0;      // the size kinds: the file's bytes
  std::size_t expected = 0;  // the size kinds: what a file of its kind holds (a settings file as saved)
  std::size_t largest = 0;   // the size kinds: the most bytes a file of its kind may hold
  int32_t address = 0;       // TextLength, ModeCount: of the text or the mode count
  std::string name;          // TextLength: the field's name in the address map
  int32_t found = 0;         // TextLength, ModeCount: the length byte or the mode count
  int32_t limit = 0;         // TextLength, ModeCount: the slot's characters or the table's records
};

// Why `size` bytes cannot be a settings file (empty, a storage file's size,
// truncated, too long); nothing when they can: 4938 bytes as saved, up to
// the 4946 bytes of a whole image.
std::optional<FileFinding> CheckSettingsFileSize(std::size_t size);
// Why `size` bytes cannot be a storage file, which holds exactly 65536.
std::optional<FileFinding> CheckStorageFileSize(std::size_t size);

// True when every byte is 0xFF (erased memory) and there is at least one.
bool AllBytesErased(std::span<const uint8_t> bytes);

// Damaged settings: erased memory (alone, as nothing else then means
// anything), counted texts whose length byte lies beyond their slot, a
// capacity-mode count above the table's 100 records; in address order.
std::vector<FileFinding> FindSettingsDamage(std::span<const uint8_t> image);

// The whole rule for a settings file: its size, then its content; the first
// thing that refuses it, or nothing when it is accepted.
std::optional<FileFinding> CheckSettingsFile(std::span<const uint8_t> bytes);

// Records of the capacity table in use: the mode count, at most 100 (0 when
// the byte lies beyond the file).
int32_t CapacityRowsInUse(std::span<const uint8_t> image);
