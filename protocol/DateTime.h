#pragma once
// The date-time double of the recorder operations and the windows: whole days
// since 30 December 1899, the time of day as the fraction. Before that day
// the whole part counts days backwards while the fraction still counts the
// time forwards (-1.25 is 29 December 1899 06:00).
#include <cstdint>

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

bool IsValidDate(int year, int month, int day);  // years 1..9999
bool IsValidTime(int hour, int minute, int second, int millisecond = 0);
bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second);

int DaysInMonth(int year, int month);

// The proleptic Gregorian calendar counted in days since 1 January 1970:
// the day number of a date (a day beyond its month's end runs into the
// next), and the date of a day number.
int64_t DaysFromCivil(int64_t year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);

// Callers pass a valid date and time (IsValidDateTime).
double EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

// Splits the double, rounded to the nearest millisecond.
DateTimeParts DecodeDateTime(double dateTime);
void DecodeDateTime(double dateTime, int& year, int& month, int& day, int& hour, int& minute, int& second);

// 1 = Monday ... 7 = Sunday.
int DayOfWeek(double dateTime);
