#include "Sensor_.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "AddressMap.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "LiveValues.h"
#include "OP_Name_.h"
#include "OfflineMode.h"
#include "Placement.h"
#include "Pribor_Fun.h"
#include "SettingsImage.h"
#include "Unit1.h"
#include "Windows.h"

namespace {

const char* const CylinderPressureCaption = "Давление в гидроцилиндре:";
const char* const RopeForceCaption = "Усилие в канате:";

// The numbers of this dialog are smaller than the calibration dialogs' so
// that three of them fit beside each row caption.
constexpr int RowHeight = 25;
constexpr int FirstRowTop = 48;
constexpr int RowStep = 26;
constexpr int CaptionLeft = 8, CaptionWidth = 166;
constexpr int DisplayLeft = 178, DisplayWidth = 92;
constexpr int MinimumLeft = 276, MaximumLeft = 378, ToleranceWidth = 98;
constexpr int IndicatorSize = 21;
constexpr int IndicatorStep = 22;
constexpr int AveragingMaxShown = AveragingMax;
constexpr int ErasedAveragingShownAs = 5;

const SpinEditDesign SupplyDesign{"#####0.00 V", 0.00001L, 24, 0.1L};
const SpinEditDesign AveragingDesign{"#0", 0.00001L, 100, 1};
const char* const VoltsPattern = "#####0.00 V";

TSpinExtEdit* MakeVoltsEdit(QWidget* parent, const QRect& geometry, const SpinEditDesign& design) {
  TSpinExtEdit* edit = MakeSpinEdit(parent, geometry, design);
  SetValueFont(edit, false, ValueFontPixels);
  return edit;
}

TSpinExtEdit* MakeToleranceEdit(QWidget* parent, int left, int top, int valueAdr) {
  return MakeVoltsEdit(parent, QRect(left, top, ToleranceWidth, RowHeight),
                       SpinEditDesign{VoltsPattern, 0.000001L, 20, 0.1L, valueAdr});
}

QLabel* MakeRowCaption(const char* caption, QWidget* parent, int top) {
  return MakeWrappedLabel(caption, parent, QRect(CaptionLeft, top, CaptionWidth, RowHeight),
                          Qt::AlignRight | Qt::AlignVCenter);
}

QLabel* MakeColumnHeader(const char* caption, QWidget* parent, int left, int width) {
  return MakeWrappedLabel(caption, parent, QRect(left, FirstRowTop - 20, width, 16), Qt::AlignCenter);
}

QLabel* MakeIndicator(QWidget* parent, int left, int top) {
  auto* indicator = new QLabel(QStringLiteral("o"), parent);
  indicator->setGeometry(left, top, IndicatorSize, IndicatorSize);
  indicator->setAlignment(Qt::AlignCenter);
  indicator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  SetValueFont(indicator, true, 16);
  return indicator;
}

bool SettingOn(int32_t addr) { return ImageByte(addr) != 0; }

}  // namespace

const char* DiscreteChannelCaption(uint8_t flags, int channel) { return (flags >> channel) & 1u ? "o" : "1"; }

