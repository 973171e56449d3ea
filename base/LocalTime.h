#pragma once
// The local calendar time of a moment, on either system (localtime_r on
// POSIX, localtime_s on Windows), for everything that shows or records the
// local time.
#include <ctime>

std::tm LocalTime(std::time_t moment);
