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
//
// Cost: Add finds an equal item through a hash of the items' three fields, so adding (and Copy,
// GetFromXML) takes time in proportion to the items added, however many the filter holds. The
// index follows every change of the list and every write of an item's fields (FilterItem's
// setters), so it always names, for each triple of fields, the items holding it in list order.
#pragma once

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QVarLengthArray>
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
  friend class FilterItem;

  // The three fields of an item, as the index's key.
  struct Fields {
    QString ColumnName;
    qint32 Condition = 0;
    QString Value;
    static Fields of(const FilterItem& item) {
      return {item.ColumnName, item.Condition, item.Value};
    }
    friend bool operator==(const Fields&, const Fields&) = default;
    friend size_t qHash(const Fields& key, size_t seed = 0) {
      return qHashMulti(seed, key.ColumnName, key.Condition, key.Value);
    }
  };

  FilterItemPtr addItem(const QString& ColumnName, qint32 Condition, const QString& Value);
  const FilterItemPtr& itemAt(const QVariant& vntIndexKey) const;
  // Appends item (held by no filter) to the list and the index.
  void append(const FilterItemPtr& item);
  // Empties the list and the index; the items are held by no filter afterwards.
  void removeAll();
  // Puts item into the index under its present fields, at its place in list order.
  void index(const FilterItemPtr& item);
  // Takes item out of the index from under fields; returns it (null when it was not there).
  FilterItemPtr unindex(const FilterItem& item, const Fields& fields);
  // The fields of item, one of the list's, changed from old: moves it in the index.
  void fieldsChanged(const FilterItem& item, const Fields& old);

  KeyedList<FilterItem> m_colItems;  // the conditions in order, without keys
  // For each triple of fields, the items of the list holding it, in list order (ascending
  // stamps); no empty lists. Mostly one item a triple, held without an allocation of its own.
  using EqualItems = QVarLengthArray<FilterItemPtr, 1>;
  QHash<Fields, EqualItems> m_byFields;
  quint64 m_lastStamp = 0;  // the stamp of the item appended last
};

using FilterPtr = QSharedPointer<Filter>;
