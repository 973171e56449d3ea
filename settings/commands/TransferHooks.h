#pragma once
// What the transfers and the settings-file commands ask of the program that
// runs them (the window program's main window, the command line, a test).
#include <string>

class TransferHooks {
 public:
  virtual ~TransferHooks() = default;
  // Whether the recording check may now be opened: after the settings were
  // reloaded from the recorder, true when its storage says the service
  // information is confirmed.
  virtual void SetRecordingCheckEnabled(bool enabled) = 0;
  // Before a settings file replaces the image: ends the editing of whatever
  // shows the settings the file replaces.
  virtual void CloseWindowsForFileLoad() = 0;
  // The folder where the file dialogs start.
  virtual std::string ProgramFolder() = 0;
  // A settings file was loaded into the image, or the image saved to it.
  virtual void SettingsFileUsed(const std::string& /*path*/) {}
};
