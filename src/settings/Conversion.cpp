#include "settings/Conversion.h"

#include <cmath>
#include <limits>

#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/QxError.h"

namespace settings_conversion {

namespace {

// Rounds to the nearest integer, an exact half to the even neighbour, and checks the range.
template <class Int>
Int roundToInt(double value) {
  const double rounded = std::nearbyint(value);  // default rounding mode: half to even
  if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
    raiseError(ErrorNumber::Overflow);
  return static_cast<Int>(rounded);
}

template <class Int>
Int textToInt(const QString& sText) {
  bool ok = false;
  const qlonglong whole = sText.trimmed().toLongLong(&ok);  // the written form: decimal digits
  if (ok) {
    if (whole < std::numeric_limits<Int>::min() || whole > std::numeric_limits<Int>::max())
      raiseError(ErrorNumber::Overflow);
    return static_cast<Int>(whole);
  }
  const std::optional<double> number = platform::locale::parseNumber(sText);
  if (!number) raiseError(ErrorNumber::TypeMismatch);
  return roundToInt<Int>(*number);
}

bool isText(const QVariant& v) {
  const int id = v.metaType().id();
  return id == QMetaType::QString || id == QMetaType::QChar || id == QMetaType::QByteArray;
}

}  // namespace

qint32 TextToInt32(const QString& sText) { return textToInt<qint32>(sText); }
qint16 TextToInt16(const QString& sText) { return textToInt<qint16>(sText); }

qint16 VariantToInt16(const QVariant& vntValue) {
  // A text is read with the 16-bit range from the start, so " 40000 " and "4e4" fail alike.
  if (isText(vntValue) && !vntValue.isNull()) return TextToInt16(vntValue.toString());
  const qint32 whole = VariantToInt32(vntValue);
  if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
    raiseError(ErrorNumber::Overflow);
  return static_cast<qint16>(whole);
}

qint32 VariantToInt32(const QVariant& vntValue) {
  if (!vntValue.isValid() || vntValue.isNull()) raiseError(ErrorNumber::InvalidUseOfNull);
  switch (vntValue.metaType().id()) {
    case QMetaType::Bool:
      return vntValue.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong: {
      const qlonglong whole = vntValue.toLongLong();
      if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        raiseError(ErrorNumber::Overflow);
      return static_cast<qint32>(whole);
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong whole = vntValue.toULongLong();
      if (whole > static_cast<qulonglong>(std::numeric_limits<qint32>::max()))
        raiseError(ErrorNumber::Overflow);
      return static_cast<qint32>(whole);
    }
    case QMetaType::Double:
    case QMetaType::Float:
      return roundToInt<qint32>(vntValue.toDouble());
    default:
      break;
  }
  // The type library's enumerations (FilterCondition, SortOrderDir, ...) are 32-bit integers;
  // a host passes them as values of their own meta-type.
  if (vntValue.metaType().flags().testFlag(QMetaType::IsEnumeration)) {
    const qlonglong whole = vntValue.toLongLong();
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
      raiseError(ErrorNumber::Overflow);
    return static_cast<qint32>(whole);
  }
  if (isText(vntValue)) return TextToInt32(vntValue.toString());
  if (vntValue.metaType() == QMetaType::fromType<DateTime>())
    return roundToInt<qint32>(vntValue.value<DateTime>().value());
  raiseError(ErrorNumber::TypeMismatch);
}

QString VariantToText(const QVariant& vntValue) {
  if (!vntValue.isValid() || vntValue.isNull()) raiseError(ErrorNumber::InvalidUseOfNull);
  switch (vntValue.metaType().id()) {
    case QMetaType::QString:
      return vntValue.toString();
    case QMetaType::Bool:
      return vntValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
      return platform::locale::numberText(vntValue.toDouble());
    default:
      break;
  }
  if (vntValue.metaType() == QMetaType::fromType<DateTime>())
    return platform::locale::generalDateText(vntValue.value<DateTime>());
  if (vntValue.canConvert<QString>()) return vntValue.toString();
  raiseError(ErrorNumber::TypeMismatch);
}

IndexOrKey VariantToIndexOrKey(const QVariant& vntIndexKey) {
  IndexOrKey choice;
  if (isText(vntIndexKey) && !vntIndexKey.isNull()) {
    choice.isKey = true;
    choice.sKey = vntIndexKey.toString();
  } else {
    choice.nIndex = VariantToInt32(vntIndexKey);
  }
  return choice;
}

}  // namespace settings_conversion
