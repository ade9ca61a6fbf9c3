#include "platform/DateTime.h"

#include <cmath>

#include "platform/QxError.h"

namespace {

constexpr qint64 kJulianDayOfZero = 2415019;  // QDate(1899, 12, 30).toJulianDay()
constexpr qint64 kMillisecondsPerDay = 86400000;

// The largest count of days, either way, that has calendar fields: years far beyond any date,
// still held by the fields' int year and by every integer the calendar arithmetic uses. NaN, the
// infinities and larger counts raise Overflow instead of breaking into undefined values.
constexpr double kLargestCalendarDays = 1e11;

void requireCalendarRange(double days) {
  if (!(std::fabs(days) <= kLargestCalendarDays)) raiseError(ErrorNumber::Overflow);
}

// Splits the count into a whole day and the milliseconds of that day (rounded to a multiple of
// unitMilliseconds), carrying a time that rounds to 24:00 into the next day.
void split(double days, qint64 unitMilliseconds, qint64& day, qint64& millisecondsOfDay) {
  requireCalendarRange(days);
  const double perDay = double(kMillisecondsPerDay / unitMilliseconds);
  if (std::fabs(days) < 1e12) {
    // Integer casts truncate towards zero and, for the non-negative fraction, floor: the same
    // values as trunc and floor, without calls into the maths library (this runs per cell).
    day = static_cast<qint64>(days);
    const double fraction = std::fabs(days - double(day));
    millisecondsOfDay = static_cast<qint64>(fraction * perDay + 0.5) * unitMilliseconds;
  } else {
    const double whole = std::trunc(days);
    day = static_cast<qint64>(whole);
    millisecondsOfDay =
        static_cast<qint64>(std::floor(std::fabs(days - whole) * perDay + 0.5)) * unitMilliseconds;
  }
  if (millisecondsOfDay >= kMillisecondsPerDay) {
    millisecondsOfDay -= kMillisecondsPerDay;
    // The next calendar day: for a negative count the date is the truncated count, so the next
    // calendar day is one step towards +infinity in both cases.
    day += 1;
  }
}

// Days since 1970-01-01 of a day of the proleptic Gregorian calendar, and back (the civil-date
// algorithms of H. Hinnant). They agree with QDate for every year from 1 on, and are used there
// because result lines break a date-time into fields once or twice per cell.
constexpr qint64 kDaysFrom1970ToZero = -25569;  // 1899-12-30

qint64 daysFromCivilImpl(qint64 y, unsigned m, unsigned d) {
  y -= m <= 2;
  const qint64 era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<qint64>(doe) - 719468;
}

void civilFromDaysImpl(qint64 z, int& year, int& month, int& day) {
  z += 719468;
  const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<qint64>(yoe) + era * 400 + (month <= 2));
}

// Days since 1899-12-30 from 1 January of year 1 (before it, QDate's calendar without a year 0
// takes over).
constexpr qint64 kFirstFastDay = -693593;

DateTime::Fields toFields(qint64 day, qint64 millisecondsOfDay) {
  DateTime::Fields f;
  if (day >= kFirstFastDay) {
    civilFromDaysImpl(day + kDaysFrom1970ToZero, f.year, f.month, f.day);
    // 1899-12-30 was a Saturday (7); the week repeats every 7 days.
    f.dayOfWeek = static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
  } else {
    const QDate date = QDate::fromJulianDay(kJulianDayOfZero + day);
    f.year = date.year();
    f.month = date.month();
    f.day = date.day();
    f.dayOfWeek = date.dayOfWeek() % 7 + 1;  // Qt: 1 Monday .. 7 Sunday
  }
  f.hour = int(millisecondsOfDay / 3600000);
  f.minute = int(millisecondsOfDay / 60000 % 60);
  f.second = int(millisecondsOfDay / 1000 % 60);
  f.millisecond = int(millisecondsOfDay % 1000);
  return f;
}

}  // namespace

DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second,
                              double millisecond) {
  const qint64 dayCount = year >= 1 ? daysFromCivilImpl(year, unsigned(month), unsigned(day)) -
                                          kDaysFrom1970ToZero
                                    : QDate(year, month, day).toJulianDay() - kJulianDayOfZero;
  const double time = (hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0) / 86400.0;
  return DateTime(dayCount >= 0 ? double(dayCount) + time : double(dayCount) - time);
}

DateTime DateTime::fromDateAndTime(QDate date, QTime time) {
  return fromFields(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                    time.second(), time.msec());
}

DateTime::Fields DateTime::wholeSecondFields() const {
  qint64 day, ms;
  split(days_, 1000, day, ms);
  return toFields(day, ms);
}

DateTime::Fields DateTime::fields() const {
  qint64 day, ms;
  split(days_, 1, day, ms);
  return toFields(day, ms);
}

QDate DateTime::date() const {
  requireCalendarRange(days_);
  return QDate::fromJulianDay(kJulianDayOfZero + static_cast<qint64>(std::trunc(days_)));
}

bool DateTime::isMidnight() const {
  // The time of day to the millisecond, as fields() rounds it: 0, or 24:00 carried into the
  // next day.
  const double fraction = std::fabs(days_ - std::trunc(days_));
  const double milliseconds = std::floor(fraction * double(kMillisecondsPerDay) + 0.5);
  return milliseconds == 0 || milliseconds >= double(kMillisecondsPerDay);
}

DateTime DateTime::addDays(double days) const { return DateTime(days_ + days); }

namespace civil {

qint64 daysFromCivil(int year, int month, int day) {
  return daysFromCivilImpl(year, unsigned(month), unsigned(day));
}

void civilFromDays(qint64 days, int& year, int& month, int& day) {
  civilFromDaysImpl(days, year, month, day);
}

}  // namespace civil