TSens_Form::TSens_Form() : TDialogWindow("Sens_Form", "Датчики крана", 496, 282) {
  GroupBox1 = MakeGroupBox("Напряжение питания датчиков", this, QRect(8, 4, 226, 54));
  SpinExtEdit3 = MakeVoltsEdit(GroupBox1, QRect(8, 22, 120, RowHeight), SupplyDesign);
  SpinExtEdit3->onInit = [this](TValueControl& s, int q, int a, Extended& v) { SpinExtEdit3Init(s, q, a, v); };
  SpinExtEdit3->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { SpinExtEdit3ChangeValue(s, o, n); };

  GroupBox2 = MakeGroupBox("Сигналы датчиков", this, QRect(8, 62, 480, 182));
  Label2 = MakeLabel("Усреднение", GroupBox2, 8, 24);
  SpinExtEdit12 = MakeVoltsEdit(GroupBox2, QRect(84, 18, 64, RowHeight), AveragingDesign);
  SpinExtEdit12->onInit = [this](TValueControl& s, int q, int a, Extended& v) { SpinExtEdit12Init(s, q, a, v); };
  SpinExtEdit12->onChangeValue = [this](TValueControl& s, Extended o, Extended n) {
    SpinExtEdit12ChangeValue(s, o, n);
  };
  Label7 = MakeColumnHeader("Текущее", GroupBox2, DisplayLeft, DisplayWidth);
  Label8 = MakeColumnHeader("Мин. допуск", GroupBox2, MinimumLeft, ToleranceWidth);
  Label9 = MakeColumnHeader("Макс. допуск", GroupBox2, MaximumLeft, ToleranceWidth);

  // The five rows, top to bottom, each: caption, live display, minimum, maximum.
  struct Row {
    QLabel*& caption;
    const char* text;
    TExtText*& display;
    TSpinExtEdit*& minimum;
    TSpinExtEdit*& maximum;
    int valueAdr;
    void (TSens_Form::*query)(TValueControl&, int, int, Extended&);
  };
  const Row rows[] = {
      {Label1, RopeForceCaption, ExtText1, SpinExtEdit1, SpinExtEdit2, 0, &TSens_Form::ExtText1Query},
      {Label3, "Вылет:", ExtText2, SpinExtEdit4, SpinExtEdit5, 6, &TSens_Form::ExtText2Query},
      {Label5, "Сила ветра:", ExtText4, SpinExtEdit8, SpinExtEdit9, 18, &TSens_Form::ExtText4Query},
      {Label4, "Угол стрелы:", ExtText3, SpinExtEdit6, SpinExtEdit7, 12, &TSens_Form::ExtText3Query},
      {Label6, "Давление в штоке:", ExtText5, SpinExtEdit10, SpinExtEdit11, 24, &TSens_Form::ExtText5Query},
  };
  int top = FirstRowTop;
  for (const Row& row : rows) {
    row.caption = MakeRowCaption(row.text, GroupBox2, top);
    row.display = MakeLiveDisplay(GroupBox2, QRect(DisplayLeft, top, DisplayWidth, RowHeight), VoltsPattern);
    SetValueFont(row.display, false, ValueFontPixels);
    const auto query = row.query;
    row.display->onQuery = [this, query](TValueControl& s, int q, int a, Extended& v) { (this->*query)(s, q, a, v); };
    row.minimum = MakeToleranceEdit(GroupBox2, MinimumLeft, top, row.valueAdr);
    row.maximum = MakeToleranceEdit(GroupBox2, MaximumLeft, top, row.valueAdr + 3);
    for (TSpinExtEdit* edit : {row.minimum, row.maximum}) {
      edit->onInit = [this](TValueControl& s, int q, int a, Extended& v) { SpinExtEdit1Init(s, q, a, v); };
      edit->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { SpinExtEdit1ChangeValue(s, o, n); };
    }
    top += RowStep;
  }

  GroupBox3 = MakeGroupBox("Каналы разовых команд", this, QRect(240, 4, 248, 54));
  QLabel** indicators[DiscreteChannelCount] = {&StaticText1, &StaticText2, &StaticText3, &StaticText4,
                                               &StaticText5, &StaticText6, &StaticText7};
  for (int k = 0; k < DiscreteChannelCount; ++k) {
    const int left = 8 + IndicatorStep * k;
    ChannelLabels[static_cast<std::size_t>(k)] = MakeWrappedLabel(QByteArray::number(k + 1).constData(), GroupBox3,
                                                                  QRect(left, 14, IndicatorSize, 13), Qt::AlignCenter);
    *indicators[k] = MakeIndicator(GroupBox3, left, 28);
  }
  Button2 = MakeButton("Назначить", GroupBox3, QRect(164, 24, 78, RowHeight));

  GroupBox4 = MakeGroupBox("Способ измерения веса груза", this, QRect(8, 248, 180, 30));
  RadioButton1 = new QRadioButton(QStringLiteral("Давление в гидроцилиндре"), GroupBox4);
  RadioButton2 = new QRadioButton(QStringLiteral("Усилие в канате"), GroupBox4);
  GroupBox4->setVisible(false);

  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(200, 250, 96, RowHeight));

  connect(Button1, &QPushButton::clicked, this, &TSens_Form::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TSens_Form::Button2Click);
  // Checking a button, by code as by a click, runs its handler.
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) RadioButton1Click();
  });
  connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) RadioButton2Click();
  });
}

TSens_Form::~TSens_Form() = default;

QLabel* TSens_Form::Indicator(int channel) const {
  const std::array<QLabel*, DiscreteChannelCount> indicators = {StaticText1, StaticText2, StaticText3, StaticText4,
                                                                StaticText5, StaticText6, StaticText7};
  return indicators.at(static_cast<std::size_t>(channel - 1));
}

// ---- Settings ---------------------------------------------------------------------

void TSens_Form::SpinExtEdit3Init(TValueControl&, int, int, Extended& Value) { Value = GetValue(ReferenceVoltageAddr); }

void TSens_Form::SpinExtEdit3ChangeValue(TValueControl&, Extended, Extended NewValue) {
  SetValue(ReferenceVoltageAddr, NewValue);
}

void TSens_Form::SpinExtEdit1Init(TValueControl&, int, int ValueAdr, Extended& Value) {
  Value = GetValue(ToleranceBlockAddr + ValueAdr);
}

void TSens_Form::SpinExtEdit1ChangeValue(TValueControl& Sender, Extended, Extended NewValue) {
  SetValue(ToleranceBlockAddr + Sender.ValueAdr(), NewValue);
}

void TSens_Form::SpinExtEdit12Init(TValueControl&, int, int, Extended& Value) {
  const int count = ImageByte(AveragingAddr);
  Value = count > AveragingMaxShown ? ErasedAveragingShownAs : count;
}

