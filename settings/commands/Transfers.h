#pragma once
// Moving the settings image between the recorder and the program: the block
// download (shared with the download at start-up), the bulk write, and the
// File menu commands that run them.
#include <cstdint>
#include <optional>

#include "TransferHooks.h"

inline constexpr const char* WriteSettingsCaption = "Запись установок в регистратор.";
inline constexpr const char* DownloadSettingsCaption = "Загрузка установок из регистратора.";
inline constexpr const char* WriteFailedMessage = "Ошибка записи данных в регистратор !";
inline constexpr const char* DownloadFailedMessage = "Ошибка чтения установок !";
inline constexpr const char* ConfirmWriteQuestion = "Вы уверены в правильности установок ?";
// Asked before unsaved settings are replaced by the recorder's, and on closing.
inline constexpr const char* SaveSettingsQuestion = "Сохранить в файле установки крана?";
// Asked before a window writes the pending settings changes to the recorder.
inline constexpr const char* PendingWriteQuestion =
    "Произведенные Вами изменения установок будут записаны в регистратор. Вы уверены в их правильности?";

constexpr int32_t SettingsBlockSize = 8;  // one ReadBlock
constexpr int32_t SettingsLongSize = 4;   // one WriteLong

// Reads the recorder's settings memory into the image in 8-byte blocks at
// 0, 8, ..., 4936 (image bytes 0..4943), moving the progress bar to
// address * 100 / 4937 after each read and letting pending window events run
// after each block copied. Stops at the first failed block, whose bytes and
// those after it keep their old values. The caller shows and closes the
// progress window. Returns the failed block's address, nothing on success.
std::optional<int32_t> DownloadSettingsBlocks();

// True when the recorder's storage says the service information is complete
// and confirmed (StorageServiceInfoStateAddr reads ServiceInfoConfirmed); false when it says otherwise or cannot
// be read.
bool ReadServiceInfoConfirmed();

// Writes image bytes 0..4939 to the recorder's settings memory as 1235 long
// words under the progress window; clears SettingsDirty on success, shows
// "Ошибка записи данных в регистратор !" on failure. Returns the success.
bool WriteSettingsToRecorder();

// "Записать установки в регистратор": asks for confirmation, then writes.
void WriteSettingsCommand();

// "Загрузить установки из регистратора": offers to save unsaved changes to a
// file first, reloads the image from the recorder, updates the recording
// check button. Afterwards SettingsDirty is false (true when a block failed)
// and SettingsChanged true. The address of the block that failed, or nothing
// when the whole image was read.
std::optional<int32_t> DownloadSettingsCommand(TransferHooks& hooks);
