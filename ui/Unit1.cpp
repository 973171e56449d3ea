#include "Unit1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "About_.h"
#include "AddressMap.h"
#include "Compare_.h"
#include "ControlBuilders.h"
#include "DateTimeText.h"
#include "FindRecorder.h"
#include "Find_.h"
#include "Geometry_.h"
#include "Gidro_.h"
#include "Gist_.h"
#include "Info_.h"
#include "Interaction.h"
#include "Just_Azimut_.h"
#include "Just_Dlina_.h"
#include "Just_Ugol_.h"
#include "LiveTick.h"
#include "LiveValues.h"
#include "MaxVes_.h"
#include "OfflineMode.h"
#include "Pictures.h"
#include "Placement.h"
#include "Pribor_Fun.h"
#include "ProgramFolder.h"
#include "Progress.h"
#include "RecordPrinting.h"
#include "SearchFailure.h"
#include "Sensor_.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "StorageDump.h"
#include "StorageFileOpen.h"
#include "Test_.h"
#include "TransferHooks.h"
#include "Transfers.h"
#include "Translate.h"
#include "UsbPortEnable.h"
#include "VersionText.h"
#include "Ves_.h"
#include "Vylet_.h"
#include "Windows.h"

bool VersionOk = false;

namespace {

constexpr int ClientWidth = 588, ClientHeight = 402;
constexpr int PanelWidth = 230, PanelHeight = 319;
constexpr int UnfoldStep = 23, UnfoldLastWidth = 207;

const char* const LineFailureMessage = "Линия связи неустойчива ! Проверьте правильность монтажа !";
const char* const DownloadCaption = "Чтение установок из регистратора";
const char* const HelpMessage = "Приносим извинения, файл справки еще не готов.";
const char* const FillImageQuestion = "AT24WP = $FF. Вы уверены?";
const char* const WriteOnCloseQuestion = "Записать изменения установок в регистратор? Вы уверены в их правильности?";
const char* const OpenServiceInfoQuestion = "Вы не записали служебную информацию! Открыть форму?";
const char* const UnfinishedSaveQuestion = "Юстировка не завершена! Сохранить в файле установки крана?";

// The window's client area with the stretched background picture.
class TBackground : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture_.size() != size()) picture_ = BackgroundPicture(size());
    QPainter(this).drawPixmap(0, 0, picture_);
  }

 private:
  QPixmap picture_;
};

// A button of the panel's group boxes, one under the other.
QPushButton* MakePanelButton(const char* caption, QWidget* parent, int top, bool visible) {
  QPushButton* button = MakeButton(caption, parent, QRect(8, top, 198, 24));
  button->setVisible(visible);
  return button;
}

// A group box of the panel, across its width.
QGroupBox* MakePanelGroupBox(const char* caption, QWidget* parent, int top, int height) {
  return MakeGroupBox(caption, parent, QRect(8, top, 214, height));
}

// Switching on a timer that already runs must not restart its interval; QTimer::start would.
void EnableTimer(QTimer* timer) {
  if (!timer->isActive()) timer->start();
}

}  // namespace

class TForm1::Hooks final : public LiveTickHooks, public TransferHooks {
 public:
  explicit Hooks(TForm1& form) : form_(form) {}
  void StopLiveTimer() override { form_.StopLiveTimer(); }
  void CloseSettingsDialogs() override { form_.CloseSettingsDialogs(); }
  void SetRecordingCheckEnabled(bool enabled) override { form_.SetRecordingCheckEnabled(enabled); }
  void CloseWindowsForFileLoad() override { form_.CloseWindowsForFileLoad(); }
  std::string ProgramFolder() override { return form_.ProgramFolder(); }
  void SettingsFileUsed(const std::string& path) override { form_.SettingsFileUsed(path); }

 private:
  TForm1& form_;
};

TForm1::~TForm1() = default;

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      hooks_(std::make_unique<Hooks>(*this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(MainWindowCaption));
  setWindowIcon(ProgramIcon());
  Background = new TBackground(this);
  Background->setFixedSize(ClientWidth, ClientHeight);
  setCentralWidget(Background);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  BuildPanel();
  BuildMenu();
  BuildTimers();
  WireDialogButtons();
}

