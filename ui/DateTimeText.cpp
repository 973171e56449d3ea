#include "DateTimeText.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <optional>

#include "DateTime.h"

namespace {

std::optional<QDateTime> ToQDateTime(double dateTime) {
  if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6) return std::nullopt;
  const DateTimeParts p = DecodeDateTime(dateTime);
  if (!IsValidDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second)) return std::nullopt;
  return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.millisecond));
}

QString Render(const QDateTime& moment, bool withTime) {
  const QLocale locale;  // the system's unless a default was set
  QString text = locale.toString(moment.date(), QLocale::ShortFormat);
  if (withTime) text += QLatin1Char(' ') + locale.toString(moment.time(), LongTimeFormat());
  return text;
}

}  // namespace

QString LongTimeFormat() {
  // Drops the zone letters ('t') outside quoted text, with the blanks around them.
  const QString format = QLocale().timeFormat(QLocale::LongFormat);
  QString result;
  bool quoted = false;
  for (QChar c : format) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && c == QLatin1Char('t')) continue;
    result += c;
  }
  return result.simplified();
}

QString DateTimeText(double dateTime) {
  const auto moment = ToQDateTime(dateTime);
  return moment ? Render(*moment, true) : QString();
}

QString DateOrDateTimeText(double dateTime) {
  const auto moment = ToQDateTime(dateTime);
  if (!moment) return QString();
  return Render(*moment, moment->time() != QTime(0, 0));
}
