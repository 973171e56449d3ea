#pragma once
// Opening a storage file (.nkp) in the window: the bytes read and checked as
// "report" checks them (exactly 65536 bytes, not erased memory), a refusal
// worded in the window's language, and the start of the program on a
// storage file alone, with the storage window its only window. Names no
// settings header: main() includes it.
#include <functional>
#include <memory>
#include <string>

struct StorageReport;

// What opening a storage file found: the decoded report, or why it is refused.
struct StorageFileCheck {
  std::string refusal;   // empty when the file is accepted
  bool isError = false;  // the refusal is a file error (shown as errors are)
  std::shared_ptr<const StorageReport> report;
};
// A missing file gives "Такого файла нет !", an unreadable one the file
// error, a damaged or foreign one why it is refused. Needs no window.
StorageFileCheck CheckStorageFile(const std::string& path);

// True when `path` names a storage file by its extension (.nkp, any case).
bool IsStorageFileName(const std::string& path);

// Opens the storage window on `path` once the windows exist, instead of the
// main window: the recorder clock display stops, as nothing is searched. A
// refused file shows why and gives false: the program ends. `whenClosed`
// runs when the storage window closes.
bool OpenStorageFileAtStart(const std::string& path, const std::function<void()>& whenClosed);

// "Открыть файл накопителя…": the file dialog for a storage file, in the
// file dialogs' folder, then the storage window on the file chosen.
void OpenStorageFileCommand();

// Started on a storage file: there are no settings to print beside it.
bool StartedOnStorageFile();
// Back to a fresh program state (for tests).
void EndStorageFileStart();
