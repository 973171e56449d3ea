#include "StorageFileOpen.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <exception>

#include "BinaryFile.h"
#include "DataFileCheck.h"
#include "Interaction.h"
#include "OfflineMode.h"
#include "ProgramFolder.h"
#include "RecorderMemory.h"
#include "SettingsFiles.h"
#include "StorageDump.h"
#include "StorageFile_.h"
#include "StorageReport.h"
#include "Translate.h"
#include "Unit1.h"
#include "Windows.h"

namespace {

bool startedOnStorageFile = false;

std::string Bytes(std::size_t n) { return Translate("StorageFileOpen", "%n byte(s)", nullptr, CountOf(n)); }

// The window's words for why a file is not a storage file (DataFileCheck.h).
std::string RefusalText(const FileFinding& f) {
  using Kind = FileFinding::Kind;
  switch (f.kind) {
    case Kind::Empty: return Translate("StorageFileOpen", "the file is empty");
    case Kind::SettingsFile:
      return FillIn(Translate("StorageFileOpen", "it holds %1: it is a settings file (.krn), not a storage file"),
                    {Bytes(f.size)});
    case Kind::Truncated:
      return FillIn(
          Translate("StorageFileOpen", "it holds %1 of the %2 of a storage file (a read-out that stopped part-way?)"),
          {Bytes(f.size), Bytes(f.expected)});
    case Kind::TooLong:
      return FillIn(Translate("StorageFileOpen", "it holds more than %1: it is not a storage file"),
                    {Bytes(f.expected)});
    default: return {};
  }
}

}  // namespace

StorageFileCheck CheckStorageFile(const std::string& path) {
  StorageFileCheck check;
  if (!FileExists(path)) {
    check.refusal = NoSuchFileMessage;
    return check;
  }
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFilePrefix(path, static_cast<std::size_t>(StorageSize) + 1);
  } catch (const std::exception& e) {
    check.refusal = e.what();
    check.isError = true;
    return check;
  }
  std::string reason;
  if (const auto finding = CheckStorageFileSize(bytes.size())) reason = RefusalText(*finding);
  else if (AllBytesErased(bytes))
    reason = Translate("StorageFileOpen", "every byte of it is FF: erased memory, nothing recorded");
  if (!reason.empty()) {
    check.refusal =
        FillIn(Translate("StorageFileOpen", "The file \"%1\" is not opened as a storage file: %2."), {path, reason});
    return check;
  }
  check.report = std::make_shared<const StorageReport>(DecodeStorage(bytes, SystemLocalNow().year));
  return check;
}

bool IsStorageFileName(const std::string& path) {
  return QString::fromStdString(path).endsWith(QString::fromLatin1(StorageFileExtension), Qt::CaseInsensitive);
}

bool OpenStorageFileAtStart(const std::string& path, const std::function<void()>& whenClosed) {
  if (Form1) Form1->Timer2->stop();  // the clock display runs from the window's creation
  if (!StorageFile_Form) return false;
  startedOnStorageFile = true;
  if (!StorageFile_Form->OpenFile(path)) {
    startedOnStorageFile = false;
    return false;
  }
  QObject::connect(StorageFile_Form, &TStorageFile_Form::Closed, StorageFile_Form, whenClosed, Qt::QueuedConnection);
  return true;
}

void OpenStorageFileCommand() {
  FileDialogDescription dialog;
  dialog.filter = StorageFileFilter;
  dialog.initialFolder = (WorkingOffline() ? OfflineDialogFolder() : FileDialogFolder()).toStdString();
  dialog.defaultExtension = StorageFileDefaultExtension;
  const auto chosen = UI().OpenFileDialog(dialog);
  if (chosen && !chosen->empty() && StorageFile_Form) StorageFile_Form->OpenFile(*chosen);
}

bool StartedOnStorageFile() { return startedOnStorageFile; }
void EndStorageFileStart() { startedOnStorageFile = false; }
