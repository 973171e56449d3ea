#include "OfflineMode.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <exception>
#include <initializer_list>
#include <vector>

#include "AddressMap.h"
#include "BinaryFile.h"
#include "DataFileCheck.h"
#include "Interaction.h"
#include "Just_Azimut_.h"
#include "Just_Dlina_.h"
#include "Just_Ugol_.h"
#include "LiveValues.h"
#include "ProgramFolder.h"
#include "Progress.h"
#include "RecorderMemory.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "Translate.h"
#include "Unit1.h"
#include "Ves_.h"
#include "Windows.h"

namespace {

std::string offlineFile;

// "1 байт", "2 байта", "5 байт", "22 байта".
std::string Bytes(std::size_t n) { return Translate("OfflineMode", "%n byte(s)", nullptr, CountOf(n)); }

// The window's words for why a settings file is refused (DataFileCheck.h).
std::string RefusalText(const FileFinding& f) {
  using Kind = FileFinding::Kind;
  switch (f.kind) {
    case Kind::Empty: return Translate("OfflineMode", "the file is empty");
    case Kind::StorageFile: return Translate("OfflineMode", "it is a storage file (.nkp), not a settings file");
    case Kind::SettingsFile: return {};  // the window opens no storage file
    case Kind::Truncated:
      return FillIn(Translate("OfflineMode", "it holds %1, and a settings file holds %2"),
                    {Bytes(f.size), Bytes(f.expected)});
    case Kind::TooLong:
      return FillIn(Translate("OfflineMode", "it holds more than %1: it is not a settings file"), {Bytes(f.largest)});
    case Kind::Erased: return Translate("OfflineMode", "every byte of it is FF (erased settings memory)");
    case Kind::TextLength:
      return FillIn(
          Translate("OfflineMode", "the text at address %1 is %2 long, and its field holds at most %n character(s)",
                    nullptr, CountOf(f.limit)),
          {std::to_string(f.address), std::to_string(f.found)});
    case Kind::ModeCount:
      return FillIn(
          Translate("OfflineMode", "the mode count at address %1 is %2, and the capacity table has %n record(s)",
                    nullptr, CountOf(f.limit)),
          {std::to_string(f.address), std::to_string(f.found)});
  }
  return {};
}

std::string FileName(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

// The capacity table and the mode names of a crane model are office work, so
// offline the panel offers the capacity table dialog, whose button the
// recorder's panel keeps hidden, under "Грузоподъемность" in the crane
// parameters' group. The recorder clock has nothing to show without a
// recorder: its group goes, the crane parameters' group takes its place and
// what lies below moves up, so the panel keeps no empty strip.
void ShowCapacityTableButton(TForm1& form) {
  constexpr int ButtonPitch = 28;
  QGroupBox* clock = form.GroupBox1;
  QGroupBox* crane = form.GroupBox2;
  clock->setEnabled(false);
  clock->setVisible(false);
  const int rise = crane->y() - clock->y() - ButtonPitch;
  crane->setGeometry(crane->x(), clock->y(), crane->width(), crane->height() + ButtonPitch);
  form.Button8->setText(QString::fromStdString(Translate("OfflineMode", "Capacity table")));
  form.Button8->move(form.Button8->x(), form.Button1->y() + ButtonPitch);
  form.Button8->setVisible(true);
  for (QPushButton* below : {form.Button2, form.Button3}) below->move(below->x(), below->y() + ButtonPitch);
  for (QWidget* below : std::initializer_list<QWidget*>{form.GroupBox3, form.Button12, form.Button10, form.Button11}) {
    below->move(below->x(), below->y() - rise);
  }
  form.Panel1->resize(form.Panel1->width(), form.Panel1->height() - rise);
}

// The buttons that store what a sensor shows now as a setting: without a
// recorder every live value is zero, and a calibration point of 0 V is no
// calibration. The typed values stay editable.
void DisableLiveValueCommands() {
  for (TThreePointCalibrationForm* dialog :
       std::initializer_list<TThreePointCalibrationForm*>{Just_Dlina_Form, Just_Ugol_Form, Just_Azimut_Form}) {
    if (!dialog) continue;
    for (QPushButton* takePoint : {dialog->Button1, dialog->Button2, dialog->Button3}) takePoint->setEnabled(false);
  }
  if (Ves_Form) Ves_Form->Button2->setEnabled(false);
}

}  // namespace

bool WorkingOffline() { return !offlineFile.empty(); }
const std::string& OfflineFile() { return offlineFile; }
void EndOfflineMode() { offlineFile.clear(); }

std::string SettingsFileRefusal(std::span<const uint8_t> bytes) {
  const std::optional<FileFinding> finding = CheckSettingsFile(bytes);
  return finding ? RefusalText(*finding) : std::string();
}

StartFileCheck CheckSettingsFileAtStart(const std::string& path) {
  StartFileCheck check;
  if (!FileExists(path)) {
    check.refusal = NoSuchFileMessage;
    return check;
  }
  try {
    check.bytes = ReadFilePrefix(path, static_cast<std::size_t>(StorageSize) + 1);
  } catch (const std::exception& e) {
    check.refusal = e.what();
    check.isError = true;
    return check;
  }
  if (const std::string refusal = SettingsFileRefusal(check.bytes); !refusal.empty())
    check.refusal = FillIn(Translate("OfflineMode", "The file \"%1\" is not opened as a crane settings file: %2."),
                           {path, refusal});
  return check;
}

bool OpenSettingsFileAtStart(const std::string& path) {
  // The clock display runs from the window's creation; offline it never reads.
  if (Form1) Form1->Timer2->stop();
  const StartFileCheck check = CheckSettingsFileAtStart(path);
  if (!check.refusal.empty()) {
    if (check.isError) UI().ShowError(check.refusal);
    else UI().ShowMessage(check.refusal);
    return false;
  }
  const std::vector<uint8_t>& bytes = check.bytes;
  CloseWindowsBeforeFileLoad();
  LoadSettingsBytes(bytes);
  Progress().SetPosition(0);
  Progress().Close();
  UI().Beep();
  offlineFile = path;
  return true;
}

QString OfflineWindowTitle(const std::string& path) {
  // The file's name first: the taskbar and a narrow title bar cut the end.
  return QString::fromStdString(
      FillIn(Translate("OfflineMode", "%1 — settings file, no recorder — %2"), {FileName(path), MainWindowCaption}));
}

void StartMainWindowOffline(TForm1& form) {
  form.Timer2->stop();
  ClearLiveSensorVolts();
  form.setWindowTitle(OfflineWindowTitle(offlineFile));
  form.N1->menuAction()->setEnabled(false);  // until the panel has unfolded, as online
  for (QAction* recorderItem : {form.N2, form.N4, form.N8}) recorderItem->setEnabled(false);
  for (QPushButton* recorderButton : {form.Button10, form.Button11, form.Button12}) recorderButton->setEnabled(false);
  form.Button3->setEnabled(ImageByte(WeighingMethodAddr) != 0);
  ShowCapacityTableButton(form);
  DisableLiveValueCommands();
  form.Panel1->resize(0, form.Panel1->height());
  form.Panel1->setVisible(true);
  form.Timer4->start();
}

void ShowOfflineFile(TForm1& form, const std::string& path) {
  offlineFile = path;
  form.setWindowTitle(OfflineWindowTitle(path));
}

QString OfflineDialogFolder() {
  return FileDialogFolder(QFileInfo(QString::fromStdString(offlineFile)).absolutePath());
}
