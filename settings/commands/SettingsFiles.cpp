/*
 * Moves the settings image to and from a file byte by byte under the progress window. Loading
 * reads the whole file first and then fills the image; saving takes a copy of the image first and
 * then writes it out. Both report the path through the hooks once the transfer has succeeded.
 * SettingsChanged is cleared by either direction, while SettingsDirty is set by a load and left
 * alone by a save.
 */
#include "SettingsFiles.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "BinaryFile.h"
#include "ProgressGuard.h"
#include "SettingsImage.h"

namespace {

// Integer percentage, rounded down: with a span of 4937, index 2468 gives 246800 / 4937 = 49. The
// last byte of a full load, 4945, lies beyond the span but still gives 100.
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

void FinishSave() {
  Progress().SetPosition(0);
  UI().Beep();
  Progress().Close();
  SettingsChanged = false;
}

}  // namespace

void LoadSettingsBytes(const std::vector<uint8_t>& bytes) {
  const ProgressGuard progress(LoadSettingsFileCaption);
  // A short file replaces only the start of the image, and a longer one is cut at the image size.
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
  // Reached after a load, a cancelled dialog and a missing file alike; after a load this is what
  // closes the window LoadSettingsBytes opened.
  Progress().SetPosition(0);
  Progress().Close();
  UI().Beep();
}

std::string ReplaceQuestionFor(const OutputFile& file) {
  const std::string link = file.LinkText();
  return link.empty() ? std::string(ReplaceFileQuestion) : link + "\n" + ReplaceFileQuestion;
}

std::unique_ptr<OutputFile> OpenForSaving(const std::string& path) {
  auto file = std::make_unique<OutputFile>(path);
  if (file->ReplacesExisting() && UI().AskYesNo(ReplaceQuestionFor(*file)) == Answer::No) return nullptr;
  return file;
}

void SaveSettingsFile(OutputFile& file, TransferHooks& hooks) {
  std::vector<uint8_t> bytes(SettingsFileSize);
  // The bytes are taken in one go before the window is shown, so the file holds a single state of
  // the image.
  CopyFromImage(0, bytes.data(), SettingsFileSize);
  {
    const ProgressGuard progress(SaveSettingsFileCaption);
    for (int32_t i = 0; i < SettingsFileSize; ++i) {
      file.Write(&bytes[static_cast<std::size_t>(i)], 1);
      Progress().SetPosition(ProgressOf(i));
    }
    // Closed while the guard is still alive, so an error here also closes the progress window and
    // skips FinishSave, leaving SettingsChanged as it was.
    file.Close();
  }
  hooks.SettingsFileUsed(file.Path());
  FinishSave();
}

void SaveSettingsFileCommand(TransferHooks& hooks) {
  if (const auto chosen = UI().SaveFileDialog(SettingsSaveDialog(hooks.ProgramFolder()))) {
    const auto file = OpenForSaving(WithExtension(*chosen, SettingsFileExtension));
    // A refused replacement skips FinishSave, unlike a cancelled dialog, which falls through to it
    // below.
    if (!file) return;
    SaveSettingsFile(*file, hooks);
    return;
  }
  FinishSave();
}
