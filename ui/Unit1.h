#pragma once
// The main window: start-up (recorder search, version check, settings
// download), the panel of dialog buttons, the recorder clock, the live
// measurement timer, the File and "?" menus, and the questions on closing.
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

// The recorder reported exactly ProgramVersion.
extern bool VersionOk;

// The main window's caption as designed.
inline constexpr const char* MainWindowCaption = "Юстировка регистратора параметров КАМЕЯ-7 для башенных кранов";

// The menu item that compares the settings in the window with a file.
inline constexpr const char* CompareWithFileCaption = "Сравнить с файлом…";

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Controls, as laid out in the window design.
  QWidget* Background;
  QFrame* Panel1;
  QGroupBox* GroupBox1;
  QLabel* StaticText1;
  QGroupBox* GroupBox2;
  QPushButton* Button1;  // "Грузоподъемность"
  QPushButton* Button2;  // "Датчики"
  QPushButton* Button3;  // "Гидроцилиндр" (hidden)
  QPushButton* Button8;  // "Грузоподъемность" (hidden)
  QGroupBox* GroupBox3;
  QPushButton* Button4;   // "Вылет"
  QPushButton* Button7;   // "Вес груза"
  QPushButton* Button6;   // "Сила ветра"
  QPushButton* Button5;   // "Угол стрелы" (hidden)
  QPushButton* Button9;   // "Вылет" (hidden)
  QPushButton* Button12;  // "Проверка юстировки"
  QPushButton* Button10;  // "Служебная информация"
  QPushButton* Button11;  // "Проверка регистрации параметров"
  QMenu* N1;              // "Файл"
  QAction* N2;            // "Загрузить установки из регистратора"
  QAction* N3;            // "Загрузить установки из файла"
  QAction* N5;            // "Сохранить установки в файле"
  QAction* N4;            // "Записать установки в регистратор"
  QAction* N8;            // "Прочитать данные накопителя в файл"
  QAction* N10;           // "Открыть файл накопителя…"
  QAction* N11;           // "Печать…"
  QAction* N12;           // print preview
  QAction* N13;           // "Сравнить с файлом…"
  QAction* N9;            // "Выход"
  QMenu* N6;              // "?"
  QAction* N7;            // "Справка"
  QAction* About1;        // "О программе"
  QTimer* Timer1;         // settings download, 700 ms
  QTimer* Timer2;         // recorder clock display, 1000 ms
  QTimer* Timer3;         // live measurements, 300 ms
  QTimer* Timer4;         // panel unfolding, 20 ms
  int32_t Timer1Tag = 0;  // ticks of Timer1

  // Handlers.
  void FormShow();
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();
  void Button10Click();
  void Button11Click();
  void N2Click();
  void N3Click();
  void N4Click();
  void N5Click();
  void N8Click();
  void N9Click();
  void N10Click();
  void N11Click();
  void N12Click();
  void N13Click();
  void N7Click();
  void About1Click();
  void Panel1MouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void FormCloseQuery(bool& canClose);

  // Sends the main window to the back and shows `dialog` (not modal),
  // centred when asked; what every panel button does last.
  void ShowDialogBehind(QWidget* dialog, bool centred);

 signals:
  void Closed();           // the close query let the window close: the program ends
  void StartUpFinished();  // the show handler has run to its end (or closed the window)
  void PanelUnfolded();    // the panel reached its full width

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPanel();
  void BuildMenu();
  void BuildTimers();
  void WireDialogButtons();
  bool ConfirmPendingSettingsWrite();
  void DownloadSettingsAtStart();

  // What the measurement tick asks of the window.
  void StopLiveTimer();
  void CloseSettingsDialogs();
  // What the File menu's commands ask of it.
  void SetRecordingCheckEnabled(bool enabled);
  void CloseWindowsForFileLoad();
  std::string ProgramFolder();
  void SettingsFileUsed(const std::string& path);
  // The two hook interfaces over the functions above (Unit1.cpp), so that
  // this header names nothing of the settings layer.
  class Hooks;
  std::unique_ptr<Hooks> hooks_;

  bool shownOnce_ = false;
  bool closeQueryRunning_ = false;
  bool settingsFileSaved_ = false;  // set by SettingsFileUsed: the closing save was done
};
