// The archive's stored time-stamp text on SQLite: "YYYY-MM-DD HH:MM:SS.fff" (UTC or local, as the
// archiver wrote it), read back into the system's date-time value. SQLite has no date-time storage
// class, so the archive keeps stamps as text in columns declared DATETIME; text in this fixed form
// sorts and compares in time order, which is what lets the statements compare stamps with literals.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "platform/DateTime.h"

namespace ado {

// The calendar fields of one stamp as written, before any conversion to days.
struct TimeStampParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  int nanosecond = 0;  // fraction of the second, 0 .. 999999999
};

// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM", "YYYY-MM-DD HH:MM:SS" and the last with a fraction of
// 1 to 9 digits after a point; "T" may stand for the blank; a time alone ("HH:MM[:SS[.f]]") is a
// time on 30 December 1899. Leading and trailing blanks are allowed. Nothing for any other text or
// for fields out of range (month 13, 30 February, hour 24, ...). Digits are parsed by hand: this
// runs for every date-time cell of a query.
std::optional<TimeStampParts> parseTimeStamp(std::string_view text);

// The stored form "YYYY-MM-DD HH:MM:SS.fff" of the parts; the fraction is cut (not rounded) to
// milliseconds, so a stamp never moves into the next second.
QString storedTimeStampText(const TimeStampParts& parts);

// The date-time value of the parts, fraction included to the nanosecond's double precision.
DateTime toDateTime(const TimeStampParts& parts);

}  // namespace ado
