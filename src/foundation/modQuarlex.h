// The library's module of free procedures: the log and the error box that end an error trail, and
// the conversions between local time and UTC with the SQL time literals of the statements.
#pragma once

#include <QString>

#include "platform/DateTime.h"
#include "platform/TimeZone.h"

namespace modQuarlex {

// --- Log and error display -------------------------------------------------------------------

// The library's title, used for the error box and for the connection message.
inline const QString sAppTitle = QStringLiteral("Quarlex");

// Appends "<general date>: <text>" + CR LF to "Quarlex.log" in the library's folder. Opens and
// closes the file for every line. Never raises: a line that cannot be written is lost silently.
void WriteLog(const QString& text);

// WriteLog("Error: " + text).
void LogError(const QString& text);

// WriteLog("HandleError: " + text), then the error box "Error: " + text, flags 16, title
// "Quarlex", with no owner and not centred. Returns when the operator closed the box.
void HandleError(const QString& text);

// --- Time conversion and SQL time literals --------------------------------------------------

// Every procedure below passes its errors on with the entry "modQuarlex::<name>(" ... ")";
// only SQLTime puts its argument, as general date text, between the parentheses. A date-time
// outside 1 January 100 .. 31 December 9999 (or not a number) raises error 6 (overflow).

// "{ts 'yyyy-mm-dd hh:mm:ss'}" of the date-time taken to the nearest whole second, with ".400"
// before "'}" when with400 is true. Fixed separators whatever the locale.
QString SQLTime(DateTime dtTime, bool with400);

// SQLTime of the text when the locale's date-time parser accepts it, otherwise "'" + s + "'"
// (the caller has already doubled single quotes).
QString SQLTimeIfPossible(const QString& s, bool with400);

// Local time from UTC and back, through the system zone, to whole seconds (the date-time is taken
// to the nearest whole second first); the built-in daylight rule below when the system conversion
// is missing (raises). Where the system conversion reports that it cannot convert the date-time
// (a year before 1601), the date-time is returned unchanged. How a local time in the spring gap
// or the autumn overlap is read: platform/TimeZone.h.
DateTime TimeFromUTC(DateTime dtUTC);
DateTime TimeToUTC(DateTime dtLocal);

// The built-in rule: Bias always, DaylightBias from 01:00 UTC on the last Sunday of March to
// 01:00 UTC on the last Sunday of October. Keep fractions of a second.
DateTime TimeFromUTC2000(DateTime dtUTC);
DateTime TimeToUTC2000(DateTime dtLocal);

// The rule's bounds for a year, each with a one-entry cache of the last year asked for.
DateTime DTSStartDate(qint16 nYear);
DateTime DTSEndDate(qint16 nYear);

// Fills year, month, day, hour, minute and second of the record from the date-time taken to the
// nearest whole second; day of week and milliseconds are left as they are.
void DateToSystemTime(DateTime dtDate, platform::timezone::SystemTime& stTime);

// The date-time of the record's year, month, day, hour, minute and second (day of week and
// milliseconds ignored). Raises error 5 for a record that is no calendar date and time.
void SystemTimeToDate(const platform::timezone::SystemTime& stTime, DateTime& dtDate);

namespace detail {
// How often DTSStartDate / DTSEndDate computed a bound instead of answering from its cache.
qint32 DTSStartDateComputations();
qint32 DTSEndDateComputations();
}  // namespace detail

}  // namespace modQuarlex
