/*
 * Loads the service texts from the recorder's storage into nine edits when the window is shown,
 * and writes them back when it is closed. In between, changes live only in the edits, and
 * InfoChanged notes that there were some. Closing first runs FormCloseQuery, which settles the
 * confirmation byte and the state of Form1's Button11, and then FormClose, which stores the texts.
 * The two are independent: a refused confirmation neither keeps the window open nor stops the
 * texts from being saved.
 */
#include "Info_.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "ControlBuilders.h"
#include "Cp1251.h"
#include "DateTimeText.h"
#include "Interaction.h"
#include "Placement.h"
#include "Pribor_Fun.h"
#include "RecorderMemory.h"
#include "SettingsImage.h"
#include "Transfers.h"
#include "Unit1.h"
#include "Windows.h"

namespace {

// The edit of each text of the service information (1..9: Edit1 ..
// Edit9), in the order of ServiceInfoSlots, which is the order of reading
// and writing.
constexpr std::array<int, ServiceInfoSlots.size()> ServiceInfoSlotEdits = {1, 2, 9, 3, 4, 8, 5, 6, 7};

const char* const ClearQuestion = "Служебная информация будет удалена, продолжить?";
const char* const ConfirmQuestion = "Вы уверены в правильности служебной информации?";
const char* const IncompleteMessage = "Служебная информация неполная!";

// The length limit is the same StorageTextSlotChars that FormClose hands to WriteText, so what can
// be typed matches what is stored.
QLineEdit* MakeEdit(QWidget* parent, const QRect& geometry) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(geometry);
  edit->setMaxLength(StorageTextSlotChars);
  QFont font = edit->font();
  font.setPixelSize(13);
  edit->setFont(font);
  return edit;
}

}  // namespace

TInfo_Form::TInfo_Form(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Info_Form"));
  setWindowTitle(QStringLiteral("Служебная информация"));
  setFixedSize(499, 289);

  GroupBox1 = MakeGroupBox("Кран", this, QRect(8, 8, 236, 104));
  MakeLabel("Марка:", GroupBox1, 8, 24);
  Edit1 = MakeEdit(GroupBox1, QRect(70, 20, 158, 22));
  MakeLabel("Зав. №:", GroupBox1, 8, 50);
  Edit2 = MakeEdit(GroupBox1, QRect(70, 46, 158, 22));
  MakeLabel("Рег.№:", GroupBox1, 8, 76);
  Edit9 = MakeEdit(GroupBox1, QRect(70, 72, 158, 22));

  GroupBox2 = MakeGroupBox("Ограничитель грузоподъемности", this, QRect(8, 116, 236, 78));
  MakeLabel("Тип:", GroupBox2, 8, 24);
  Edit3 = MakeEdit(GroupBox2, QRect(70, 20, 158, 22));
  MakeLabel("Зав.№:", GroupBox2, 8, 50);
  Edit4 = MakeEdit(GroupBox2, QRect(70, 46, 158, 22));

  GroupBox3 = MakeGroupBox("Владелец крана", this, QRect(8, 198, 236, 52));
  Edit8 = MakeEdit(GroupBox3, QRect(8, 20, 220, 22));

  GroupBox4 = MakeGroupBox("Обслуживающая организация", this, QRect(252, 8, 239, 242));
  MakeLabel("Наименование:", GroupBox4, 8, 20);
  Edit5 = MakeEdit(GroupBox4, QRect(8, 36, 223, 22));
  MakeLabel("№ разрешения:", GroupBox4, 8, 64);
  Edit6 = MakeEdit(GroupBox4, QRect(8, 80, 223, 22));
  MakeLabel("Ф.И.О. лица, проводившего установку:", GroupBox4, 8, 108);
  Edit7 = MakeEdit(GroupBox4, QRect(8, 124, 223, 22));
  MakeLabel("Дата установки:", GroupBox4, 8, 156);
  StaticText12 = new QLabel(GroupBox4);
  StaticText12->setGeometry(8, 172, 223, 24);
  StaticText12->setAlignment(Qt::AlignCenter);
  StaticText12->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  Button4 = new QPushButton(QStringLiteral("ЗАКРЫТЬ"), this);
  Button4->setGeometry(8, 257, 90, 25);
  Button2 = new QPushButton(QStringLiteral("Очистить"), this);
  Button2->setGeometry(401, 257, 90, 25);

  // The order matters: EditNo finds edit n at index n - 1. The signals connected below also fire
  // on setText and clear, so filling the edits from code raises InfoChanged just as typing does.
  edits_ = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
  for (QLineEdit* edit : edits_) connect(edit, &QLineEdit::textChanged, this, &TInfo_Form::EditChange);
  connect(Button2, &QPushButton::clicked, this, &TInfo_Form::Button2Click);
  connect(Button4, &QPushButton::clicked, this, &TInfo_Form::Button4Click);
}

