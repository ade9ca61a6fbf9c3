// The system's time-zone record and its two conversions, computed from the system zone (the TZ
// variable and the tz database) afresh at every call.
//
// Every call outside a OneMoment looks at the zone afresh: the TZ variable, and with TZ unset the
// system's zone file (/etc/localtime: a link into the tz database, or a copy of one of its
// files), by one stat. So a change of the zone (TZ set, changed or removed; the link replaced, as
// timedatectl does, or the file rewritten) takes effect at the very next call. The zone and the
// record derived from it are cached for what was looked at and the current year, so a call costs
// a look-up, not a reading of the tz database. An unknown zone counts as UTC, as the C library
// treats it.
//
// The many conversions of one query's records run inside a OneMoment: the zone is looked at once
// when the scope opens and stays as it was then until the scope closes, so the records of one
// query are all converted as of the query's start (a stat at every one of them would nearly double
// the time result lines take). A change made while the scope is open takes effect at the first call
// after it.
//
// A zone whose tz database entry counts winter as daylight time (Europe/Dublin, where IST is
// standard time and the winter's GMT is "daylight" time an hour less) is described as the system
// describes it: winter standard, summer daylight, DaylightBias -60.
#pragma once

#include <QString>

namespace platform::timezone {

// A calendar record; the conversions fill year to second and leave wDayOfWeek and
// wMilliseconds 0.
struct SystemTime {
  quint16 wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
  quint16 wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

// UTC = local time + Bias (minutes); while daylight saving time is in force, + DaylightBias too.
// StandardDate and DaylightDate are the current year's transitions in the system's "day of week
// in month" form: wYear 0, wMonth, wDayOfWeek (0 Sunday), wDay the occurrence (1..4, 5 = last),
// and the local wall-clock time at which the change happens (in the time in force before it).
// For a zone without daylight time both dates are all zero and DaylightBias is 0.
struct TimeZoneInformation {
  qint32 Bias = 0;
  char16_t StandardName[32] = {};  // the zone's name in standard time, null-terminated
  SystemTime StandardDate;
  qint32 StandardBias = 0;
  char16_t DaylightName[32] = {};  // ... in daylight time
  SystemTime DaylightDate;
  qint32 DaylightBias = 0;
  // Which reading of the system zone the record describes (0: none). The conversions convert for
  // the zone a record describes, as the system's conversions do for the record they are given, so
  // a conversion right after GetTimeZoneInformation need not read the zone again.
  quint64 zoneReading = 0;
};

constexpr quint32 TIME_ZONE_ID_UNKNOWN = 0;   // the zone has no daylight saving time
constexpr quint32 TIME_ZONE_ID_STANDARD = 1;
constexpr quint32 TIME_ZONE_ID_DAYLIGHT = 2;
constexpr quint32 TIME_ZONE_ID_INVALID = 0xFFFFFFFF;

// Fills the record from the system zone: Bias = -(standard offset), DaylightBias = -(daylight
// offset - standard offset), StandardBias 0 (Europe/Berlin: -60, -60, 0). Returns 0 for a zone
// without daylight time in the current year, else 1 (standard time now) or 2 (daylight time now).
quint32 GetTimeZoneInformation(TimeZoneInformation& information);

// UTC record to local and back, whole seconds (wMilliseconds and wDayOfWeek of the input are
// ignored; the output's are 0), in the zone that information describes while that is still the
// system zone held, else (information null, or the zone changed since) the system zone read now.
// Return false, leaving the output as it was, for a record that is no valid calendar time or
// whose year lies outside 1601..30827.
// Raise QxError 453 ("Specified DLL function not found") while marked missing.
//
// Local to UTC where the local time is not unique: a time in the autumn overlap (it occurs
// twice) is taken as the first occurrence, and a time in the spring gap (it never occurs) with
// the offset in force before the change, so that it comes back from UTC moved on by the gap
// (Europe/Berlin: 02:30 on the last Sunday of October is 00:30 UTC; 02:30 on the last Sunday of
// March is 01:30 UTC, which is 03:30 local). Both are the rule "the offset in force just before
// the change applies until the local clock has passed it".
bool SystemTimeToTzSpecificLocalTime(const TimeZoneInformation* information,
                                     const SystemTime& universalTime, SystemTime& localTime);
bool TzSpecificLocalTimeToSystemTime(const TimeZoneInformation* information,
                                     const SystemTime& localTime, SystemTime& universalTime);

// A scope in which the system zone is as it was when the scope opened: the constructor looks at
// the zone afresh (TZ and the zone file, as a call does), every call while the scope lives uses
// that zone without looking again, and the destructor ends that. Scopes nest; an inner one opens
// inside the outer one's moment and changes nothing. UI thread only, as the zone cache is; not
// to be held across anything that waits for the user (a modal window).
class OneMoment {
 public:
  OneMoment();
  ~OneMoment();
  OneMoment(const OneMoment&) = delete;
  OneMoment& operator=(const OneMoment&) = delete;
};

// Marks both conversion functions missing (tests reach the built-in fallback rule this way).
void setConversionFunctionsMissing(bool missing);

// The system's zone file read while TZ is unset; empty: /etc/localtime, the default. For tests,
// which must not replace the real file. The next call looks at the file given.
void setSystemZoneFile(const QString& path);

}  // namespace platform::timezone
