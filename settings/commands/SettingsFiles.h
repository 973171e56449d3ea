#pragma once
// Crane settings files (.krn): the raw bytes of the settings image, without
// header or checksum; byte k of the file is image byte k.
#include <cstdint>
#include <string>
#include <vector>

#include "Interaction.h"
#include "TransferHooks.h"

inline constexpr const char* SettingsFileFilter = "Файлы параметров крана|*.krn";
inline constexpr const char* SettingsFileExtension = ".krn";
inline constexpr const char* LoadSettingsFileCaption = "Загрузка установок из файла.";
inline constexpr const char* SaveSettingsFileCaption = "Сохранение установок в файле.";
inline constexpr const char* NoSuchFileMessage = "Такого файла нет !";
inline constexpr const char* ReplaceFileQuestion = "Такой файл существует ! Заменить ?";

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
// file (".krn" appended by WithExtension), asking before it replaces an
// existing one. The new contents replace the old file only once completely
// written, so a failed save keeps the old file. SettingsChanged := false
// when saved or when the dialog was cancelled; a refused replacement changes
// nothing. FileError when the file cannot be written. A saved file is
// reported to hooks.SettingsFileUsed.
void SaveSettingsFileCommand(TransferHooks& hooks);
