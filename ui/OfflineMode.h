#pragma once
// The window working on a crane settings file with no recorder attached.
// Started with a file on the command line, the program skips the adapter
// restart, the search, the version check and the download: the file's bytes
// fill the settings image, the settings and calibration dialogs edit it and
// the File menu saves it. The commands that need the recorder are disabled,
// the live values stay at zero and no timer exchanges a frame.
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TForm1;

// True while the window works on a settings file instead of a recorder.
bool WorkingOffline();
// The settings file last opened, loaded or saved (a UTF-8 path); empty while
// the window works on a recorder.
const std::string& OfflineFile();
// Back to working on a recorder (a fresh program state, for tests).
void EndOfflineMode();

// Why a file whose first bytes are `bytes` (read up to one byte beyond a
// storage file) cannot be opened as a settings file, as a Russian phrase;
// empty when it can: 4938 to 4946 bytes, not erased, every counted text
// within its slot, a mode count within the capacity table.
std::string SettingsFileRefusal(std::span<const uint8_t> bytes);

// Whether the file the program was started on can be opened: the message
// that refuses it (empty when it can), and its first bytes.
struct StartFileCheck {
  std::string refusal;
  bool isError = false;  // the refusal is a file error (shown as errors are)
  std::vector<uint8_t> bytes;
};
// A missing file gives "Такого файла нет !", an unreadable one the file
// error, a damaged one why it is refused. Needs no window.
StartFileCheck CheckSettingsFileAtStart(const std::string& path);

// Opens the file the program was started on, once the windows exist and
// before the main window is shown. A missing file shows "Такого файла нет !",
// an unreadable one the file error, a damaged one why it is refused; the
// image then stays as it was and the result is false: the program ends.
// Otherwise the bytes are loaded with the load rules of "Загрузить установки
// из файла" (SettingsDirty true, SettingsChanged false), the default beep
// sounds and the program works offline on `path`.
bool OpenSettingsFileAtStart(const std::string& path);

// The main window's title while it works on `path`: the file's name, that
// no recorder is attached, then the designed caption.
QString OfflineWindowTitle(const std::string& path);

// The main window's first showing, offline: titles the window, disables the
// recorder's commands (download, write, storage read-out, service
// information, recording check, calibration check) and the dialogs'
// buttons that take a live value (the calibration points' "ЗАПИСАТЬ !", the
// zero-load voltage's "ЗАПИСАТЬ ТЕКУЩЕЕ ЗНАЧЕНИЕ!"), stops the clock timer,
// leaves the clock out of the panel and offers the capacity table's button
// in the crane parameters' group, then unfolds the panel at once.
void StartMainWindowOffline(TForm1& form);
// After a settings file was loaded or saved offline: the window works on it.
void ShowOfflineFile(TForm1& form, const std::string& path);
// Where the file dialogs start offline: the folder of the file worked on.
QString OfflineDialogFolder();