void TForm1::BuildPanel() {
  Panel1 = new QFrame(Background);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setAutoFillBackground(true);
  Panel1->setGeometry(6, 18, PanelWidth, PanelHeight);
  Panel1->setVisible(false);
  Panel1->installEventFilter(this);
  QFont panelFont = Panel1->font();
  panelFont.setPixelSize(11);  // the longest caption fits its button in any desktop font
  Panel1->setFont(panelFont);

  GroupBox1 = MakePanelGroupBox("Дата-время регистратора", Panel1, 4, 46);
  StaticText1 = new QLabel(QStringLiteral("???"), GroupBox1);
  StaticText1->setGeometry(8, 18, 198, 22);
  StaticText1->setAlignment(Qt::AlignCenter);
  StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  QFont clockFont = StaticText1->font();
  clockFont.setPixelSize(13);
  clockFont.setBold(true);
  StaticText1->setFont(clockFont);
  StaticText1->setStyleSheet(QStringLiteral("color: blue;"));
  StaticText1->setVisible(false);

  GroupBox2 = MakePanelGroupBox("Параметры крана", Panel1, 52, 76);
  Button1 = MakePanelButton("Грузоподъемность", GroupBox2, 18, true);
  Button2 = MakePanelButton("Датчики", GroupBox2, 46, true);
  Button3 = MakePanelButton("Гидроцилиндр", GroupBox2, 46, false);
  Button8 = MakePanelButton("Грузоподъемность", GroupBox2, 18, false);

  GroupBox3 = MakePanelGroupBox("Юстировка", Panel1, 130, 104);
  Button4 = MakePanelButton("Вылет", GroupBox3, 18, true);
  Button7 = MakePanelButton("Вес груза", GroupBox3, 46, true);
  Button6 = MakePanelButton("Сила ветра", GroupBox3, 74, true);
  Button5 = MakePanelButton("Угол стрелы", GroupBox3, 74, false);
  Button9 = MakePanelButton("Вылет", GroupBox3, 18, false);

  Button12 = MakePanelButton("Проверка юстировки", Panel1, 238, true);
  Button10 = MakePanelButton("Служебная информация", Panel1, 264, true);
  Button11 = MakePanelButton("Проверка регистрации параметров", Panel1, 290, true);
  for (QPushButton* button : {Button12, Button10, Button11}) button->setGeometry(8, button->y(), 214, 24);
}

void TForm1::BuildMenu() {
  N1 = menuBar()->addMenu(QStringLiteral("Файл"));
  N2 = N1->addAction(QStringLiteral("Загрузить установки из регистратора"), this, &TForm1::N2Click);
  N3 = N1->addAction(QStringLiteral("Загрузить установки из файла"), this, &TForm1::N3Click);
  N5 = N1->addAction(QStringLiteral("Сохранить установки в файле"), this, &TForm1::N5Click);
  N4 = N1->addAction(QStringLiteral("Записать установки в регистратор"), this, &TForm1::N4Click);
  N8 = N1->addAction(QStringLiteral("Прочитать данные накопителя в файл"), this, &TForm1::N8Click);
  // Beyond the recorder's commands: the storage window and printing.
  N1->addSeparator();
  N10 = N1->addAction(QStringLiteral("Открыть файл накопителя…"), this, &TForm1::N10Click);
  N11 = N1->addAction(QStringLiteral("Печать…"), this, &TForm1::N11Click);
  N12 = N1->addAction(QString::fromStdString(Translate("TForm1", "Print preview…")), this, &TForm1::N12Click);
  N13 = N1->addAction(QString::fromUtf8(CompareWithFileCaption), this, &TForm1::N13Click);
  N1->addSeparator();
  N9 = N1->addAction(QStringLiteral("Выход"), this, &TForm1::N9Click);
  N6 = menuBar()->addMenu(QStringLiteral("?"));
  N7 = N6->addAction(QStringLiteral("Справка"), this, &TForm1::N7Click);
  About1 = N6->addAction(QStringLiteral("О программе"), this, &TForm1::About1Click);
}

void TForm1::BuildTimers() {
  Timer1 = new QTimer(this);
  Timer1->setInterval(700);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
  Timer2->start();  // runs from the window's creation to the end
  Timer3 = new QTimer(this);
  Timer3->setInterval(300);
  connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
  Timer4 = new QTimer(this);
  Timer4->setInterval(20);
  connect(Timer4, &QTimer::timeout, this, &TForm1::Timer4Timer);
}

