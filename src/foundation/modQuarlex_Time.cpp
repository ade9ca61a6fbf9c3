// Time conversion between local time and UTC, the built-in daylight rule, and SQL time literals.
#include <QDate>
#include <cmath>

#include "foundation/ErrorTrail.h"
#include "foundation/modQuarlex.h"
#include "platform/Locale.h"
#include "platform/QxError.h"
#include "platform/TimeZone.h"

namespace modQuarlex {

namespace {

using platform::timezone::SystemTime;
using platform::timezone::TimeZoneInformation;

// 1 January 100 and the last instant of 31 December 9999: the range of the date-time type.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958466.0;

void requireDateRange(DateTime dt) {
  if (!(dt.value() >= kFirstDay && dt.value() < kLastDay)) raiseError(ErrorNumber::Overflow);
}

// One-entry cache of a bound of the rule: the last year asked for and its bound.
struct BoundCache {
  qint16 nYear = 0;
  DateTime dtBound{0};
  qint32 computations = 0;
};

BoundCache startCache;
BoundCache endCache;

// 01:00 on the last Sunday of the month before nFirstOfNextMonth's month, cached per year.
DateTime lastSundayBound(BoundCache& cache, qint16 nYear, int nNextMonth) {
  if (nYear == cache.nYear) return cache.dtBound;
  // The last day of the month at 01:00, built from the calendar: adding 1/24 to the day count
  // would move a day before 1900 (a negative count) back by an hour instead.
  const QDate lastDay = QDate(nYear, nNextMonth, 1).addDays(-1);
  DateTime x = DateTime::fromFields(lastDay.year(), lastDay.month(), lastDay.day(), 1);
  while (x.date().dayOfWeek() != Qt::Sunday) x = x.addDays(-1);
  ++cache.computations;
  cache.nYear = nYear;
  cache.dtBound = x;
  return x;
}

qint16 yearOf(DateTime dt) { return qint16(dt.fields().year); }

}  // namespace

QString SQLTime(DateTime dtTime, bool with400) {
  return trail::passOn(u"modQuarlex::SQLTime", [&](QString& sLocation) {
    // The entry names the date-time wherever it can be written at all.
    if (!std::isfinite(dtTime.value()) || std::fabs(dtTime.value()) > 1e8)
      raiseError(ErrorNumber::Overflow);
    sLocation = platform::locale::generalDateText(dtTime);
    requireDateRange(dtTime);
    const DateTime::Fields f = dtTime.wholeSecondFields();
    QString s = QString::asprintf("{ts '%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                                  f.hour, f.minute, f.second);
    if (with400) s += QStringLiteral(".400");
    return s + QStringLiteral("'}");
  });
}

QString SQLTimeIfPossible(const QString& s, bool with400) {
  return trail::passOn(u"modQuarlex::SQLTimeIfPossible", [&]() -> QString {
    if (const std::optional<DateTime> dt = platform::locale::parseDateTime(s))
      return SQLTime(*dt, with400);
    return u'\'' + s + u'\'';
  });
}

void DateToSystemTime(DateTime dtDate, SystemTime& stTime) {
  trail::passOn(u"modQuarlex::DateToSystemTime", [&] {
    requireDateRange(dtDate);
    const DateTime::Fields f = dtDate.wholeSecondFields();
    stTime.wYear = quint16(f.year);
    stTime.wMonth = quint16(f.month);
    stTime.wDay = quint16(f.day);
    stTime.wHour = quint16(f.hour);
    stTime.wMinute = quint16(f.minute);
    stTime.wSecond = quint16(f.second);
  });
}

void SystemTimeToDate(const SystemTime& stTime, DateTime& dtDate) {
  trail::passOn(u"modQuarlex::SystemTimeToDate", [&] {
    if (!civil::isValidDate(stTime.wYear, stTime.wMonth, stTime.wDay) || stTime.wHour > 23 ||
        stTime.wMinute > 59 || stTime.wSecond > 59)
      raiseError(ErrorNumber::InvalidArgument);
    dtDate = DateTime::fromFields(stTime.wYear, stTime.wMonth, stTime.wDay, stTime.wHour,
                                  stTime.wMinute, stTime.wSecond);
  });
}

DateTime TimeFromUTC(DateTime dtUTC) {
  return trail::passOn(u"modQuarlex::TimeFromUTC", [&] {
    TimeZoneInformation tzi;
    platform::timezone::GetTimeZoneInformation(tzi);
    // Whole seconds go to the system: its calendar record has no finer field that it converts.
    SystemTime stUTC;
    DateToSystemTime(dtUTC, stUTC);
    SystemTime stLocal;
    bool bMissing = false;
    bool bConverted = false;
    try {
      bConverted = platform::timezone::SystemTimeToTzSpecificLocalTime(&tzi, stUTC, stLocal);
    } catch (...) {
      bMissing = true;
    }
    if (bMissing) return TimeFromUTC2000(dtUTC);
    if (!bConverted) return dtUTC;
    DateTime dtLocal;
    SystemTimeToDate(stLocal, dtLocal);
    return dtLocal;
  });
}

DateTime TimeToUTC(DateTime dtLocal) {
  return trail::passOn(u"modQuarlex::TimeToUTC", [&] {
    TimeZoneInformation tzi;
    platform::timezone::GetTimeZoneInformation(tzi);
    SystemTime stLocal;
    DateToSystemTime(dtLocal, stLocal);
    SystemTime stUTC;
    bool bMissing = false;
    bool bConverted = false;
    try {
      bConverted = platform::timezone::TzSpecificLocalTimeToSystemTime(&tzi, stLocal, stUTC);
    } catch (...) {
      bMissing = true;
    }
    if (bMissing) return TimeToUTC2000(dtLocal);
    if (!bConverted) return dtLocal;
    DateTime dtUTC;
    SystemTimeToDate(stUTC, dtUTC);
    return dtUTC;
  });
}

DateTime TimeFromUTC2000(DateTime dtUTC) {
  return trail::passOn(u"modQuarlex::TimeFromUTC2000", [&] {
    TimeZoneInformation tzi;
    const bool bDaylight = platform::timezone::GetTimeZoneInformation(tzi) != 0;
    DateTime r = dtUTC.addMinutes(-tzi.Bias);
    const qint16 nYear = yearOf(dtUTC);
    if (bDaylight && DTSStartDate(nYear) <= dtUTC && dtUTC < DTSEndDate(nYear))
      r = r.addMinutes(-tzi.DaylightBias);
    return r;
  });
}

DateTime TimeToUTC2000(DateTime dtLocal) {
  return trail::passOn(u"modQuarlex::TimeToUTC2000", [&] {
    TimeZoneInformation tzi;
    const bool bDaylight = platform::timezone::GetTimeZoneInformation(tzi) != 0;
    DateTime u = dtLocal.addMinutes(tzi.Bias);
    // The end bound is later by the daylight bias here: local times of the repeated hour read as
    // daylight time, like the first pass of the clock through it.
    const qint16 nYear = yearOf(u);
    if (bDaylight && u >= DTSStartDate(nYear) &&
        u < DTSEndDate(nYear).addMinutes(-tzi.DaylightBias))
      u = u.addMinutes(tzi.DaylightBias);
    return u;
  });
}

DateTime DTSStartDate(qint16 nYear) {
  return trail::passOn(u"modQuarlex::DTSStartDate",
                       [&] { return lastSundayBound(startCache, nYear, 4); });
}

DateTime DTSEndDate(qint16 nYear) {
  return trail::passOn(u"modQuarlex::DTSEndDate",
                       [&] { return lastSundayBound(endCache, nYear, 11); });
}

namespace detail {
qint32 DTSStartDateComputations() { return startCache.computations; }
qint32 DTSEndDateComputations() { return endCache.computations; }
}  // namespace detail

}  // namespace modQuarlex
