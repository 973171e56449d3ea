#pragma once
// Shared by the transfer and file tests: recording window hooks, temporary
// folders, file bytes, and the fields of received command frames.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ScriptedInteraction.h"
#include "SettingsImage.h"
#include "TempDirectory.h"
#include "TransferHooks.h"

struct RecordingTransferHooks : TransferHooks {
  std::vector<bool> recordingCheck;  // every SetRecordingCheckEnabled
  int windowsClosed = 0;
  std::string folder = "/nonexistent-program-folder";

  void SetRecordingCheckEnabled(bool enabled) override { recordingCheck.push_back(enabled); }
  void CloseWindowsForFileLoad() override { ++windowsClosed; }
  std::string ProgramFolder() override { return folder; }
};

// A fresh temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() { path_ = MakeTempDirectory("k7-transfer-").string(); }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

inline std::vector<uint8_t> RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> bytes(count);
  for (auto& b : bytes) b = static_cast<uint8_t>(gen());
  return bytes;
}

inline std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);  // data() may be null when empty
  std::fclose(f);
}

// Command code and address of a received command frame.
inline int FrameCode(const std::array<uint8_t, 11>& f) { return f[0]; }
inline int FrameAddress(const std::array<uint8_t, 11>& f) { return f[7] | (f[8] << 8); }
inline uint32_t FrameData(const std::array<uint8_t, 11>& f) {
  return f[1] | (f[2] << 8) | (f[3] << 16) | (static_cast<uint32_t>(f[4]) << 24);
}
