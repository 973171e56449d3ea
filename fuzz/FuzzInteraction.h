#pragma once
// The interaction of the fuzz targets that load and save files: the file
// dialogs answer with the paths the target sets, questions with Yes, and
// nothing is shown.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Interaction.h"

class FuzzInteraction final : public Interaction {
 public:
  FuzzInteraction() { SetInteraction(this); }
  ~FuzzInteraction() override { SetInteraction(nullptr); }

  std::optional<std::string> openPath, savePath;
  int messages = 0;

  void ShowMessage(const std::string&) override { ++messages; }
  Answer AskYesNo(const std::string&) override { return Answer::Yes; }
  Answer AskYesNoCancel(const std::string&) override { return Answer::Yes; }
  std::optional<std::string> OpenFileDialog(const FileDialogDescription&) override { return openPath; }
  std::optional<std::string> SaveFileDialog(const FileDialogDescription&) override { return savePath; }
  void Beep() override {}
  LocalDateTime Now() override { return {2026, 12, 21, 10, 57, 30, 1}; }
  void ProcessEvents() override {}
};

// A folder of the process's own under the temporary folder, made once.
const std::string& FuzzFolder();
// Writes `size` bytes to the file at `path`, replacing what it held.
void WriteFuzzFile(const std::string& path, const uint8_t* data, std::size_t size);
