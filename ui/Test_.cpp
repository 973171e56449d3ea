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

std::function<void()> ShowLoadChartLink;

namespace {

constexpr int kClientWidth = 333, kClientHeight = 206;
constexpr int kCaptionLeft = 8, kDisplayLeft = 188, kDisplayWidth = 137, kRowHeight = 28, kRowStep = 32;
constexpr int kFirstRowTop = 8, kButtonsTop = 172, kButtonWidth = 100, kButtonHeight = 26;
constexpr int kCaptionPixels = 13;
constexpr int kQueryInterval = 300;
// Where "Загрузка" puts the dialog, beside the load chart.
constexpr int kAsideLeft = 30, kAsideTop = 20;

void SetPixelFont(QWidget* control, int pixels, bool bold) {
  QFont font = control->font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  control->setFont(font);
}

}  // namespace

Extended CheckedWindSpeed(Extended windVolts) {
  const auto speed = [](int n) { return GetValue(WindPointSpeedAddr[std::size_t(n)]) / WindSpeedScale; };
  const auto volts = [](int n) { return GetValue(WindPointVoltsAddr[std::size_t(n)]); };
  const Extended w = Interpolate3(volts(0), speed(0), volts(1), speed(1), volts(2), speed(2), windVolts);
  return w >= 0 ? w : 0;
}

TTest_Form::TTest_Form() : TDialogWindow("Test_Form", "  Проверка юстировки", kClientWidth, kClientHeight) {
  ExtText3 = MakeRow(Label1, "Вылет стрелы:", kFirstRowTop, "#####0.00 м");
  ExtText4 = MakeRow(Label2, "Вес груза:", kFirstRowTop + kRowStep, "#####0.00 T");
  ExtText5 = MakeRow(Label3, "Грузоподъемность крана:", kFirstRowTop + 2 * kRowStep, "#####0.00 T");
  ExtText6 = MakeRow(Label4, "Загрузка крана:", kFirstRowTop + 3 * kRowStep, "#####0 %");
  ExtText1 = MakeRow(Label5, "Сила ветра:", kFirstRowTop + 4 * kRowStep, "#0 м/с");
  ExtText1->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText1Query(s, q, a, v); };
  ExtText3->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText3Query(s, q, a, v); };
  ExtText4->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText4Query(s, q, a, v); };
  ExtText5->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText5Query(s, q, a, v); };
  ExtText6->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText6Query(s, q, a, v); };

  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(kCaptionLeft, kButtonsTop, kButtonWidth, kButtonHeight));
  Button2 = MakeButton("Загрузка", this,
                       QRect(kClientWidth - kCaptionLeft - kButtonWidth, kButtonsTop, kButtonWidth, kButtonHeight));
  for (QPushButton* button : {Button1, Button2}) SetPixelFont(button, kCaptionPixels, false);
  connect(Button1, &QPushButton::clicked, this, &TTest_Form::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TTest_Form::Button2Click);
}

TExtText* TTest_Form::MakeRow(QLabel*& caption, const char* text, int top, const char* pattern) {
  caption = MakeWrappedLabel(text, this, QRect(kCaptionLeft, top, kDisplayLeft - kCaptionLeft - 4, kRowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, true);
  SetPixelFont(caption, kCaptionPixels, true);
  TExtText* display = MakeLiveDisplay(this, QRect(kDisplayLeft, top, kDisplayWidth, kRowHeight), pattern);
  display->SetQueryInterval(kQueryInterval);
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
  move(kAsideLeft, kAsideTop);
  if (ShowLoadChartLink) ShowLoadChartLink();
}

void TTest_Form::FormShow() {
  CentreAboveTaskbar(this);
  TExtText::InitAll(this);
}

void TTest_Form::FormClose() {
  TExtText::PassAll(this);
  // The recording check disables the calibration group while it is open.
  if (Form1) Form1->GroupBox3->setEnabled(true);
}
