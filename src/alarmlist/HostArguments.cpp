#include "alarmlist/HostArguments.h"

#include <QDateTime>
#include <cmath>
#include <limits>

#include "platform/Locale.h"
#include "platform/QxError.h"
#include "settings/Conversion.h"

namespace host_arguments {
namespace {

bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

bool isText(const QVariant& value) {
  const int id = value.metaType().id();
  return id == QMetaType::QString || id == QMetaType::QChar || id == QMetaType::QByteArray;
}

bool isNumber(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long:
    case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
      return true;
    default:
      return value.metaType().flags().testFlag(QMetaType::IsEnumeration);
  }
}

// A number or a numeric text as a double; 13 for anything else.
double toDouble(const QVariant& value) {
  if (isNull(value)) raiseError(ErrorNumber::InvalidUseOfNull);
  if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? -1.0 : 0.0;
  if (isNumber(value)) return value.toDouble();
  if (isText(value)) {
    const std::optional<double> number = platform::locale::parseNumber(value.toString());
    if (number) return *number;
  }
  raiseError(ErrorNumber::TypeMismatch);
}

}  // namespace

qint16 ToInt16(const QVariant& value) { return settings_conversion::VariantToInt16(value); }

qint32 ToInt32(const QVariant& value) { return settings_conversion::VariantToInt32(value); }

float ToSingle(const QVariant& value) {
  const double number = toDouble(value);
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
    raiseError(ErrorNumber::Overflow);
  return static_cast<float>(number);
}

bool ToBool(const QVariant& value) {
  if (isNull(value)) raiseError(ErrorNumber::InvalidUseOfNull);
  if (value.metaType().id() == QMetaType::Bool) return value.toBool();
  if (isText(value)) {
    const QString text = value.toString().trimmed();
    if (text.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0) return false;
  }
  return toDouble(value) != 0.0;
}

QString ToText(const QVariant& value) { return settings_conversion::VariantToText(value); }

quint32 ToColor(const QVariant& value) {
  const double number = std::nearbyint(toDouble(value));
  // Hosts write colours as signed 32-bit literals (&H8000000F is negative) or as unsigned ones.
  if (!(number >= static_cast<double>(std::numeric_limits<qint32>::min()) &&
        number <= static_cast<double>(std::numeric_limits<quint32>::max())))
    raiseError(ErrorNumber::Overflow);
  return static_cast<quint32>(static_cast<qint64>(number));
}

DateTime ToDate(const QVariant& value) {
  if (isNull(value)) raiseError(ErrorNumber::InvalidUseOfNull);
  const QMetaType type = value.metaType();
  double days = 0;
  if (type == QMetaType::fromType<DateTime>()) {
    days = value.value<DateTime>().value();
  } else if (type.id() == QMetaType::QDateTime) {
    const QDateTime local = value.toDateTime().toLocalTime();
    days = DateTime::fromDateAndTime(local.date(), local.time()).value();
  } else if (type.id() == QMetaType::QDate) {
    days = DateTime::fromDateAndTime(value.toDate(), QTime(0, 0)).value();
  } else if (type.id() == QMetaType::QTime) {
    days = DateTime::fromDateAndTime(QDate(1899, 12, 30), value.toTime()).value();
  } else if (isText(value)) {
    const std::optional<DateTime> parsed = platform::locale::parseDateTime(value.toString());
    if (!parsed) raiseError(ErrorNumber::TypeMismatch);
    days = parsed->value();
  } else if (isNumber(value) || type.id() == QMetaType::Bool) {
    days = toDouble(value);
  } else {
    raiseError(ErrorNumber::TypeMismatch);
  }
  // 1 January 100 to the last moment of 31 December 9999, the range of the date type.
  if (!(days >= -657434.0 && days < 2958466.0)) raiseError(ErrorNumber::Overflow);
  return DateTime(days);
}

QFont ToFont(const QVariant& value) {
  if (isNull(value)) raiseError(ErrorNumber::ObjectNotSet);
  if (value.metaType() != QMetaType::fromType<QFont>()) raiseError(ErrorNumber::TypeMismatch);
  return value.value<QFont>();
}


}  // namespace host_arguments
