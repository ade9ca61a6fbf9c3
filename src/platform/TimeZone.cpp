#include "platform/TimeZone.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/QxError.h"

namespace platform::timezone {

namespace {

constexpr qint64 kJulianDayOfEpoch = 2440588;  // 1970-01-01
constexpr qint32 kFunctionNotFound = 453;

bool functionsMissing = false;

// The system zone and this year's record, for one value of TZ.
struct Zone {
  bool valid = false;
  std::optional<std::string> tz;  // the TZ value the zone was made for (nullopt: unset)
  QTimeZone zone;
  int year = 0;                   // the year the record describes
  TimeZoneInformation information;
  bool hasDaylightTime = false;
};

Zone& cache() {
  static Zone zone;
  return zone;
}

std::optional<std::string> tzValue() {
  const char* value = std::getenv("TZ");
  if (!value) return std::nullopt;
  return std::string(value);
}

qint64 secondsOf(QDate date, int hour, int minute, int second) {
  return (date.toJulianDay() - kJulianDayOfEpoch) * 86400 + hour * 3600 + minute * 60 + second;
}

SystemTime recordOf(qint64 seconds) {
  qint64 days = seconds / 86400;
  qint64 rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    days -= 1;
  }
  const QDate date = QDate::fromJulianDay(days + kJulianDayOfEpoch);
  SystemTime t;
  t.wYear = quint16(date.year());
  t.wMonth = quint16(date.month());
  t.wDay = quint16(date.day());
  t.wHour = quint16(rest / 3600);
  t.wMinute = quint16(rest / 60 % 60);
  t.wSecond = quint16(rest % 60);
  return t;
}

// The seconds since 1970 of a calendar record read as UTC, or nothing for a record that is no
// valid calendar time in the system's range.
std::optional<qint64> secondsOfRecord(const SystemTime& t) {
  if (t.wYear < 1601 || t.wYear > 30827) return std::nullopt;
  const QDate date(t.wYear, t.wMonth, t.wDay);
  if (!date.isValid() || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59) return std::nullopt;
  return secondsOf(date, t.wHour, t.wMinute, t.wSecond);
}

qint32 offsetAt(const QTimeZone& zone, qint64 utcSeconds) {
  return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC));
}

// A transition in the "day of week in month" form, at the local time before the change.
SystemTime transitionRecord(qint64 utcSeconds, qint32 offsetBefore) {
  SystemTime local = recordOf(utcSeconds + offsetBefore);
  const QDate date(local.wYear, local.wMonth, local.wDay);
  SystemTime t;
  t.wMonth = local.wMonth;
  t.wDayOfWeek = quint16(date.dayOfWeek() % 7);  // Qt: 7 Sunday
  t.wDay = date.day() + 7 > date.daysInMonth() ? 5 : quint16((date.day() - 1) / 7 + 1);
  t.wHour = local.wHour;
  t.wMinute = local.wMinute;
  t.wSecond = local.wSecond;
  return t;
}

void describeYear(Zone& z, int year) {
  TimeZoneInformation info;
  const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
  const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
  const QDateTime middle(QDate(year, 7, 1), QTime(0, 0), Qt::UTC);
  info.Bias = -z.zone.standardTimeOffset(middle) / 60;
  info.StandardName = z.zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName);
  info.DaylightName = z.zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName);
  z.hasDaylightTime = false;
  const QTimeZone::OffsetDataList transitions = z.zone.transitions(from, to);
  for (const QTimeZone::OffsetData& t : transitions) {
    const qint64 at = t.atUtc.toSecsSinceEpoch();
    const qint32 before = offsetAt(z.zone, at - 1);
    if (t.daylightTimeOffset != 0 && !z.hasDaylightTime) {
      z.hasDaylightTime = true;
      info.Bias = -t.standardTimeOffset / 60;
      info.DaylightBias = -t.daylightTimeOffset / 60;
      info.DaylightDate = transitionRecord(at, before);
    } else if (t.daylightTimeOffset == 0 && before != t.offsetFromUtc) {
      info.StandardDate = transitionRecord(at, before);
    }
  }
  if (!z.hasDaylightTime) info.StandardDate = SystemTime();
  z.information = info;
  z.year = year;
}

// The zone for the TZ value in force, with the record of the current year.
Zone& zoneNow(const QDateTime& nowUtc) {
  Zone& z = cache();
  const std::optional<std::string> tz = tzValue();
  if (!z.valid || z.tz != tz) {
    z.zone = QTimeZone::systemTimeZone();
    if (!z.zone.isValid()) z.zone = QTimeZone::utc();
    z.tz = tz;
    z.valid = true;
    z.year = 0;
  }
  const int year = nowUtc.date().year();
  if (z.year != year) describeYear(z, year);
  return z;
}

void requireFunctions() {
  if (functionsMissing)
    throw QxError(kFunctionNotFound, QStringLiteral("Specified DLL function not found"));
}

}  // namespace

quint32 GetTimeZoneInformation(TimeZoneInformation& information) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const Zone& z = zoneNow(now);
  information = z.information;
  if (!z.hasDaylightTime) return TIME_ZONE_ID_UNKNOWN;
  return z.zone.isDaylightTime(now) ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

bool SystemTimeToTzSpecificLocalTime(const TimeZoneInformation* /*information*/,
                                     const SystemTime& universalTime, SystemTime& localTime) {
  requireFunctions();
  const std::optional<qint64> utc = secondsOfRecord(universalTime);
  if (!utc) return false;
  const Zone& z = zoneNow(QDateTime::currentDateTimeUtc());
  localTime = recordOf(*utc + offsetAt(z.zone, *utc));
  return true;
}

bool TzSpecificLocalTimeToSystemTime(const TimeZoneInformation* /*information*/,
                                     const SystemTime& localTime, SystemTime& universalTime) {
  requireFunctions();
  const std::optional<qint64> local = secondsOfRecord(localTime);
  if (!local) return false;
  const Zone& z = zoneNow(QDateTime::currentDateTimeUtc());
  // The offsets a day before and after cover every offset the local time can have; a change
  // lies between them when they differ.
  const qint32 before = offsetAt(z.zone, *local - 86400);
  const qint32 after = offsetAt(z.zone, *local + 86400);
  qint64 utc = *local - before;
  if (before != after && offsetAt(z.zone, utc) != before) {
    const qint64 withAfter = *local - after;
    if (offsetAt(z.zone, withAfter) == after) utc = withAfter;  // past the change
    // else: in the gap; the offset before the change stays.
  }
  universalTime = recordOf(utc);
  return true;
}

void setConversionFunctionsMissing(bool missing) { functionsMissing = missing; }

}  // namespace platform::timezone
