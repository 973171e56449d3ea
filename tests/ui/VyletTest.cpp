// The reach corrections dialog, opened by the main window's hidden second
// "Вылет" together with the crane geometry dialog: the deflection angles,
// the reach correction edited as a difference, the layout by boom type, the
// live values, and the geometry dialog closed with it.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "ConnectedProgram.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Geometry_.h"
#include "LiveValues.h"
#include "ProgramFixture.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "Vylet_.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// The correction edit has a pattern without a unit, while lengths and reach are compared in
// metres.
const char* const kMetres = "#####0.00 m";
const char* const kCorrection = " #0.00";

}  // namespace

// The tests share one connected program with a still crane. Each one opens the dialog through
// Open(), and cleanup() closes both dialogs and restores the image, so the tests do not depend on
// each other's edits.
class VyletTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void reachCorrectionIsEditedAsADifference();
  void deflectionAnglesAreStoredWithinTenDegrees_data();
  void deflectionAnglesAreStoredWithinTenDegrees();
  void layoutFollowsTheBoomType_data();
  void layoutFollowsTheBoomType();
  void liveReachFollowsTheCorrection();
  void closingStopsTheDisplaysAndClosesTheGeometryDialog();

 private:
  bool Open();

  ConnectedProgram f_;
};

// The length sensor gets 2.5 V for the whole class, which gives the live boom length that Open()
// waits for.
void VyletTest::initTestCase() {
  f_.Connect(ConnectedProgram::Live::StillCrane);
  SetSensorVolts(*f_, LengthChannel, 2.5);
}

void VyletTest::cleanupTestCase() { f_.Disconnect(); }

void VyletTest::init() { SettingsDirty = false; }

// Closing this dialog is expected to close the geometry dialog too. The check catches the case
// where a test failed before that and left it open.
void VyletTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  Vylet_Form->close();
  if (Geometry_Form->isVisible()) Geometry_Form->close();
  f_.RestoreImage();
}

// Visible is not enough: the wait also needs a boom length other than 0, the sign that the first
// live value has arrived. False after ten seconds.
bool VyletTest::Open() {
  Form1->Button9->click();
  return QTest::qWaitFor([] { return Vylet_Form->isVisible() && Vylet_Form->ExtText1->Value() != 0; }, 10000);
}

// The edit shows the correction at the longest boom minus the one at the shortest: 2.0 - 1.5 =
// 0.50. Typing -0.25 stores 1.5 - 0.25 = 1.25 at the longest and leaves the shortest alone.
void VyletTest::reachCorrectionIsEditedAsADifference() {
  SetValue(ReachCorrectionMinAddr, 1.5);
  SetValue(ReachCorrectionMaxAddr, 2.0);
  SettingsDirty = false;
  QVERIFY(Open());
  QCOMPARE(Vylet_Form->SpinExtEdit1->text(), QStringLiteral("  0.50"));
  // Showing the difference must not write it back: opening the dialog is not an edit.
  QVERIFY(!SettingsDirty);

  TypeInto(Vylet_Form->SpinExtEdit1, QStringLiteral("-0.25"));
  QVERIFY(StoredNear(ReachCorrectionMaxAddr, 1.25));
  QVERIFY(StoredNear(ReachCorrectionMinAddr, 1.5));
  QVERIFY(SettingsDirty);
  QCOMPARE(Vylet_Form->SpinExtEdit1->text(), EditText(kCorrection, -0.25));
}

void VyletTest::deflectionAnglesAreStoredWithinTenDegrees_data() {
  QTest::addColumn<int>("point");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("stored");
  QTest::addColumn<QString>("shown");

  // The sign is set apart from the digits on display, so -1.5 reads as a minus, a space and 1.50.
  QTest::newRow("negative") << 1 << "-1.5" << -1.5 << " - 1.50°";
  // Values outside -10 to 10 are held at the nearer bound: 12 is stored as 10 and -15 as -10.
  QTest::newRow("above 10") << 2 << "12" << 10.0 << "  10.00°";
  QTest::newRow("below -10") << 3 << "-15" << -10.0 << " - 10.00°";
}

void VyletTest::deflectionAnglesAreStoredWithinTenDegrees() {
  QFETCH(int, point);
  QFETCH(QString, typed);
  QFETCH(double, stored);
  QFETCH(QString, shown);

  QVERIFY(Open());
  // Points count from 1 in the data, while the address table counts from 0, hence the point - 1
  // when the stored value is checked.
  TSpinExtEdit* edit = point == 1 ? Vylet_Form->y1 : point == 2 ? Vylet_Form->y2 : Vylet_Form->y3;
  TypeInto(edit, typed);
  QVERIFY(StoredNear(DeflectionPointAddr[static_cast<std::size_t>(point - 1)], stored));
  QCOMPARE(edit->text(), shown);
}

