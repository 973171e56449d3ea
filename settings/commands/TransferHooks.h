#pragma once
// What the File menu's commands ask of the main window.
#include <string>

class TransferHooks {
 public:
  virtual ~TransferHooks() = default;
  // Enables or disables the main window's "Проверка регистрации параметров"
  // button (Button11) after the settings were reloaded from the recorder.
  virtual void SetRecordingCheckEnabled(bool enabled) = 0;
  // Closes whichever of MaxVes_Form, Geometry_Form, Gidro_Form, Sens_Form,
  // Just_Dlina_Form and Just_Ugol_Form is showing, before a settings file
  // replaces the image under them.
  virtual void CloseWindowsForFileLoad() = 0;
  // The program's own folder, where the file dialogs start.
  virtual std::string ProgramFolder() = 0;
  // A settings file was loaded into the image, or the image saved to it.
  virtual void SettingsFileUsed(const std::string& /*path*/) {}
};