// The recorder gets the count at once; the image byte changes without
// marking the settings as changed, so the count never asks to be written.
// With no recorder the image is the count's only home: it is marked changed
// there, so that closing offers to save it.
void TSens_Form::SpinExtEdit12ChangeValue(TValueControl&, Extended, Extended NewValue) {
  const auto count = static_cast<uint8_t>(std::clamp<Extended>(std::trunc(NewValue), 0, AveragingMax));
  SetImageByte(AveragingAddr, count);
  if (WorkingOffline()) MarkSettingsChanged();
  else WriteByte(msSettings, AveragingAddr, count);
}

// ---- Live rows ----------------------------------------------------------------------

void TSens_Form::GreyOutRow(TExtText* display, QLabel* caption, TSpinExtEdit* minimum, TSpinExtEdit* maximum,
                            Extended& Value) {
  display->setEnabled(false);
  Value = 0;
  caption->setEnabled(false);
  minimum->Pass();
  maximum->Pass();
}

void TSens_Form::RefreshIndicators() {
  for (int k = 1; k <= DiscreteChannelCount; ++k)
    Indicator(k)->setText(QString::fromUtf8(DiscreteChannelCaption(LiveFlags, k)));
}

void TSens_Form::ExtText1Query(TValueControl&, int, int, Extended& Value) {
  Value = LiveLoadSensorVolts;
  RefreshIndicators();
}

void TSens_Form::ExtText2Query(TValueControl&, int, int, Extended& Value) {
  Value = LiveLengthVolts;
  if (!SettingOn(TelescopicBoomAddr)) GreyOutRow(ExtText2, Label3, SpinExtEdit4, SpinExtEdit5, Value);
}

void TSens_Form::ExtText3Query(TValueControl&, int, int, Extended& Value) { Value = LiveAngleVolts; }

void TSens_Form::ExtText4Query(TValueControl&, int, int, Extended& Value) {
  Value = LiveWindVolts;
  if (!SettingOn(WindSensorAddr)) GreyOutRow(ExtText4, Label5, SpinExtEdit8, SpinExtEdit9, Value);
}

void TSens_Form::ExtText5Query(TValueControl&, int, int, Extended& Value) {
  Value = LiveRodVolts;
  if (!(SettingOn(RodCompensationAddr) && SettingOn(WeighingMethodAddr)))
    GreyOutRow(ExtText5, Label6, SpinExtEdit10, SpinExtEdit11, Value);
}

// ---- Weighing method ----------------------------------------------------------------

void TSens_Form::SetMainWindowCylinderButton(bool enabled) {
  if (Form1) Form1->Button3->setEnabled(enabled);
}

void TSens_Form::RadioButton1Click() {
  if (RadioButton1->hasFocus()) SetFlag(WeighingMethodAddr, FlagOn);
  Label1->setText(QString::fromUtf8(CylinderPressureCaption));
  SetMainWindowCylinderButton(true);
  Label6->setEnabled(true);
  TExtText::InitAll(this);
  SpinExtEdit10->Init();
  SpinExtEdit11->Init();
}

void TSens_Form::RadioButton2Click() {
  if (RadioButton2->hasFocus()) SetFlag(WeighingMethodAddr, FlagOff);
  Label1->setText(QString::fromUtf8(RopeForceCaption));
  SetMainWindowCylinderButton(false);
  Label6->setEnabled(false);
  TExtText::InitAll(this);
  SpinExtEdit10->Pass();
  SpinExtEdit11->Pass();
}

// ---- Buttons, show and close --------------------------------------------------------

void TSens_Form::Button1Click() { close(); }

void TSens_Form::Button2Click() {
  if (!OP_Name_Form) return;
  OP_Name_Form->show();
  OP_Name_Form->raise();
  OP_Name_Form->activateWindow();
}

void TSens_Form::FormShow() {
  CentreAboveTaskbar(this);
  for (QLabel* caption : {Label3, Label5, Label6}) caption->setEnabled(true);
  TSpinExtEdit::InitAll(this);
  TExtText::InitAll(this);
  Button1->setFocus();
  if (SettingOn(WeighingMethodAddr)) {
    Label1->setText(QString::fromUtf8(CylinderPressureCaption));
    RadioButton1->setChecked(true);
  } else {
    Label1->setText(QString::fromUtf8(RopeForceCaption));
    RadioButton2->setChecked(true);
  }
}

void TSens_Form::FormClose() { TExtText::PassAll(this); }

// ---- Calls from other dialogs -------------------------------------------------------

void TSens_Form::WindSensorFitted() {
  Label5->setEnabled(true);
  if (!isVisible()) return;
  ExtText4->Init();
  SpinExtEdit8->Init();
  SpinExtEdit9->Init();
}

void TSens_Form::RodPressureCompensationOn() {
  Label6->setEnabled(true);
  if (!isVisible()) return;
  ExtText5->Init();
  SpinExtEdit10->Init();
  SpinExtEdit11->Init();
}
