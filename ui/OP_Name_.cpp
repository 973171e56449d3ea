/*
 * Edits the channel messages in a row of seven line edits. FormShow loads them from the settings
 * and then clears the change flags, textChanged sets a channel's flag, and FormClose writes back
 * the flagged channels. Channels are numbered from 1 throughout, while the loop building the
 * controls counts from 0.
 */
#include "OP_Name_.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "AddressMap.h"
#include "Cp1251.h"
#include "Placement.h"
#include "SettingsImage.h"

namespace {

// Edits are 2 pixels apart; the seventh runs from 86 + 6 * 49 = 380 to 427, inside the 431 pixel
// window.
constexpr int ColumnLeft = 86;
constexpr int ColumnStep = 49;
constexpr int EditWidth = 47;

QLineEdit* MakeMessageEdit(QWidget* parent, int left) {
  auto* edit = new QLineEdit(QStringLiteral("+ABC"), parent);
  edit->setGeometry(left, 38, EditWidth, 24);
  edit->setMaxLength(ChannelTextMaxLength);
  SetValueFont(edit, true, 13);
  return edit;
}

}  // namespace

TOP_Name_Form::TOP_Name_Form() : TDialogWindow("OP_Name_Form", "Датчики разовых команд", 431, 98) {
  Label1 = MakeLabel("Канал", this, 8, 12);
  Label2 = MakeLabel("Сообщение", this, 8, 42);
  // Lets the loop fill the named members; the order must match the one in EditOf.
  QLineEdit** edits[ChannelCount] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7};
  for (int k = 0; k < ChannelCount; ++k) {
    const int left = ColumnLeft + ColumnStep * k;
    QLabel* number =
        MakeWrappedLabel(QByteArray::number(k + 1).constData(), this, QRect(left, 8, EditWidth, 22), Qt::AlignCenter);
    SetValueFont(number, true, 16);
    ChannelNumbers[static_cast<std::size_t>(k)] = number;
    *edits[k] = MakeMessageEdit(this, left);
    // Captured by value, so each edit keeps its own number after the loop moves on.
    const int channel = k + 1;
    connect(*edits[k], &QLineEdit::textChanged, this, [this, channel] { EditChange(channel); });
  }
  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(168, 68, 96, 25));
  connect(Button1, &QPushButton::clicked, this, &TOP_Name_Form::Button1Click);
}

QLineEdit* TOP_Name_Form::EditOf(int channel) const {
  const std::array<QLineEdit*, ChannelCount> edits = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7};
  // at() throws for a channel outside 1..7; channel 0 wraps to a huge index.
  return edits.at(static_cast<std::size_t>(channel - 1));
}

// The flag stays set even if the old text is typed back.
void TOP_Name_Form::EditChange(int channel) { ChannelChanged.at(static_cast<std::size_t>(channel)) = true; }

void TOP_Name_Form::Button1Click() { close(); }

void TOP_Name_Form::FormShow() {
  CentreOnDesktop(this);
  for (int channel = 1; channel <= ChannelCount; ++channel) {
    const std::string text = GetText(ChannelTextAddr(channel), ChannelTextMaxLength);
    EditOf(channel)->setText(QString::fromStdString(Cp1251ToUtf8(text)));
    // setText leaves the cursor at the end.
    EditOf(channel)->setCursorPosition(0);
  }
  // After the texts are set, so that loading them does not count as a change.
  ChannelChanged.fill(false);
}

void TOP_Name_Form::FormClose() {
  for (int channel = 1; channel <= ChannelCount; ++channel) {
    // Untouched channels keep their stored bytes and skip the code page conversion.
    if (!ChannelChanged[static_cast<std::size_t>(channel)]) continue;
    SetText(ChannelTextAddr(channel), Utf8ToCp1251(EditOf(channel)->text().toStdString()), ChannelTextMaxLength);
  }
}
