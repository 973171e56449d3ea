#include "RecordPdf.h"

#include <QBuffer>
#include <QPdfWriter>

#include "RecordPages.h"
#include "Translate.h"

namespace {

constexpr int Dpi = 300;
QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

bool WriteRecordPdf(const SettingsRecord& record, QByteArray& pdf, std::string& error) {
  if (!RecordFontInstalled(error)) return false;
  pdf.clear();
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(Dpi);
    writer.setPageLayout(RecordPageLayout());
    writer.setTitle(Q(record.title));
    writer.setCreator(QStringLiteral("kameya7-cli"));
    if (!DrawRecordPages(record, writer, error)) return false;
  }
  if (pdf.isEmpty()) {
    error = Translate("RecordPdf", "the pages cannot be drawn");
    return false;
  }
  return true;
}