// The panel buttons and the dialogs they open. Each dialog's button is
// connected here once its window exists, e.g.
//   connect(Button1, &QPushButton::clicked, this, [this] { ShowDialogBehind(Geometry_Form, true); });
void TForm1::WireDialogButtons() {
  // The reach and angle calibrations are centred here; the other dialogs place themselves.
  connect(Button4, &QPushButton::clicked, this, [this] { ShowDialogBehind(Just_Dlina_Form, true); });
  connect(Button5, &QPushButton::clicked, this, [this] { ShowDialogBehind(Just_Ugol_Form, true); });
  connect(Button6, &QPushButton::clicked, this, [this] { ShowDialogBehind(Just_Azimut_Form, false); });
  connect(Button7, &QPushButton::clicked, this, [this] { ShowDialogBehind(Ves_Form, false); });
  connect(Button3, &QPushButton::clicked, this, [this] { ShowDialogBehind(Gidro_Form, false); });
  connect(Button9, &QPushButton::clicked, this, [this] {
    if (Geometry_Form) {
      Geometry_Form->move(30, 20);
      ShowDialogBehind(Geometry_Form, false);
    }
    ShowDialogBehind(Vylet_Form, false);
  });
  connect(Button1, &QPushButton::clicked, this, [this] { ShowDialogBehind(Geometry_Form, true); });
  connect(Button2, &QPushButton::clicked, this, [this] { ShowDialogBehind(Sens_Form, false); });
  connect(Button8, &QPushButton::clicked, this, [this] { ShowDialogBehind(MaxVes_Form, false); });
  connect(Button12, &QPushButton::clicked, this, [this] { ShowDialogBehind(Test_Form, false); });
  connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
  connect(Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
}

void TForm1::ShowDialogBehind(QWidget* dialog, bool centred) {
  lower();
  if (centred) CentreAboveTaskbar(dialog);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

// ---- Start-up ----------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // The start-up sequence runs from the event loop, once the window is on
  // screen, so that ending the program from it ends a running loop.
  QTimer::singleShot(0, this, &TForm1::FormShow);
}

void TForm1::FormShow() {
  CentreAboveTaskbar(this);
  if (WorkingOffline()) {
    StartMainWindowOffline(*this);
    emit StartUpFinished();
    return;
  }
  N1->menuAction()->setEnabled(false);
  N4->setEnabled(false);
  N2->setEnabled(false);
  ClearLiveSensorVolts();
  VersionOk = false;
  RestartUsbAdapter();
  if (!FindRecorder(*Find_Form)) {
    UI().ShowMessage(NoRecorderMessage);
    if (const std::string why = PortPermissionMessage(PortsRefusedByPermission()); !why.empty()) UI().ShowMessage(why);
  } else {
    uint16_t version = 0;
    if (ReadVersion(version)) {
      if (version == ProgramVersion) VersionOk = true;
      else UI().ShowMessage(VersionMismatchMessage(ProgramVersion, version));
    }
  }
  Find_Form->close();
  if (!VersionOk) {
    close();
    emit StartUpFinished();
    return;
  }
  Button10->setEnabled(true);
  Button11->setEnabled(true);
  Button12->setEnabled(true);
  N2->setEnabled(true);
  N4->setEnabled(true);
  EnableTimer(Timer1);
  emit StartUpFinished();
}

void TForm1::Timer1Timer() {
  ++Timer1Tag;
  if (Timer1Tag < 2) return;
  Timer1->stop();
  if (!VersionOk) {
    // Not reached: the show handler starts this timer only for the right
    // version. Downloading over a link that is being given up serves nothing.
    close();
    return;
  }
  DownloadSettingsAtStart();
}

void TForm1::DownloadSettingsAtStart() {
  Progress().SetCaption(DownloadCaption);
  Progress().Show();
  UI().ProcessEvents();
  const std::optional<int32_t> failedBlock = DownloadSettingsBlocks();
  Progress().SetPosition(0);
  Progress().Close();
  if (failedBlock) {
    UI().ShowMessage(LineFailureMessage);
    close();
  } else {
    N4->setEnabled(true);
    N2->setEnabled(true);
  }
  // What follows runs after a failure too, while the program is ending.
  Panel1->resize(0, Panel1->height());
  Panel1->setVisible(true);
  SettingsDirty = false;
  SettingsChanged = true;
  EnableTimer(Timer2);
  EnableTimer(Timer3);
  EnableTimer(Timer4);
  Button11->setEnabled(ReadServiceInfoConfirmed());
  Button3->setEnabled(ImageByte(WeighingMethodAddr) != 0);
  UI().Beep();
}

// ---- Timers ------------------------------------------------------------------

void TForm1::Timer2Timer() {
  double now = 0;
  if (ReadClock(msClock, 0, now)) {
    const QString text = DateTimeText(now);
    StaticText1->setText(text.isEmpty() ? QStringLiteral("???") : text);
  } else {
    StaticText1->setText(QStringLiteral("???"));
  }
}

void TForm1::Timer3Timer() { LiveMeasurementTick(*hooks_); }

void TForm1::StopLiveTimer() { Timer3->stop(); }

void TForm1::CloseSettingsDialogs() { ::CloseSettingsDialogs(); }

void TForm1::Timer4Timer() {
  if (Panel1->width() >= UnfoldLastWidth) Timer4->stop();
  Panel1->resize(Panel1->width() + UnfoldStep, Panel1->height());
  if (Timer4->isActive()) return;
  if (!WorkingOffline()) {
    StaticText1->setVisible(true);
    WriteClock(msClock, 0);
  }
  Button4->setEnabled(ImageByte(TelescopicBoomAddr) != 0);
  Button6->setEnabled(ImageByte(WindSensorAddr) != 0);
  N1->menuAction()->setEnabled(true);
  emit PanelUnfolded();
}

// ---- Buttons -----------------------------------------------------------------

bool TForm1::ConfirmPendingSettingsWrite() {
  if (!SettingsDirty) return true;
  if (UI().AskYesNo(PendingWriteQuestion) != Answer::Yes) return false;
  WriteSettingsToRecorder();
  return true;
}

void TForm1::Button10Click() {
  if (!ConfirmPendingSettingsWrite()) return;
  ShowDialogBehind(Info_Form, false);
}

void TForm1::Button11Click() {
  if (!ConfirmPendingSettingsWrite()) return;
  ::CloseSettingsDialogs();
  ShowDialogBehind(Gist_Form, false);
}

void TForm1::SetRecordingCheckEnabled(bool enabled) { Button11->setEnabled(enabled); }

void TForm1::CloseWindowsForFileLoad() { CloseWindowsBeforeFileLoad(); }

std::string TForm1::ProgramFolder() {
  return (WorkingOffline() ? OfflineDialogFolder() : FileDialogFolder()).toStdString();
}

void TForm1::SettingsFileUsed(const std::string& path) {
  settingsFileSaved_ = true;
  if (WorkingOffline()) ShowOfflineFile(*this, path);
}

// ---- Service action ------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only a free part of the panel: presses on its controls are theirs.
    if (!Panel1->childAt(mouse->position().toPoint())) Panel1MouseDown(mouse->buttons(), mouse->modifiers());
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::Panel1MouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  if ((modifiers & all) != all || !(buttons & Qt::RightButton)) return;
  if (UI().AskYesNo(FillImageQuestion) == Answer::No) return;
  SettingsImage.fill(0xFF);
}

