// The column selection of one view: the names of the columns the view shows, in order, each name
// at most once. Keys are the names given to Add (or read from XML), compared without regard to
// case, and fixed at that moment.
//
// Ownership: items and collections are shared by reference (ColumnPtr, ColumnsPtr). An item
// obtained through Add or Item stays valid after Clear or Remove for as long as a holder keeps
// its pointer.
//
// The type library: Add, Item, Clear, Count, Remove and NewEnum are reachable by name through the
// meta-object. There, Add and Item take variants (a number selects a position, a text a key) and
// return a new handle of the item (HostItem.h), owned by the caller: the item stays valid while a
// handle holds it, through Clear, Remove, Copy and this collection's end. NewEnum returns one
// new handle per item, in order, as a list of QObject* variants.
//
// Errors: every member raises QxError; Add, Clear, Count, Remove, NewEnum and the construction
// log the error ("Error: Columns::Add() ...") before passing it on; the destruction only logs.
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QVariant>
#include <QVariantList>

#include "platform/Xml.h"
#include "settings/Column.h"
#include "settings/KeyedList.h"

class Columns : public QObject {
  Q_OBJECT

 public:
  Columns();
  ~Columns() override;
  Columns(const Columns&) = delete;
  Columns& operator=(const Columns&) = delete;

  // Appends a new Column named Name, keyed by Name, and returns it. Raises 457 when the name is
  // present in any letter case; the list is then unchanged.
  ColumnPtr Add(const QString& Name);
  ColumnPtr Add(const char* Name) { return Add(QString::fromUtf8(Name)); }  // for literals

  // The entry at position nIndex (1 = first). Raises 9 outside 1..Count().
  ColumnPtr Item(qint32 nIndex) const;
  // The entry stored under the key sKey (case ignored). Raises 5 when there is none.
  ColumnPtr Item(const QString& sKey) const;
  ColumnPtr Item(const char* sKey) const { return Item(QString::fromUtf8(sKey)); }

  // Empties the list (items handed out stay valid).
  Q_INVOKABLE void Clear();
  // The number of entries.
  Q_INVOKABLE qint32 Count() const;
  // Removes the entry chosen as by Item (a number: position, raising 9; a text: key, raising 5);
  // the entries behind it move up one position.
  Q_INVOKABLE void Remove(const QVariant& vntIndexKey);
  // The entries in order, as QObject* variants (the host's for-each).
  Q_INVOKABLE QVariantList NewEnum() const;

  // C++ enumeration in order: for (const ColumnPtr& column : columns).
  KeyedList<Column>::const_iterator begin() const { return m_colItems.begin(); }
  KeyedList<Column>::const_iterator end() const { return m_colItems.end(); }

  // Replaces the list by the Column elements directly under node (names matched exactly), each
  // read by Column::GetFromXML and keyed by its Name; other elements are skipped. Raises 13 for a
  // child that is not an element and 457 for a name read twice; the entries read before stay.
  void GetFromXML(const platform::xml::Node& node);
  // Appends one Column element per entry, in order, directly under node.
  void AppendXMLTo(const platform::xml::Node& node) const;
  // Clear, then Add a new Column for every name of source in order (no item is shared). Copying
  // a collection onto itself leaves it unchanged.
  void Copy(const Columns& source);

 public:
  // The type-library forms of Add and Item (see the top of this header). They take variants,
  // so a char literal would match them as well as the text forms: the const char* overloads
  // above settle such calls on the text forms.
  Q_INVOKABLE QObject* Add(const QVariant& Name);
  Q_INVOKABLE QObject* Item(const QVariant& vntIndexKey) const;
  // A script engine reaches only public invokable members, so these stand public; a C++ caller
  // uses the typed forms above (these hand out handles the caller must free).

 private:
  ColumnPtr addColumn(const QString& Name);

  KeyedList<Column> m_colItems;  // the selection in order, keyed by the folded names
};

using ColumnsPtr = QSharedPointer<Columns>;
