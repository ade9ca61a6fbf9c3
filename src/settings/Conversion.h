// Conversions of the settings objects: element texts and host arguments to the integers and texts
// the objects hold, with the error numbers the host expects (13 type mismatch, 6 overflow,
// 94 null).
#pragma once

#include <QString>
#include <QVariant>

namespace settings_conversion {

// The text read as an integer: optional blanks around a decimal integer, or failing that any
// number the locale's numeric test accepts, rounded to the nearest integer (an exact half to the
// even neighbour). Raises 13 when the text is no number (the empty text among them), 6 when the
// value lies outside the type's range.
qint32 TextToInt32(const QString& sText);
qint16 TextToInt16(const QString& sText);

// A host argument as a 32-bit integer: numbers rounded as above, texts as TextToInt32, a boolean
// as -1 (true) or 0, a value of an enumeration (FilterCondition, ...) as its number. Raises 94 for a null (invalid or null) variant, 13 for any other type,
// 6 outside the range.
qint32 VariantToInt32(const QVariant& vntValue);
// The same for a 16-bit integer: as VariantToInt32, then 6 outside the 16-bit range.
qint16 VariantToInt16(const QVariant& vntValue);

// A host argument as text: a text as it is, a number as the locale writes it, a boolean as "True"
// or "False". Raises 94 for a null variant, 13 for a type without a text form.
QString VariantToText(const QVariant& vntValue);

// A collection index argument: a text selects by key, anything else by position (as
// VariantToInt32).
struct IndexOrKey {
  bool isKey = false;
  qint32 nIndex = 0;
  QString sKey;
};
IndexOrKey VariantToIndexOrKey(const QVariant& vntIndexKey);

}  // namespace settings_conversion
