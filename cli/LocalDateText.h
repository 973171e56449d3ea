#pragma once
// Recorder date-times as the recording check window shows them: the
// system's short date and long time format, without a time zone.
#include <string>

std::string LocalDateTimeText(double dateTime);
