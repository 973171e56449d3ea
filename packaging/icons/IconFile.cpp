#include "IconFile.h"

#include <QBuffer>
#include <QtEndian>

namespace {

void Append16(QByteArray& out, quint16 value) {
  const quint16 little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), 2);
}

void Append32(QByteArray& out, quint32 value) {
  const quint32 little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), 4);
}

QByteArray Png(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
  return png;
}

}  // namespace

QByteArray IconFile(const std::vector<QImage>& images) {
  constexpr int HeaderSize = 6, EntrySize = 16;
  QByteArray out;
  Append16(out, 0);  // reserved
  Append16(out, 1);  // an icon, not a cursor
  Append16(out, static_cast<quint16>(images.size()));
  std::vector<QByteArray> pngs;
  for (const QImage& image : images) pngs.push_back(Png(image));
  quint32 offset = HeaderSize + EntrySize * static_cast<quint32>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // 256 is written as 0: the byte holds 1 to 255.
    out.append(static_cast<char>(images[i].width() >= 256 ? 0 : images[i].width()));
    out.append(static_cast<char>(images[i].height() >= 256 ? 0 : images[i].height()));
    out.append('\0');   // no palette
    out.append('\0');   // reserved
    Append16(out, 1);   // colour planes
    Append16(out, 32);  // bits per pixel
    Append32(out, static_cast<quint32>(pngs[i].size()));
    Append32(out, offset);
    offset += static_cast<quint32>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) out.append(png);
  return out;
}
