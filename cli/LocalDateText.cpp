#include "LocalDateText.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include "DateTime.h"

namespace {

// The system's long time format without its zone letters ('t') outside
// quoted text.
QString TimeFormatWithoutZone(const QLocale& locale) {
  QString result;
  bool quoted = false;
  for (QChar c : locale.timeFormat(QLocale::LongFormat)) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && c == QLatin1Char('t')) continue;
    result += c;
  }
  return result.simplified();
}

}  // namespace

std::string LocalDateTimeText(double dateTime) {
  const DateTimeParts p = DecodeDateTime(dateTime);
  if (!IsValidDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second)) return {};
  const QLocale locale = QLocale::system();
  const QString text = locale.toString(QDate(p.year, p.month, p.day), QLocale::ShortFormat) + QLatin1Char(' ') +
                       locale.toString(QTime(p.hour, p.minute, p.second), TimeFormatWithoutZone(locale));
  return text.toStdString();
}
