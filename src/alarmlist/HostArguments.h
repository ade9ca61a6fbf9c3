// The values a host script passes to the control through the meta-object, converted to the types
// of the control's interface as a dispatch call converts its arguments. Each raises the number the
// host expects and changes nothing: 94 for a null (invalid or null) variant, 13 for a value of a
// type without that conversion (a text that is no number, a list, an object), 6 for a number
// beyond the type's range; 91 for a missing object where an object is wanted.
#pragma once

#include <QFont>
#include <QVariant>

#include "platform/DateTime.h"

namespace host_arguments {

// Numbers rounded to the nearest integer (an exact half to the even neighbour), numeric texts,
// booleans as -1 and 0, enumeration values as their numbers.
qint16 ToInt16(const QVariant& value);
qint32 ToInt32(const QVariant& value);

// Numbers and numeric texts; 6 beyond the single-precision range.
float ToSingle(const QVariant& value);

// Booleans; numbers (any value but 0 is true); the texts "True" and "False" in any case, or a
// numeric text.
bool ToBool(const QVariant& value);

// A text as it is, a number as the locale writes it, a boolean as "True" or "False".
QString ToText(const QVariant& value);

// A colour: a number of 32 bits, taken as unsigned (a host's -2147483633 is &H8000000F), or a
// numeric text. Whether it names a colour is the receiver's check.
quint32 ToColor(const QVariant& value);

// A date-time: the date type itself, a QDateTime, QDate or QTime (local time), a number of days
// since 30 December 1899, or a text the locale's date-time parser reads (the general date form,
// a date alone, a time alone). 6 for a day outside the years 100 to 9999.
DateTime ToDate(const QVariant& value);

// A font object; 91 for a null variant, 13 for any other value.
QFont ToFont(const QVariant& value);


}  // namespace host_arguments
