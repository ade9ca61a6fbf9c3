// The system's time-zone record and its two conversions, computed from the system zone (the TZ
// variable and the tz database) afresh at every call.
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
struct TimeZoneInformation {
  qint32 Bias = 0;
  QString StandardName;
  SystemTime StandardDate;
  qint32 StandardBias = 0;
  QString DaylightName;
  SystemTime DaylightDate;
  qint32 DaylightBias = 0;
};

constexpr quint32 TIME_ZONE_ID_UNKNOWN = 0;   // the zone has no daylight saving time
constexpr quint32 TIME_ZONE_ID_STANDARD = 1;
constexpr quint32 TIME_ZONE_ID_DAYLIGHT = 2;
constexpr quint32 TIME_ZONE_ID_INVALID = 0xFFFFFFFF;

// Fills the record from the system zone: Bias = -(standard offset), DaylightBias = -(daylight
// offset - standard offset). Returns 0 for a zone without daylight time, else 1 or 2 by the
// present moment.
quint32 GetTimeZoneInformation(TimeZoneInformation& information);

// UTC record to local and back, in the system zone. Return false for a record they cannot
// convert. Raise QxError 453 ("Specified DLL function not found") while marked missing.
bool SystemTimeToTzSpecificLocalTime(const TimeZoneInformation* information,
                                     const SystemTime& universalTime, SystemTime& localTime);
bool TzSpecificLocalTimeToSystemTime(const TimeZoneInformation* information,
                                     const SystemTime& localTime, SystemTime& universalTime);

// Marks both conversion functions missing (tests reach the built-in fallback rule this way).
void setConversionFunctionsMissing(bool missing);

}  // namespace platform::timezone
