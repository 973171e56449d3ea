#pragma once
// Crane settings files (.krn): the raw bytes of the settings image, without
// header or checksum; byte k of the file is image byte k.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "Interaction.h"
#include "TransferHooks.h"

inline constexpr const char* SettingsFileFilter = "Файлы параметров крана|*.krn";
inline constexpr const char* SettingsFileExtension = ".krn";
inline constexpr const char* LoadSettingsFileCaption = "Загрузка установок из файла.";
inline constexpr const char* SaveSettingsFileCaption = "Сохранение установок в файле.";
inline constexpr const char* NoSuchFileMessage = "Такого файла нет !";
inline constexpr const char* ReplaceFileQuestion = "Такой файл существует ! Заменить ?";

// The question before an existing file is replaced: the fixed text, after
// the link and the file it leads to when the file replaced is not the one
// named.
std::string ReplaceQuestionFor(const OutputFile& file);

// The file at `path` opened for a safe save before anything else is done
// (see OutputFile: a refused link, a target that is not a regular file or
// may not be written, a folder where the temporary cannot be created all
// throw FileError here), then the replacement of an existing file asked
// for. Nothing when it is refused.
std::unique_ptr<OutputFile> OpenForSaving(const std::string& path);

// `name` with `extension` appended unless it already contains it anywhere
// (case-sensitive): "a" -> "a.krn", "a.krn.bak" stays.
std::string WithExtension(const std::string& name, const std::string& extension);

// The open and save dialogs for settings files, starting in `folder`.
FileDialogDescription SettingsOpenDialog(const std::string& folder);
FileDialogDescription SettingsSaveDialog(const std::string& folder);

// The load rules of a settings file: copies `bytes` (at most 4946) into the
// image from byte 0 on under the progress window, letting pending window
// events run before each byte; image bytes beyond them keep their values.
// SettingsDirty := true, SettingsChanged := false. The caller closes the
// progress window.
void LoadSettingsBytes(const std::vector<uint8_t>& bytes);

// "Загрузить установки из файла": copies the chosen file's bytes (at most
// 4946) into the image from byte 0 on; SettingsDirty := true,
// SettingsChanged := false. Cancelled or missing file: the image and the
// flags stay. Ends with the default beep in every case. FileError when the
// file cannot be read (the image is then untouched). A loaded file is
// reported to hooks.SettingsFileUsed.
void LoadSettingsFileCommand(TransferHooks& hooks);

// "Сохранить установки в файле": writes image bytes 0..4937 to the chosen
// file (".krn" appended by WithExtension), opened by OpenForSaving: refused
// before any question when it cannot be written, asking before it replaces
// an existing one. The new contents replace the old file only once
// completely written, so a failed save keeps the old file. SettingsChanged
// := false when saved or when the dialog was cancelled; a refused
// replacement changes nothing. FileError when the file cannot be written. A
// saved file is reported to hooks.SettingsFileUsed.
void SaveSettingsFileCommand(TransferHooks& hooks);

// The same command's save into a file already opened by OpenForSaving.
void SaveSettingsFile(OutputFile& file, TransferHooks& hooks);