// A number outside 1..9 makes at() throw std::out_of_range instead of reading past the array.
QLineEdit* TInfo_Form::EditNo(int number) const { return edits_.at(static_cast<std::size_t>(number - 1)); }

bool TInfo_Form::ServiceInfoComplete() const {
  for (int number = 1; number <= 8; ++number)
    if (EditNo(number)->text().isEmpty()) return false;
  return true;
}

void TInfo_Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Reloading then would throw away text not yet stored.
  if (!event->spontaneous()) FormShow();
}

void TInfo_Form::FormShow() {
  CentreAboveTaskbar(this);
  for (QLineEdit* edit : edits_) edit->clear();
  // Slots and edits are numbered differently, so the table translates: slot index 2 fills Edit9
  // and index 5 fills Edit8. FormClose uses the same table, which brings each text back to its own
  // slot.
  for (std::size_t i = 0; i < ServiceInfoSlots.size(); ++i) {
    std::string text;
    // When ReadText returns false the edit stays empty from the loop above; for Edit1 to Edit8
    // that also makes the information incomplete.
    if (ReadText(msStorage, ServiceInfoSlots[i].address, text, ServiceInfoSlots[i].readLimit)) {
      QLineEdit* edit = EditNo(ServiceInfoSlotEdits[i]);
      edit->setText(QString::fromStdString(Cp1251ToUtf8(text)).left(StorageTextSlotChars));
      edit->setCursorPosition(0);  // a text longer than its edit shows its start
    }
  }
  StaticText12->clear();
  double installed = 0;
  // Completeness is judged on the texts just loaded, so this has to follow the loop. With a
  // required text missing the date is not even read and its label stays blank.
  if (ServiceInfoComplete() && ReadClock(msStorage, StorageInstallationDateAddr, installed))
    StaticText12->setText(DateOrDateTimeText(installed));
  Button4->setFocus();
  // Must come last: the clear and setText calls above have already set the flag through
  // EditChange, and leaving it set would make an untouched window rewrite the storage on closing.
  InfoChanged = false;
}

void TInfo_Form::EditChange() { InfoChanged = true; }

// Empties the edits only; the storage follows at closing. FormCloseQuery then finds the
// information incomplete and marks it not confirmed, and FormClose writes the empty texts.
void TInfo_Form::Button2Click() {
  if (UI().AskYesNo(ClearQuestion) != Answer::Yes) return;
  for (QLineEdit* edit : edits_) edit->clear();
  InfoChanged = true;  // emptying counts as a change even where a field was empty already
}

void TInfo_Form::Button4Click() { close(); }

void TInfo_Form::mouseDoubleClickEvent(QMouseEvent* event) {
  // The window's own background only, not a double click its controls passed on.
  if (!childAt(event->position().toPoint())) FormDblClick();
  QWidget::mouseDoubleClickEvent(event);
}

void TInfo_Form::FormDblClick() {
  Edit1->setText(QStringLiteral("test"));
  // Copies Edit1, so Edit1 has to be filled first. As with typed text, nothing reaches the storage
  // before the window closes.
  for (int number = 2; number <= 9; ++number) EditNo(number)->setText(Edit1->text());
  InfoChanged = true;
}

void TInfo_Form::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
  FormClose();
}

void TInfo_Form::FormCloseQuery() {
  bool confirmed = false;
  if (ServiceInfoComplete()) {
    if (UI().AskYesNo(ConfirmQuestion) == Answer::Yes) {
      // The pending settings are offered only after a Yes to the first question, and only when
      // SettingsDirty is set. A No here still leaves the information confirmed.
      if (SettingsDirty && UI().AskYesNo(PendingWriteQuestion) == Answer::Yes) WriteSettingsToRecorder();
      confirmed = true;
    }
  } else {
    UI().ShowMessage(IncompleteMessage);
  }
  // Written at each close, even if no text was edited, so answering No or leaving a required field
  // empty withdraws an earlier confirmation.
  WriteByte(msStorage, StorageServiceInfoStateAddr, confirmed ? ServiceInfoConfirmed : ServiceInfoNotConfirmed);
  if (Form1) Form1->Button11->setEnabled(confirmed);
}

void TInfo_Form::FormClose() {
  // Without a change neither the texts nor the installation date are written, so merely looking at
  // the window keeps the stored date. One edited field is enough to write all nine slots and the
  // date.
  if (!InfoChanged) return;
  for (std::size_t i = 0; i < ServiceInfoSlots.size(); ++i) {
    const std::string text = Utf8ToCp1251(EditNo(ServiceInfoSlotEdits[i])->text().toStdString());
    WriteText(msStorage, ServiceInfoSlots[i].address, text, StorageTextSlotChars);
  }
  WriteClock(msStorage, StorageInstallationDateAddr);
}
