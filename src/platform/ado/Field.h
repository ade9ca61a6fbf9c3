// A recordset's fields, shaped like ADO's Fields collection and Field object. Both are small
// handles into their recordset: valid while it stays open, cheap to copy, holding no values of
// their own. A value is converted from the database's form only when Value() is called.
#pragma once

#include <QString>
#include <QVariant>
#include <string>

namespace ado {

class Recordset;

class Field {
 public:
  // The column name as the database reports it, or the alias after AS.
  const QString& Name() const;

  // The field's value in the current record: a null QVariant for SQL NULL, a DateTime
  // (QVariant::fromValue) for date and time columns, qint64 or double for integer and real
  // columns, QString for everything else.
  // Raises QxError(NoCurrentRecord) when the recordset stands at its end.
  QVariant Value() const;

  // When Value() would be a text: writes that text into sText, reusing its storage, and returns
  // true; otherwise returns false and leaves sText as it was. For readers that go through many
  // records and need the text only for a moment (result lines), this spares a text and a variant
  // per field. Raises as Value().
  bool TextValue(std::u16string& sText) const;

 private:
  friend class Fields;
  Field(const Recordset* recordset, qint16 position) : recordset_(recordset), position_(position) {}

  const Recordset* recordset_;
  qint16 position_;  // 0 .. Count-1
};

class Fields {
 public:
  // The number of fields, in the order of the statement's select list.
  qint16 Count() const;

  // The field at position, counted from 0. Raises QxError(ItemNotFound) outside 0 .. Count-1.
  Field Item(qint16 position) const;
  // The first field of that name, letter case ignored. Raises QxError(ItemNotFound) when none.
  Field Item(const QString& name) const;

  // Every field in select order: for (ado::Field f : recordset.Fields()).
  class iterator {
   public:
    Field operator*() const { return fields_->Item(position_); }
    iterator& operator++() {
      ++position_;
      return *this;
    }
    bool operator!=(const iterator& other) const { return position_ != other.position_; }

   private:
    friend class Fields;
    iterator(const Fields* fields, qint16 position) : fields_(fields), position_(position) {}
    const Fields* fields_;
    qint16 position_;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, Count()); }

 private:
  friend class Recordset;
  explicit Fields(const Recordset* recordset) : recordset_(recordset) {}

  const Recordset* recordset_;
};

}  // namespace ado
