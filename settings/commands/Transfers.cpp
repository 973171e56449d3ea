#include "Transfers.h"

#include "Interaction.h"
#include "Pribor_Fun.h"
#include "ProgressGuard.h"
#include "RecorderMemory.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"

namespace {

int ProgressOf(int32_t address) { return address * 100 / SettingsSpan; }

}  // namespace

std::optional<int32_t> DownloadSettingsBlocks() {
  for (int32_t a = 0; a < SettingsSpan; a += SettingsBlockSize) {
    uint8_t block[SettingsBlockSize];
    const bool read = ReadBlock(msSettings, a, block);
    Progress().SetPosition(ProgressOf(a));
    if (!read) return a;
    CopyToImage(a, block, SettingsBlockSize);
    UI().ProcessEvents();
  }
  return std::nullopt;
}

bool ReadServiceInfoConfirmed() {
  uint8_t state = 255;
  ReadByte(msStorage, StorageServiceInfoStateAddr, state);
  return state == ServiceInfoConfirmed;
}

bool WriteSettingsToRecorder() {
  const ProgressGuard progress(WriteSettingsCaption);
  bool written = true;
  for (int32_t a = 0; a < SettingsSpan; a += SettingsLongSize) {
    written = WriteLong(msSettings, a, ImageLong(a));
    Progress().SetPosition(ProgressOf(a));
    if (!written) break;
    UI().ProcessEvents();
  }
  Progress().SetPosition(0);
  Progress().Close();
  if (!written) {
    UI().ShowMessage(WriteFailedMessage);
    return false;
  }
  SettingsDirty = false;
  return true;
}

void WriteSettingsCommand() {
  if (UI().AskYesNo(ConfirmWriteQuestion) == Answer::Yes) WriteSettingsToRecorder();
}

std::optional<int32_t> DownloadSettingsCommand(TransferHooks& hooks) {
  if ((SettingsDirty || SettingsChanged) && UI().AskYesNo(SaveSettingsQuestion) == Answer::Yes) {
    SaveSettingsFileCommand(hooks);  // whatever it does, the download follows
  }
  const ProgressGuard progress(DownloadSettingsCaption);
  const std::optional<int32_t> failed = DownloadSettingsBlocks();
  hooks.SetRecordingCheckEnabled(ReadServiceInfoConfirmed());
  Progress().SetPosition(0);
  Progress().Close();
  SettingsDirty = false;
  SettingsChanged = true;
  if (failed) {
    UI().ShowMessage(DownloadFailedMessage);
    SettingsDirty = true;
  }
  return failed;
}
