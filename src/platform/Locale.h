// The system's formats and parser: the user's locale (LC_ALL, LC_TIME, LANG), settable by tests.
//
// The locale in force is the one set by setCurrent, else the user's: the first of LC_ALL, LC_TIME
// and LANG that is set and not empty, without its ".codeset" and "@modifier"; "C", "POSIX", an
// empty or unknown name stand for en_US. The environment is read at the first call and again after
// setCurrent or resetCurrent (every cell of a result is formatted, so it is not read per call);
// the derived formats are cached with it.
//
// The general date format is the locale's short date with a four-digit year, a blank, and the
// locale's long time without any time-zone part; a date-time at exactly midnight (to the
// millisecond) is written as the date alone. The time is written to the nearest whole second.
// Numbers written "as the system writes them" have at most 15 significant digits, no trailing
// zeros, no group separators, the locale's decimal separator, and an exponent only where the plain
// form would need more than 15 digits (67.85, 20, -0.5, 1E+20, 1E-16).
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "platform/DateTime.h"

namespace platform::locale {

// The locale in force: the one set by setCurrent, else the user's from the environment.
QLocale current();
// Sets the locale in force (tests); resetCurrent returns to the user's.
void setCurrent(const QLocale& locale);
void resetCurrent();

// The separators of the locale in force ("." or ","; ":" ..., the literal between hours and
// minutes of the long time). The reference stays valid until the locale in force changes.
const QString& decimalSeparator();
const QString& timeSeparator();

// The general date format of a date-time (see above). Cheap: the format is prepared once per
// locale, and the common numeric formats are written by hand with the same characters as
// QLocale::toString would give.
QString generalDateText(DateTime dtValue);
// The same, appended to out (for result lines, which are built cell by cell).
void appendGeneralDateText(QString& out, DateTime dtValue);

// The Qt format strings behind generalDateText: the short date with "yyyy", and the long time
// without the time-zone part.
QString generalDateFormat();
QString generalTimeFormat();

// Reads what generalDateText writes, a date alone (midnight), a time alone (on 30 December 1899),
// times without seconds, AM/PM where the locale has them (such locales also take the 24-hour
// clock: "22:05"), the short date with a two-digit year (00-29 are 2000-2029, 30-99 are
// 1930-1999), and ISO 8601 without zone ("2026-12-18 10:00:00", "2026-12-18T10:00", "2026-12-18");
// blanks around are allowed, and fields may omit their leading zeros. Fractions of a second are
// not part of any form. Nothing for text that is no date-time.
std::optional<DateTime> parseDateTime(QStringView text);

// A number as the system writes it (see above); ASCII digits and "-", the locale's decimal
// separator. Not-a-number and the infinities are written "NaN", "Infinity", "-Infinity".
QString numberText(double value);
// The same, appended to out.
void appendNumberText(QString& out, double value);

// The numeric test: the value of text that numberText or the locale's usual number forms produce
// (group separators at their places, exponents, a leading sign), with blanks around it; nothing
// for any other text, and nothing for not-a-number or the infinities.
std::optional<double> parseNumber(QStringView text);

}  // namespace platform::locale
