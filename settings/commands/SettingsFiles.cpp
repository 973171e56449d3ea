#include "SettingsFiles.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "BinaryFile.h"
#include "ProgressGuard.h"
#include "SettingsImage.h"

namespace {

int ProgressOf(int32_t index) { return index * 100 / SettingsSpan; }

void LoadFile(const std::string& path, TransferHooks& hooks) {
  if (!FileExists(path)) {
    UI().ShowMessage(NoSuchFileMessage);
    return;
  }
  hooks.CloseWindowsForFileLoad();
  // Read before touching the image: a file that cannot be read leaves it whole.
  LoadSettingsBytes(ReadFilePrefix(path, SettingsImageSize));
  hooks.SettingsFileUsed(path);
}

void SaveFile(const std::string& path, TransferHooks& hooks) {
  std::vector<uint8_t> bytes(SettingsFileSize);
  CopyFromImage(0, bytes.data(), SettingsFileSize);
  const ProgressGuard progress(SaveSettingsFileCaption);
  ReplaceFile(path, [&](OutputFile& file) {
    for (int32_t i = 0; i < SettingsFileSize; ++i) {
      file.Write(&bytes[static_cast<std::size_t>(i)], 1);
      Progress().SetPosition(ProgressOf(i));
    }
  });
  hooks.SettingsFileUsed(path);
}

}  // namespace

void LoadSettingsBytes(const std::vector<uint8_t>& bytes) {
  const ProgressGuard progress(LoadSettingsFileCaption);
  const std::size_t count = std::min(bytes.size(), static_cast<std::size_t>(SettingsImageSize));
  for (std::size_t i = 0; i < count; ++i) {
    UI().ProcessEvents();
    const auto index = static_cast<int32_t>(i);
    SetImageByte(index, bytes[i]);
    Progress().SetPosition(ProgressOf(index));
  }
  SettingsDirty = true;
  SettingsChanged = false;
}

std::string WithExtension(const std::string& name, const std::string& extension) {
  return name.find(extension) == std::string::npos ? name + extension : name;
}

FileDialogDescription SettingsOpenDialog(const std::string& folder) {
  FileDialogDescription dialogSetup;
  dialogSetup.filter = SettingsFileFilter;
  dialogSetup.initialFolder = folder;
  return dialogSetup;
}

FileDialogDescription SettingsSaveDialog(const std::string& folder) {
  FileDialogDescription dialogSetup = SettingsOpenDialog(folder);
  dialogSetup.hideReadOnly = true;
  return dialogSetup;
}

void LoadSettingsFileCommand(TransferHooks& hooks) {
  if (const auto chosen = UI().OpenFileDialog(SettingsOpenDialog(hooks.ProgramFolder()))) {
    LoadFile(*chosen, hooks);
  }
  Progress().SetPosition(0);
  Progress().Close();
  UI().Beep();
}

void SaveSettingsFileCommand(TransferHooks& hooks) {
  if (const auto chosen = UI().SaveFileDialog(SettingsSaveDialog(hooks.ProgramFolder()))) {
    const std::string path = WithExtension(*chosen, SettingsFileExtension);
    if (FileExists(path) && UI().AskYesNo(ReplaceFileQuestion) == Answer::No) return;
    SaveFile(path, hooks);
  }
  Progress().SetPosition(0);
  UI().Beep();
  Progress().Close();
  SettingsChanged = false;
}
