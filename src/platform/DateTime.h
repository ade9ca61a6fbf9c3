// The date-time value of the system: a count of days since 30 December 1899 00:00, the time of day
// as the fraction. Dates before that day are negative; their fraction still counts forward into the
// day (-1.25 is 29 December 1899, 06:00), as the original date type stores them.
#pragma once

#include <QDate>
#include <QMetaType>
#include <QTime>

class DateTime {
 public:
  // Calendar fields of a date-time. dayOfWeek: 1 Sunday .. 7 Saturday.
  struct Fields {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
    int dayOfWeek = 7;
  };

  constexpr DateTime() = default;
  constexpr explicit DateTime(double days) : days_(days) {}

  // The date-time of a calendar day and time of day. Fields outside their ranges are not checked;
  // the caller passes a valid day (QDate::isValid).
  static DateTime fromFields(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0, double millisecond = 0);
  static DateTime fromDateAndTime(QDate date, QTime time);

  constexpr double value() const { return days_; }

  // The calendar fields taken to the nearest whole second (a half second rounds up); a time that
  // rounds to 24:00 becomes midnight of the next day. millisecond is 0.
  // fields(), wholeSecondFields() and date() raise QxError(6, Overflow) for NaN, an infinity or
  // a count beyond 1e11 days either way (no calendar fields hold it).
  Fields wholeSecondFields() const;
  // The calendar fields to the nearest millisecond.
  Fields fields() const;

  QDate date() const;                    // the day, ignoring the time
  bool isMidnight() const;               // the time of day rounds to 00:00:00.000
  DateTime addDays(double days) const;   // arithmetic on the count, as the system does it
  DateTime addMinutes(double minutes) const { return addDays(minutes / 1440.0); }

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.days_ == b.days_; }
  friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.days_ <=> b.days_; }

 private:
  double days_ = 0;  // days since 1899-12-30 00:00
};

Q_DECLARE_METATYPE(DateTime)

// Days since 1970-01-01 of a day of the proleptic Gregorian calendar and back, for years 1 to
// 9999 (month 1..12, day 1..31, not checked). The same days as QDate's, without its cost.
namespace civil {
// Whether year-month-day is a day of the calendar (year 1 to 9999).
inline bool isValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}
qint64 daysFromCivil(int year, int month, int day);
void civilFromDays(qint64 days, int& year, int& month, int& day);
}  // namespace civil
