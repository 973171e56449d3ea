#pragma once
// The storage read-out: the recorder's whole data storage to a storage file
// (.nkp: 65536 bytes in address order, no header), with the read-out's
// stamps and counter copies written to the storage before it and the
// per-read-out counters reset after a complete read-out.
#include <cstdint>
#include <optional>
#include <string>

#include "BinaryFile.h"
#include "Interaction.h"
#include "TransferHooks.h"

inline constexpr const char* StorageFileFilter = "Файлы данных накопителя|*.nkp";
inline constexpr const char* StorageFileExtension = ".nkp";
inline constexpr const char* StorageFileDefaultExtension = "*.nkp";
inline constexpr const char* StorageDumpCaption = "Чтение данных накопителя.";
// Followed directly by the failing block's address in decimal.
inline constexpr const char* StorageReadFailedMessage = "Ошибка чтения из накопителя !";

FileDialogDescription StorageSaveDialog(const std::string& folder);

// "Прочитать данные накопителя в файл". The chosen file is opened
// (OpenForSaving) before anything is sent to the recorder: nothing is sent
// when the dialog is cancelled, the name is empty, the file cannot be
// written (FileError) or the replacement of an existing file is refused.
// The blocks go to the save's temporary file, which takes the file's place
// only once the whole storage was read: a failed block shows the message
// with its address and leaves the file as it was (or absent), with no
// temporary; the counters are then not reset. FileError when the file
// cannot be written; the recorder's read-out is ended all the same.
void DumpStorageCommand(TransferHooks& hooks);

// The same command's read-out into a file already opened by OpenForSaving:
// the address of the block that failed (the file then left unsaved, for its
// owner to discard), or nothing when the file was saved.
std::optional<int32_t> DumpStorage(OutputFile& file);