// ---- Menu --------------------------------------------------------------------

void TForm1::N2Click() { DownloadSettingsCommand(*hooks_); }
void TForm1::N3Click() { LoadSettingsFileCommand(*hooks_); }
void TForm1::N4Click() { WriteSettingsCommand(); }
void TForm1::N5Click() { SaveSettingsFileCommand(*hooks_); }
void TForm1::N8Click() { DumpStorageCommand(*hooks_); }
void TForm1::N9Click() { close(); }
void TForm1::N10Click() { OpenStorageFileCommand(); }
void TForm1::N11Click() { PrintRecordCommand(this); }
void TForm1::N12Click() { PreviewRecordCommand(this); }
void TForm1::N13Click() {
  auto* compare = findChild<TCompare_Form*>(QString(), Qt::FindDirectChildrenOnly);
  if (!compare) compare = new TCompare_Form(this);
  compare->CompareWithFile(ProgramFolder());
}
void TForm1::N7Click() { UI().ShowMessage(HelpMessage); }
void TForm1::About1Click() { About_Form->exec(); }

// ---- Closing -----------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* event) {
  // Refused until the query allows it: an error inside the query keeps the
  // window open, as a refused close would.
  event->ignore();
  if (closeQueryRunning_) return;
  bool canClose = true;
  closeQueryRunning_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{closeQueryRunning_};
  FormCloseQuery(canClose);
  if (!canClose) return;
  event->accept();
  emit Closed();
}

void TForm1::FormCloseQuery(bool& canClose) {
  if (SettingsChanged) {
    const Answer save = UI().AskYesNoCancel(SaveSettingsQuestion);
    if (save == Answer::Cancel) {
      canClose = false;
      return;
    }
    if (save == Answer::Yes) {
      settingsFileSaved_ = false;
      N5Click();
      // Offline the file is all there is: a save cancelled or refused keeps
      // the window open and the edits marked for the next close.
      if (WorkingOffline() && !settingsFileSaved_) {
        SettingsChanged = true;
        canClose = false;
        return;
      }
    }
  }
  // Offline the file is all there is: nothing to write to a recorder.
  if (!SettingsDirty || WorkingOffline()) return;
  const Answer write = UI().AskYesNoCancel(WriteOnCloseQuestion);
  if (write == Answer::Cancel) {
    canClose = false;
    return;
  }
  if (write == Answer::No) return;
  if (Info_Form->ServiceInfoComplete()) {
    WriteSettingsToRecorder();
    return;
  }
  if (UI().AskYesNo(OpenServiceInfoQuestion) == Answer::Yes) {
    canClose = false;
    Button10Click();
    return;
  }
  if (!SettingsChanged) return;
  const Answer saveUnfinished = UI().AskYesNoCancel(UnfinishedSaveQuestion);
  if (saveUnfinished == Answer::Yes) N5Click();
  else if (saveUnfinished == Answer::Cancel) canClose = false;
}
