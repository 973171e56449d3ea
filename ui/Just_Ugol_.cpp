/*
 * Supplies the boom angle variant of the geometry-based calibration window: its design figures,
 * number pattern, picture and live source. Voltage and angle both come from the live values, so
 * nothing is interpolated here.
 */
#include "Just_Ugol_.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "AddressMap.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "LiveValues.h"

namespace {

const char* const AnglePattern = "##0.0°";
constexpr int PictureSize = 24;
constexpr int PointFontPixels = 17;

// The last figure comes to 8 + 24 + 4 = 36, four pixels past the picture, which spans 8 to 32.
const ThreePointDesign Design{
    "Just_Ugol_Form",
    "Юстировка угла стрелы",
    419,
    182,
    "Угол стрелы:",
    AnglePattern,
    "Вы уверены в правильности угла стрелы ?",
    AngleVoltsAddr,
    1000,
    8 + PictureSize + 4,
};

}  // namespace

QPixmap BoomAnglePicture(const QSize& size) {
  QPixmap picture(size);
  // A new pixmap has undefined content; the transparent fill lets the dialog's background show
  // through.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width(), h = size.height();
  const QPointF heel(w * 0.15, h * 0.85);
  // The ground and the raised boom.
  painter.setPen(QPen(Qt::darkGray, 1.5));
  painter.drawLine(QPointF(0, heel.y()), QPointF(w, heel.y()));
  painter.setPen(QPen(QColor(200, 140, 0), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(heel, QPointF(w * 0.85, h * 0.2));
  // The angle between them.
  painter.setPen(QPen(Qt::blue, 1.2));
  const qreal r = w * 0.4;
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. At 24 by 24
  // the boom rises about 43 degrees, so the 45 degree arc just reaches across it.
  painter.drawArc(QRectF(heel.x() - r, heel.y() - r, 2 * r, 2 * r), 0, 45 * 16);
  return picture;
}

TJust_Ugol_Form::TJust_Ugol_Form() : TGeometryPointsCalibrationForm(Design, AnglePointOffsets) {
  Image1 = new QLabel(this);
  Image1->setGeometry(8, 8, PictureSize, PictureSize);
  // The picture is drawn at the label's size, so the geometry has to be set before.
  Image1->setPixmap(BoomAnglePicture(Image1->size()));
  // The angle sensor's points go up to " 1000.00 V", wider than the column
  // at 21 pixels in the designed width of the dialog.
  for (TSpinExtEdit* edit : {X1, X2, X3}) SetValueFont(edit, false, PointFontPixels);
}

void TJust_Ugol_Form::ExtText1Query(TValueControl&, int, int, Extended& Value) {
  Value = LiveAngleVolts;
  Y->SetValue(LiveBoomAngle);
}

void TJust_Ugol_Form::SetShowPatterns() {
  const QString pattern = QString::fromUtf8(AnglePattern);
  for (TExtText* display : {Y, Y1, Y2, Y3}) display->SetValueFormat(pattern);
}
