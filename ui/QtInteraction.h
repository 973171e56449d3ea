#pragma once
// The window program's side of the interaction seam: Qt message boxes with
// the program's caption, Qt file dialogs, the system beep, the local clock
// and the pumping of pending events.
#include <QString>

#include "Interaction.h"

class QtInteraction final : public Interaction {
 public:
  explicit QtInteraction(QString caption);

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  Answer AskYesNo(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const FileDialogDescription& dialogSetup) override;
  std::optional<std::string> SaveFileDialog(const FileDialogDescription& dialogSetup) override;
  void Beep() override;
  LocalDateTime Now() override;
  void ProcessEvents() override;

 private:
  QString caption_;
};

// "Description|*.ext|Other|*.oth" as Qt writes it: "Description (*.ext);;Other (*.oth)".
QString QtFileFilter(const std::string& filter);
// "*.nkp" or ".nkp" or "nkp" as a default suffix: "nkp".
QString QtDefaultSuffix(const std::string& extension);
