#pragma once
// The messages of the seven discrete command channels: four characters each,
// kept in the settings as counted texts. Showing reloads them; closing
// stores only the channels whose edit was changed since then.
#include <array>

#include "DialogWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TOP_Name_Form : public TDialogWindow {
  Q_OBJECT
 public:
  static constexpr int ChannelCount = 7;

  TOP_Name_Form();

  QLabel* Label1;                                      // "Канал"
  QLabel* Label2;                                      // "Сообщение"
  std::array<QLabel*, ChannelCount> ChannelNumbers{};  // "1" .. "7"
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QPushButton* Button1;  // "ЗАКРЫТЬ"

  // ChannelChanged[k] for channel k = 1..7 (index 0 unused): its edit was
  // changed since the dialog was last shown.
  std::array<bool, ChannelCount + 1> ChannelChanged{};

  QLineEdit* EditOf(int channel) const;  // 1..7

  void EditChange(int channel);
  void Button1Click();

  void FormShow() override;
  void FormClose() override;
};