void VyletTest::layoutFollowsTheBoomType_data() {
  QTest::addColumn<int>("boomType");
  QTest::addColumn<bool>("telescopic");
  QTest::newRow("telescopic") << 255 << true;
  QTest::newRow("constant length") << 0 << false;
  // The byte is a flag, not a type number: 1 has to give the same layout as 255.
  QTest::newRow("telescopic, any non-zero byte") << 1 << true;
}

void VyletTest::layoutFollowsTheBoomType() {
  QFETCH(int, boomType);
  QFETCH(bool, telescopic);

  // Written before the dialog opens, so that the layout at opening is made from it.
  SetFlag(TelescopicBoomAddr, static_cast<uint8_t>(boomType));
  QVERIFY(Open());
  QGroupBox* frame = Vylet_Form->GroupBox2;
  // For a boom of constant length the frame is made narrower, and the columns of the second and
  // third points end up beyond its right edge.
  QCOMPARE(frame->width(), telescopic ? TVylet_Form::TelescopicFrameWidth : TVylet_Form::FixedFrameWidth);
  QCOMPARE(Vylet_Form->Label5->isVisible(), telescopic);
  QCOMPARE(Vylet_Form->SpinExtEdit1->isVisible(), telescopic);
  // The first column always lies inside the frame; the other two only for a telescopic boom.
  QVERIFY(Vylet_Form->y1->geometry().right() < frame->width());
  // These columns are judged by their place against the frame's edge, not by isVisible().
  for (QWidget* column : {static_cast<QWidget*>(Vylet_Form->y2), static_cast<QWidget*>(Vylet_Form->ExtText6)})
    QCOMPARE(column->geometry().right() < frame->width(), telescopic);
  // Nor can the keyboard reach an edit outside the frame.
  for (TSpinExtEdit* edit : {Vylet_Form->y2, Vylet_Form->y3})
    QCOMPARE(edit->focusPolicy(), telescopic ? Qt::StrongFocus : Qt::NoFocus);
}

void VyletTest::liveReachFollowsTheCorrection() {
  QVERIFY(Open());
  // The boom lengths of the points, read once at the show.
  QCOMPARE(Vylet_Form->ExtText4->text(), DisplayText(kMetres, GetValue(BoomLengthPointAddr[0])));
  // The third column of the dialog belongs to the point with index 2.
  QCOMPARE(Vylet_Form->ExtText6->text(), DisplayText(kMetres, GetValue(BoomLengthPointAddr[2])));
  // The expected values are read anew at each attempt, so the display may lag behind the live
  // computation for a while without failing the test.
  QTRY_COMPARE_WITH_TIMEOUT(Vylet_Form->ExtText1->text(), DisplayText(kMetres, LiveBoomLength), 10000);
  QTRY_COMPARE_WITH_TIMEOUT(Vylet_Form->ExtText3->text(), DisplayText("#####0.0°", LiveBoomAngle), 10000);
  const QString before = Vylet_Form->ExtText2->text();
  QCOMPARE(before, DisplayText(kMetres, LiveReach));

  // A larger correction at the longest boom moves the reach at a 30 m boom.
  TypeInto(Vylet_Form->SpinExtEdit1, QStringLiteral("20"));
  // The change has to be awaited first. Comparing with LiveReach alone could pass at once, while
  // both the display and the computed reach still hold the old value.
  QTRY_VERIFY_WITH_TIMEOUT(Vylet_Form->ExtText2->text() != before, 10000);
  QTRY_COMPARE_WITH_TIMEOUT(Vylet_Form->ExtText2->text(), DisplayText(kMetres, LiveReach), 10000);
}

void VyletTest::closingStopsTheDisplaysAndClosesTheGeometryDialog() {
  QVERIFY(Open());
  QVERIFY(Geometry_Form->isVisible());
  // The geometry dialog opens at a fixed place on the screen, measured with its window frame.
  QCOMPARE(Geometry_Form->frameGeometry().topLeft(), QPoint(30, 20));

  ClickButton(Vylet_Form->Button1);
  QVERIFY(!Vylet_Form->isVisible());
  QVERIFY(!Geometry_Form->isVisible());
  // ExtText4 is filled once at the show and not polled, yet closing has to clear it like the live
  // ones.
  for (TExtText* display : {Vylet_Form->ExtText1, Vylet_Form->ExtText2, Vylet_Form->ExtText4}) {
    QVERIFY(!display->isEnabled());
    QCOMPARE(display->Value(), Extended(0));
  }
}

K7_UI_TEST_MAIN(VyletTest)
#include "VyletTest.moc"
