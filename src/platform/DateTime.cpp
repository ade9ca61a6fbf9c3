#include "platform/DateTime.h"

#include <cmath>

namespace {

constexpr qint64 kJulianDayOfZero = 2415019;  // QDate(1899, 12, 30).toJulianDay()
constexpr qint64 kMillisecondsPerDay = 86400000;

// Splits the count into a whole day and the milliseconds of that day (rounded to a multiple of
// unitMilliseconds), carrying a time that rounds to 24:00 into the next day.
void split(double days, qint64 unitMilliseconds, qint64& day, qint64& millisecondsOfDay) {
  const double whole = std::trunc(days);
  const double fraction = std::fabs(days - whole);
  day = static_cast<qint64>(whole);
  const double units = std::floor(fraction * double(kMillisecondsPerDay / unitMilliseconds) + 0.5);
  millisecondsOfDay = static_cast<qint64>(units) * unitMilliseconds;
  if (millisecondsOfDay >= kMillisecondsPerDay) {
    millisecondsOfDay -= kMillisecondsPerDay;
    // The next calendar day: for a negative count the date is the truncated count, so the next
    // calendar day is one step towards +infinity in both cases.
    day += 1;
  }
}

DateTime::Fields toFields(qint64 day, qint64 millisecondsOfDay) {
  const QDate date = QDate::fromJulianDay(kJulianDayOfZero + day);
  DateTime::Fields f;
  f.year = date.year();
  f.month = date.month();
  f.day = date.day();
  f.dayOfWeek = date.dayOfWeek() % 7 + 1;  // Qt: 1 Monday .. 7 Sunday
  f.hour = int(millisecondsOfDay / 3600000);
  f.minute = int(millisecondsOfDay / 60000 % 60);
  f.second = int(millisecondsOfDay / 1000 % 60);
  f.millisecond = int(millisecondsOfDay % 1000);
  return f;
}

}  // namespace

DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second,
                              double millisecond) {
  const qint64 dayCount = QDate(year, month, day).toJulianDay() - kJulianDayOfZero;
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
  return QDate::fromJulianDay(kJulianDayOfZero + static_cast<qint64>(std::trunc(days_)));
}

bool DateTime::isMidnight() const {
  const Fields f = fields();
  return f.hour == 0 && f.minute == 0 && f.second == 0 && f.millisecond == 0;
}

DateTime DateTime::addDays(double days) const { return DateTime(days_ + days); }
