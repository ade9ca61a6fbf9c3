// The system's formats and parser: the user's locale (LC_ALL, LC_TIME, LANG), settable by tests.
//
// The general date format is the locale's short date with a four-digit year, a blank, and the
// locale's long time without any time-zone part; a date-time at exactly midnight is written as the
// date alone. Numbers written "as the system writes them" have at most 15 significant digits, no
// trailing zeros, no group separators, the locale's decimal separator, and an exponent only where
// the plain form would need more than 15 digits (67.85, 20, -0.5, 1E+20).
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

QString decimalSeparator();  // "." or "," ...
QString timeSeparator();     // ":" ...

// The general date format of a date-time (see above).
QString generalDateText(DateTime dtValue);

// Reads what generalDateText writes, a date alone (midnight), a time alone (on 30 December 1899),
// times without seconds, AM/PM where the locale has them, and ISO 8601; blanks around are allowed.
// Nothing for text that is no date-time.
std::optional<DateTime> parseDateTime(QStringView text);

// A number as the system writes it (see above).
QString numberText(double value);

// The numeric test: the value of text that numberText or the locale's usual number forms produce,
// with blanks around it; nothing for any other text.
std::optional<double> parseNumber(QStringView text);

}  // namespace platform::locale
