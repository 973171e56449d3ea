#pragma once
// Read-only, range-checked view of a settings image: the live computation
// reads its settings through it, so it runs on the program's own image and
// on any image a test or a benchmark builds.
#include <array>
#include <cstdint>

#include "Extended.h"
#include "SettingsImage.h"

using SettingsBytes = std::array<uint8_t, SettingsImageSize>;

class SettingsView {
 public:
  explicit SettingsView(const SettingsBytes& bytes) : bytes_(&bytes) {}

  // Float24 at addr..addr+2; RangeError when it does not lie in the image.
  Extended Value(int32_t addr) const;
  // Byte at addr; RangeError outside the image.
  uint8_t Byte(int32_t addr) const;
  // Byte at addr read as a flag: on when non-zero.
  bool Flag(int32_t addr) const { return Byte(addr) != 0; }

 private:
  const SettingsBytes* bytes_;
};

// A view of the program's settings image.
inline SettingsView CurrentSettings() { return SettingsView(SettingsImage); }
