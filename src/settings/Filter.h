// The filter of one view: an ordered list of conditions, all of which a record must meet. Items
// have no keys; positions count from 1.
//
// Ownership: items and the filter are shared by reference (FilterItemPtr, FilterPtr). An item
// obtained through Add or Item stays valid after Clear or Remove for as long as a holder keeps
// its pointer.
//
// The type library: Add, Item, Clear, Count, Remove and NewEnum are reachable by name through the
// meta-object. There, Add and Item take variants and return a new handle of the item
// (HostItem.h), owned by the caller: the item stays valid while a handle holds it, through Clear,
// Remove, Copy and the filter's end. NewEnum returns one new handle per item, in order, as
// QObject* variants.
//
// Errors: every member raises QxError; Add, Clear, Count, Remove, NewEnum and the construction
// log the error ("Error: Filter::Remove() ...") before passing it on; the destruction only logs.
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QVariant>
#include <QVariantList>

#include "platform/Xml.h"
#include "settings/FilterItem.h"
#include "settings/KeyedList.h"

class Filter : public QObject {
  Q_OBJECT

 public:
  Filter();
  ~Filter() override;
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  // Returns the first item whose three fields equal these exactly (case-sensitive), adding
  // nothing; otherwise appends a new item with these fields and returns it.
  FilterItemPtr Add(const QString& ColumnName, qint32 Condition, const QString& Value);

  // The item at position nIndex (1 = first). Raises 9 outside 1..Count().
  FilterItemPtr Item(qint32 nIndex) const;

  // Empties the list (items handed out stay valid).
  Q_INVOKABLE void Clear();
  // The number of items.
  Q_INVOKABLE qint32 Count() const;
  // Removes the item at a position (a number; 9 outside 1..Count()); a text raises 5, as the
  // items have no keys. The items behind it move up one position.
  Q_INVOKABLE void Remove(const QVariant& vntIndexKey);
  // The items in order, as QObject* variants (the host's for-each).
  Q_INVOKABLE QVariantList NewEnum() const;

  // C++ enumeration in order: for (const FilterItemPtr& item : filter).
  KeyedList<FilterItem>::const_iterator begin() const { return m_colItems.begin(); }
  KeyedList<FilterItem>::const_iterator end() const { return m_colItems.end(); }

  // Replaces the list by the FilterItem elements directly under node (names matched exactly),
  // each read by FilterItem::GetFromXML and appended without a test for equal items; other
  // elements are skipped. Raises 13 for a child that is not an element and passes on the item's
  // errors; the items read before stay.
  void GetFromXML(const platform::xml::Node& node);
  // Appends one FilterItem element per item, in order, directly under node.
  void AppendXMLTo(const platform::xml::Node& node) const;
  // Clear, then Add every item of source in order: new items, and equal items of source become
  // one. Copying a filter onto itself leaves it unchanged.
  void Copy(const Filter& source);

 public:
  // The type-library forms of Add and Item (see the top of this header).
  Q_INVOKABLE QObject* Add(const QVariant& ColumnName, const QVariant& Condition,
                           const QVariant& Value);
  Q_INVOKABLE QObject* Item(const QVariant& vntIndexKey) const;
  // A script engine reaches only public invokable members, so these stand public; a C++ caller
  // uses the typed forms above (these hand out handles the caller must free).

 private:
  FilterItemPtr addItem(const QString& ColumnName, qint32 Condition, const QString& Value);
  const FilterItemPtr& itemAt(const QVariant& vntIndexKey) const;

  KeyedList<FilterItem> m_colItems;  // the conditions in order, without keys
};

using FilterPtr = QSharedPointer<Filter>;
