#pragma once
// Recorder date-time doubles (days since 30.12.1899) as the user sees them:
// the system's short date and long time format (without a time zone).
#include <QString>

// Date and time; empty when the double is not a valid date and time.
QString DateTimeText(double dateTime);
// As DateTimeText, but the time is left out when it is exactly midnight.
QString DateOrDateTimeText(double dateTime);
// The system's long time format without its time-zone part.
QString LongTimeFormat();
