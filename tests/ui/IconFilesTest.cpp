// The icon files of the Windows package hold the program's own drawing at
// every size it is drawn at: a change of the drawing without scripts/icons
// leaves them behind.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdlib>
#include <map>

#include "Pictures.h"

namespace {

// The images of an .ico file by their width (each stored as PNG).
std::map<int, QImage> IconImages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  std::map<int, QImage> images;
  const int count = qFromLittleEndian<quint16>(data + 4);
  for (int i = 0; i < count; ++i) {
    const uchar* entry = data + 6 + 16 * i;
    const quint32 size = qFromLittleEndian<quint32>(entry + 8), offset = qFromLittleEndian<quint32>(entry + 12);
    if (offset + size > static_cast<quint32>(bytes.size())) return {};
    const QImage image = QImage::fromData(bytes.mid(static_cast<int>(offset), static_cast<int>(size)), "PNG");
    images[entry[0] == 0 ? 256 : entry[0]] = image.convertToFormat(QImage::Format_ARGB32);
  }
  return images;
}

// The mean difference of two images' channels, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
  double total = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
               std::abs(qAlpha(p) - qAlpha(q));
    }
  }
  return total / (4.0 * a.width() * a.height());
}

struct IconCase {
  const char* file;
  QImage (*draw)(int side);
};

TEST(IconFiles, HoldTheDrawingAtEverySize) {
  const IconCase cases[] = {
      {"kameya7.ico", &ProgramIconImage},
      {"kameya7-krn.ico", [](int side) { return FileIconImage(side, SettingsFileBand); }},
      {"kameya7-nkp.ico", [](int side) { return FileIconImage(side, StorageFileBand); }},
  };
  for (const IconCase& icon : cases) {
    SCOPED_TRACE(icon.file);
    const std::map<int, QImage> images = IconImages(QStringLiteral(KAMEYA7_WINDOWS_PACKAGING "/") + icon.file);
    ASSERT_EQ(images.size(), std::size(IconSides));
    for (int side : IconSides) {
      ASSERT_EQ(images.count(side), 1u) << side;
      const QImage& stored = images.at(side);
      ASSERT_EQ(stored.size(), QSize(side, side));
      // Anti-aliasing may differ a little between Qt versions; another
      // drawing differs by far more.
      EXPECT_LT(MeanDifference(stored, icon.draw(side).convertToFormat(QImage::Format_ARGB32)), 3.0) << side;
    }
  }
  // The two file types tell apart.
  EXPECT_GT(MeanDifference(FileIconImage(48, SettingsFileBand), FileIconImage(48, StorageFileBand)), 3.0);
}

}  // namespace
