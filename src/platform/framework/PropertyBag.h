// The container's store of a control's properties: values by key, written when the container
// saves the control and read when it restores it, and kept in a file between runs.
//
// Values are QVariant: Boolean, integer, floating-point, text, QFont and DateTime. A value written equal to
// its default is not stored (a key stored before is dropped), so a store holds only what differs
// from the defaults and a reader gets the default back for it.
//
// File form: one JSON object, key -> value; a font is written as {"font": QFont::toString()}, a
// date-time as {"dateTime": its count of days}.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace platform {

class PropertyBag {
 public:
  static constexpr qint32 kFileNotFound = 53;
  static constexpr qint32 kPathFileAccessError = 75;
  static constexpr qint32 kInvalidFileFormat = 321;

  // The value stored under Name, or DefaultValue when none is.
  QVariant ReadProperty(const QString& Name, const QVariant& DefaultValue = QVariant()) const;

  // Stores Value under Name; a Value equal to DefaultValue (same type and value) removes Name.
  void WriteProperty(const QString& Name, const QVariant& Value,
                     const QVariant& DefaultValue = QVariant());

  bool contains(const QString& Name) const { return values_.contains(Name); }
  QStringList keys() const { return values_.keys(); }  // sorted by key
  void clear() { values_.clear(); }

  // The store as JSON text and back. fromJson raises 321 "Invalid file format" for text that is
  // not a JSON object; the store is then unchanged.
  QByteArray toJson() const;
  void fromJson(const QByteArray& json);

  // Writes the store to path, replacing the file whole or not at all, the file keeping its owner,
  // group and mode (files::writeFileAtomically); raises 75 when it cannot be written, also when
  // the disk fills part-way, and the file at path is then as it was, unless its folder may not
  // be written and it was written in place.
  void SaveToFile(const QString& path) const;
  // Replaces the store with the file's; raises 53 when path is missing, 75 when it cannot be read
  // and 321 when it is not a store. The store is unchanged after an error.
  void LoadFromFile(const QString& path);

 private:
  QVariantMap values_;  // key -> stored value
};

}  // namespace platform
