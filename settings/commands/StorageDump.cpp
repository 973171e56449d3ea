#include "StorageDump.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "AddressMap.h"
#include "BinaryFile.h"
#include "Pribor_Fun.h"
#include "ProgressGuard.h"
#include "RecorderMemory.h"
#include "SettingsFiles.h"

namespace {

// The storage file the user chose, opened, or nothing when the command is
// to end before talking to the recorder.
std::unique_ptr<OutputFile> ChooseStorageFile(TransferHooks& hooks) {
  const auto chosen = UI().SaveFileDialog(StorageSaveDialog(hooks.ProgramFolder()));
  if (!chosen || chosen->empty()) return nullptr;
  return OpenForSaving(WithExtension(*chosen, StorageFileExtension));
}

// The discrete channels' messages, from the recorder's settings memory (not
// the image) into the storage. A message that cannot be read is not
// written, so no empty or half-read text replaces its copy.
void CopyChannelTexts() {
  for (int k = 0; k < ChannelCount; ++k) {
    std::string text;
    if (ReadText(msSettings, ChannelTextsAddr + ChannelTextSlotSize * k, text, ChannelTextMaxLength)) {
      WriteText(msStorage, StorageChannelTextAddr(k), text, StorageChannelTextChars);
    }
  }
}

// The working-memory counters into their storage copies. A counter that
// cannot be read is not written, so no made-up value replaces its copy.
void CopyReadoutCounters() {
  for (std::size_t k = 0; k < RamReadoutCounterAddr.size(); ++k) {
    uint32_t value = 0;
    if (ReadLong(msRam, RamReadoutCounterAddr[k], value)) {
      WriteLong(msStorage, StorageReadoutCounterCopyAddr[k], value);
    }
  }
  uint16_t position = 0;
  if (ReadWord(msRam, RamLogPositionAddr, position)) WriteWord(msStorage, StorageLogPositionCopyAddr, position);
}

void PrepareReadout() {
  CopyChannelTexts();
  CopyReadoutCounters();
  WriteClock(msStorage, StorageReadoutStampAddr);
}

void ResetPerReadoutCounters() {
  WriteLong(msStorage, StorageResetCounterCopyAddr, 0);
  WriteLong(msStorage, StorageResetStatisticsValueAddr, 0);
  for (int j = 0; j < StorageStatisticsGroupCounters; ++j) {
    WriteLong(msStorage, StorageStatisticsGroup1Addr + StorageCounterSize * j, 0);
  }
  WriteClock(msStorage, StorageStatisticsGroup1StampAddr);
}

// Copies every storage block into the file; the address of the failed
// block, or nothing when all were read.
std::optional<int32_t> CopyStorageBlocks(OutputFile& file) {
  for (int32_t a = 0; a < StorageSize; a += StorageBlockSize) {
    UI().ProcessEvents();
    uint8_t block[StorageBlockSize];
    if (!ReadBlock(msStorage, a, block)) return a;
    file.Write(block, StorageBlockSize);
    Progress().SetPosition(static_cast<int>(static_cast<int64_t>(a) * 100 / StorageSize));
  }
  return std::nullopt;
}

// The recorder's read-out mode, begun before the preparation and ended
// exactly once: after the last block, after a failed block, or when an error
// ends the command.
class Readout {
 public:
  Readout() { StorageReadBegin(); }
  void End() {
    if (!ended_) StorageReadEnd();
    ended_ = true;
  }

 private:
  bool ended_ = false;
};

// A read-out that stops part-way is not saved: the file keeps what it held,
// rather than a part of the storage in its place.
std::optional<int32_t> ReadStorageInto(OutputFile& file, Readout& readout) {
  const ProgressGuard progress(StorageDumpCaption);
  if (const auto failed = CopyStorageBlocks(file)) {
    UI().ShowMessage(StorageReadFailedMessage + std::to_string(*failed));
    Progress().Close();
    readout.End();
    return failed;
  }
  file.Close();
  ResetPerReadoutCounters();
  Progress().SetPosition(0);
  UI().Beep();
  Progress().Close();
  readout.End();
  return std::nullopt;
}

}  // namespace

FileDialogDescription StorageSaveDialog(const std::string& folder) {
  FileDialogDescription dialogSetup;
  dialogSetup.filter = StorageFileFilter;
  dialogSetup.initialFolder = folder;
  dialogSetup.defaultExtension = StorageFileDefaultExtension;
  return dialogSetup;
}

void DumpStorageCommand(TransferHooks& hooks) {
  if (const auto file = ChooseStorageFile(hooks)) DumpStorage(*file);
}

std::optional<int32_t> DumpStorage(OutputFile& file) {
  Readout readout;
  try {
    PrepareReadout();
    return ReadStorageInto(file, readout);
  } catch (...) {
    readout.End();  // the recorder leaves its read-out mode in every case
    throw;
  }
}
