/*
 * Reads bytes and Float24 values from the array the view points to, after the same range check as
 * the program's own image; the array must outlive the view.
 */
#include "SettingsView.h"

#include <cstddef>

#include "Float24.h"

Extended SettingsView::Value(int32_t addr) const {
  CheckImageRange(addr, Float24Size);
  const auto at = static_cast<std::size_t>(addr);
  const uint8_t bytes[3] = {(*bytes_)[at], (*bytes_)[at + 1], (*bytes_)[at + 2]};
  return Float24ToExt(bytes);
}

uint8_t SettingsView::Byte(int32_t addr) const {
  CheckImageRange(addr, 1);
  return (*bytes_)[static_cast<std::size_t>(addr)];
}
