// The sort order of one view: an ordered list of terms, the first the most significant. Items
// have no keys; positions count from 1; a column may occur more than once.
//
// Ownership: items and the sort order are shared by reference (SortOrderItemPtr, SortOrderPtr).
// An item obtained through Add or Item stays valid after Clear or Remove for as long as a holder
// keeps its pointer.
//
// The type library: Add, Item, Clear, Count, Remove and NewEnum are reachable by name through the
// meta-object. There, Add and Item take variants and return a new handle of the item
// (HostItem.h), owned by the caller: the item stays valid while a handle holds it, through Clear,
// Remove, Copy and the sort order's end. NewEnum returns one new handle per item, in order, as
// QObject* variants.
//
// Errors: every member raises QxError; Add, Clear, Count, Remove, NewEnum and the construction
// log the error ("Error: SortOrder::Remove() ...") before passing it on; the destruction only
// logs.
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QVariant>
#include <QVariantList>

#include "platform/Xml.h"
#include "settings/KeyedList.h"
#include "settings/SortOrderItem.h"

class SortOrder : public QObject {
  Q_OBJECT

 public:
  SortOrder();
  ~SortOrder() override;
  SortOrder(const SortOrder&) = delete;
  SortOrder& operator=(const SortOrder&) = delete;

  // Appends a new item with these fields and returns it (always; no test for a present item).
  SortOrderItemPtr Add(const QString& ColumnName, qint32 OrderDirection);

  // The item at position nIndex (1 = first). Raises 9 outside 1..Count().
  SortOrderItemPtr Item(qint32 nIndex) const;

  // Empties the list (items handed out stay valid).
  Q_INVOKABLE void Clear();
  // The number of items.
  Q_INVOKABLE qint32 Count() const;
  // Removes the item at a position (a number; 9 outside 1..Count()); a text raises 5, as the
  // items have no keys. The items behind it move up one position.
  Q_INVOKABLE void Remove(const QVariant& vntIndexKey);
  // The items in order, as QObject* variants (the host's for-each).
  Q_INVOKABLE QVariantList NewEnum() const;

  // C++ enumeration in order: for (const SortOrderItemPtr& item : sortOrder).
  KeyedList<SortOrderItem>::const_iterator begin() const { return m_colItems.begin(); }
  KeyedList<SortOrderItem>::const_iterator end() const { return m_colItems.end(); }

  // Replaces the list by the SortOrderItem elements directly under node (names matched exactly),
  // each read by SortOrderItem::GetFromXML; other elements are skipped. Raises 13 for a child
  // that is not an element and passes on the item's errors; the items read before stay.
  void GetFromXML(const platform::xml::Node& node);
  // Appends one SortOrderItem element per item, in order, directly under node.
  void AppendXMLTo(const platform::xml::Node& node) const;
  // Clear, then Add every item of source in order (new items). Copying a sort order onto itself
  // leaves it unchanged.
  void Copy(const SortOrder& source);

 public:
  // The type-library forms of Add and Item (see the top of this header).
  Q_INVOKABLE QObject* Add(const QVariant& ColumnName, const QVariant& OrderDirection);
  Q_INVOKABLE QObject* Item(const QVariant& vntIndexKey) const;
  // A script engine reaches only public invokable members, so these stand public; a C++ caller
  // uses the typed forms above (these hand out handles the caller must free).

 private:
  SortOrderItemPtr addItem(const QString& ColumnName, qint32 OrderDirection);

  KeyedList<SortOrderItem> m_colItems;  // the terms in order, without keys
};

using SortOrderPtr = QSharedPointer<SortOrder>;
