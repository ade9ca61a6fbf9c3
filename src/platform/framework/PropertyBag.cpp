#include "platform/framework/PropertyBag.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/QxError.h"

namespace platform {
namespace {

QJsonValue toJsonValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long:
      return value.toLongLong();
    case QMetaType::Double: case QMetaType::Float: return value.toDouble();
    case QMetaType::QFont:
      return QJsonObject{{QStringLiteral("font"), value.value<QFont>().toString()}};
    default:
      if (value.metaType() == QMetaType::fromType<DateTime>())
        return QJsonObject{{QStringLiteral("dateTime"), value.value<DateTime>().value()}};
      return value.toString();
  }
}

QVariant fromJsonValue(const QJsonValue& value) {
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) {
    const double number = value.toDouble();
    if (std::floor(number) == number && std::fabs(number) <= 2147483647.0)
      return static_cast<qint32>(number);
    return number;
  }
  if (value.isObject() && value.toObject().contains(QStringLiteral("font"))) {
    QFont font;
    font.fromString(value.toObject().value(QStringLiteral("font")).toString());
    return font;
  }
  if (value.isObject() && value.toObject().value(QStringLiteral("dateTime")).isDouble())
    return QVariant::fromValue(DateTime(value.toObject().value(QStringLiteral("dateTime")).toDouble()));
  return value.toString();
}

}  // namespace

QVariant PropertyBag::ReadProperty(const QString& Name, const QVariant& DefaultValue) const {
  const auto found = values_.constFind(Name);
  return found == values_.constEnd() ? DefaultValue : *found;
}

void PropertyBag::WriteProperty(const QString& Name, const QVariant& Value,
                                const QVariant& DefaultValue) {
  if (Value.metaType() == DefaultValue.metaType() && Value == DefaultValue)
    values_.remove(Name);
  else
    values_.insert(Name, Value);
}

QByteArray PropertyBag::toJson() const {
  QJsonObject object;
  for (auto it = values_.constBegin(); it != values_.constEnd(); ++it)
    object.insert(it.key(), toJsonValue(it.value()));
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void PropertyBag::fromJson(const QByteArray& json) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError || !document.isObject())
    raiseError(kInvalidFileFormat, QStringLiteral("Invalid file format"));
  QVariantMap values;
  const QJsonObject object = document.object();
  for (auto it = object.constBegin(); it != object.constEnd(); ++it)
    values.insert(it.key(), fromJsonValue(it.value()));
  values_ = std::move(values);
}

void PropertyBag::SaveToFile(const QString& path) const {
  try {
    files::writeFileAtomically(path, toJson());
  } catch (const QxError&) {
    raiseError(kPathFileAccessError, QStringLiteral("Path/File access error"));
  }
}

void PropertyBag::LoadFromFile(const QString& path) {
  if (!QFileInfo(path).isFile()) raiseError(kFileNotFound, QStringLiteral("File not found"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    raiseError(kPathFileAccessError, QStringLiteral("Path/File access error"));
  fromJson(file.readAll());
}

}  // namespace platform
