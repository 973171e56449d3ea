/*
 * Saves the four memories and the clock offset as separate files and reads them back. Loading and
 * saving walk the same table, so a file name and its memory are paired in one place. Each file
 * succeeds or fails by itself.
 */
#include "StateDir.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace sim {

namespace {
using MemorySpace = std::vector<uint8_t> Memories::*;
// Pairs a file name with a pointer to the Memories member it holds.
struct SpaceFile {
  const char* name;
  MemorySpace space;
};
const SpaceFile kFiles[] = {{"ram.bin", &Memories::ram},
                            {"storage.bin", &Memories::storage},
                            {"settings.bin", &Memories::settings},
                            {"clock.bin", &Memories::clock}};
const char kOffsetFile[] = "clock-offset";

bool ReadFile(const std::string& path, std::vector<uint8_t>& into) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Checked before the assignment, so a short or long file leaves the caller's memory alone.
  if (bytes.size() != kMemorySize) return false;
  into = std::move(bytes);
  return true;
}

bool WriteFileAtomically(const std::string& path, const char* data, std::size_t size) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file.write(data, std::streamsize(size))) return false;
    // Closing flushes the buffer, so a full disk may show only now; the rename must wait for this
    // check.
    file.close();
    if (!file) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}
}  // namespace

bool LoadState(const std::string& folder, Memories& memories, int64_t& clockOffset) {
  bool loaded = false;
  // |= does not short-circuit, so the remaining files are still read after one has loaded.
  for (const SpaceFile& file : kFiles) loaded |= ReadFile(folder + "/" + file.name, memories.*file.space);
  std::ifstream offset(folder + "/" + kOffsetFile);
  long long seconds = 0;
  if (offset >> seconds) {
    clockOffset = seconds;
    loaded = true;
  }
  return loaded;
}

bool SaveState(const std::string& folder, const Memories& memories, int64_t clockOffset) {
  // The result is ignored because an existing folder also makes mkdir fail; an unusable folder
  // shows up when the writes fail.
  mkdir(folder.c_str(), 0755);
  bool saved = true;
  for (const SpaceFile& file : kFiles) {
    const std::vector<uint8_t>& bytes = memories.*file.space;
    saved &= WriteFileAtomically(folder + "/" + file.name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  const std::string offset = std::to_string(clockOffset) + "\n";
  saved &= WriteFileAtomically(folder + "/" + kOffsetFile, offset.data(), offset.size());
  return saved;
}

}  // namespace sim
