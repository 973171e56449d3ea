/*
 * Builds a small dialog of captioned displays and feeds them from live measurement variables. The
 * constructor creates the rows and gives each display a query callback that writes the current
 * number into its Value argument. FormShow starts the displays together with InitAll and FormClose
 * ends them with PassAll, so the two belong together. The wind row is the one computed here, by
 * CheckedWindSpeed from the stored wind points; the other rows copy a live variable as it stands.
 */
#include "Test_.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "AddressMap.h"
#include "ExtText.h"
#include "Interpolation.h"
#include "LiveValues.h"
#include "Placement.h"
#include "SettingsImage.h"
#include "Unit1.h"
#include "Windows.h"

// Empty until another unit sets it. Calling an empty std::function throws std::bad_function_call,
// so Button2Click tests it first.
std::function<void()> ShowLoadChartLink;

namespace {

constexpr int ClientWidth = 333, ClientHeight = 206;
// The sizes depend on one another: the displays end at 188 + 137 = 325, 8 pixels from the right
// edge. The fifth row starts at 8 + 4 * 32 = 136 and ends at 164, 8 above the buttons.
constexpr int CaptionLeft = 8, DisplayLeft = 188, DisplayWidth = 137, RowHeight = 28, RowStep = 32;
constexpr int FirstRowTop = 8, ButtonsTop = 172, ButtonWidth = 100, ButtonHeight = 26;
constexpr int CaptionPixels = 13;
constexpr int QueryInterval = 300;
// Where "Загрузка" puts the dialog, beside the load chart.
constexpr int AsideLeft = 30, AsideTop = 20;

void SetPixelFont(QWidget* control, int pixels, bool bold) {
  QFont font = control->font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  control->setFont(font);
}

}  // namespace

Extended CheckedWindSpeed(Extended windVolts) {
  // Stored speeds are scaled up, so they are divided before interpolating; with a scale of five, a
  // stored 50 stands for 10 m/s.
  const auto speed = [](int n) { return GetValue(WindPointSpeedAddr[std::size_t(n)]) / WindSpeedScale; };
  const auto volts = [](int n) { return GetValue(WindPointVoltsAddr[std::size_t(n)]); };
  const Extended w = Interpolate3(volts(0), speed(0), volts(1), speed(1), volts(2), speed(2), windVolts);
  // A NaN fails this comparison too and becomes 0. Writing it as "w < 0 ? 0 : w" would let NaN
  // through to the display.
  return w >= 0 ? w : 0;
}

TTest_Form::TTest_Form() : TDialogWindow("Test_Form", "  Проверка юстировки", ClientWidth, ClientHeight) {
  ExtText3 = MakeRow(Label1, "Вылет стрелы:", FirstRowTop, "#####0.00 м");
  ExtText4 = MakeRow(Label2, "Вес груза:", FirstRowTop + RowStep, "#####0.00 T");
  ExtText5 = MakeRow(Label3, "Грузоподъемность крана:", FirstRowTop + 2 * RowStep, "#####0.00 T");
  ExtText6 = MakeRow(Label4, "Загрузка крана:", FirstRowTop + 3 * RowStep, "#####0 %");
  ExtText1 = MakeRow(Label5, "Сила ветра:", FirstRowTop + 4 * RowStep, "#0 м/с");
  ExtText1->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText1Query(s, q, a, v); };
  ExtText3->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText3Query(s, q, a, v); };
  ExtText4->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText4Query(s, q, a, v); };
  ExtText5->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText5Query(s, q, a, v); };
  ExtText6->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText6Query(s, q, a, v); };

  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(CaptionLeft, ButtonsTop, ButtonWidth, ButtonHeight));
  Button2 = MakeButton("Загрузка", this,
                       QRect(ClientWidth - CaptionLeft - ButtonWidth, ButtonsTop, ButtonWidth, ButtonHeight));
  for (QPushButton* button : {Button1, Button2}) SetPixelFont(button, CaptionPixels, false);
  connect(Button1, &QPushButton::clicked, this, &TTest_Form::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TTest_Form::Button2Click);
}

// The caption pointer comes in by reference, so the call fills the form's label member while the
// display is returned.
TExtText* TTest_Form::MakeRow(QLabel*& caption, const char* text, int top, const char* pattern) {
  caption = MakeWrappedLabel(text, this, QRect(CaptionLeft, top, DisplayLeft - CaptionLeft - 4, RowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, true);
  SetPixelFont(caption, CaptionPixels, true);
  TExtText* display = MakeLiveDisplay(this, QRect(DisplayLeft, top, DisplayWidth, RowHeight), pattern);
  display->SetQueryInterval(QueryInterval);
  display->setAlignment(Qt::AlignCenter);
  return display;
}

void TTest_Form::ExtText1Query(TValueControl&, int, int, Extended& Value) { Value = CheckedWindSpeed(LiveWindVolts); }
void TTest_Form::ExtText3Query(TValueControl&, int, int, Extended& Value) { Value = LiveReach; }
void TTest_Form::ExtText4Query(TValueControl&, int, int, Extended& Value) { Value = LiveWeight; }
void TTest_Form::ExtText5Query(TValueControl&, int, int, Extended& Value) { Value = LiveCapacity; }
void TTest_Form::ExtText6Query(TValueControl&, int, int, Extended& Value) { Value = LiveLoadPercent; }

void TTest_Form::Button1Click() { close(); }

void TTest_Form::Button2Click() {
  // The move comes first, so the dialog is out of the way before the chart appears.
  move(AsideLeft, AsideTop);
  if (ShowLoadChartLink) ShowLoadChartLink();
}

void TTest_Form::FormShow() {
  CentreAboveTaskbar(this);
  // Placed before the rows start, and run at each show, to match the PassAll in FormClose.
  TExtText::InitAll(this);
}

void TTest_Form::FormClose() {
  // Ends what InitAll started, before the main window's group is released; without a main window
  // that second step is skipped.
  TExtText::PassAll(this);
  // The recording check disables the calibration group while it is open.
  if (Form1) Form1->GroupBox3->setEnabled(true);
}
