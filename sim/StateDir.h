#pragma once
// Keeps the recorder's memories in a folder between runs: one file of 65536
// bytes per space (ram.bin, storage.bin, settings.bin, clock.bin) and the
// clock's offset from the host's local time (clock-offset, seconds as text).
#include <cstdint>
#include <string>

#include "Simulator.h"

namespace sim {

// Loads whatever the folder holds; a missing or wrongly sized file leaves
// that space as it was. Returns true when at least one file was loaded.
bool LoadState(const std::string& folder, Memories& memories, int64_t& clockOffset);
// Writes every file through a temporary name, so a crash never leaves a
// half-written memory. Creates the folder if needed.
bool SaveState(const std::string& folder, const Memories& memories, int64_t clockOffset);

}  // namespace sim
