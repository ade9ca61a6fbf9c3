// The handles through which a host holds the items of the settings collections: the form in
// which the meta-object members Add, Item and NewEnum of Columns, Filter, SortOrder and
// ColumnWidths hand an item out. And the handle of a whole ColumnWidths collection, the form in
// which AlarmList's ColumnWidths property hands its collection out (HostColumnWidths below).
//
// Ownership: a handle holds its item by the item's shared pointer, so the item stays valid for
// as long as the handle lives, whatever happens to the collection (Clear, Remove, Copy, GetFromXML,
// the collection's end); the item is released when the collection and the last holder (a
// handle or a C++ ColumnPtr, FilterItemPtr, ...) let go of it. A collection's handle holds the
// collection so, whatever control holds it or lets go of it. Every call hands out a new handle
// with no parent, and the caller owns it:
// - a script engine (QJSEngine) holds it as its own object (JavaScriptOwnership) and deletes it
//   when the script no longer reaches it; the handles of NewEnum's list too;
// - a C++ host deletes it (or keeps it in a std::unique_ptr, QScopedPointer ...) when done; it
//   takes the result of every such call (Q_RETURN_ARG) and of every read of a property that
//   hands one out (QObject::property), or that handle is never freed.
// Handles of one item are different objects that share the item: compare them by item().
//
// The handle shows the item's fields under their own names, read and written as the item's own
// properties are (the numbers through the interface's conversion). An error of a write (6
// overflow, 13 type mismatch; nothing is stored) raises QxError out of setProperty for a C++
// host; a script's write throws a script Error instead, whose message is the error's description
// and whose "number" property is the error's number (platform/HostBoundary.h says which caller
// gets which).
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include "platform/QxError.h"
#include "settings/Column.h"
#include "settings/ColumnWidth.h"
#include "settings/ColumnWidths.h"
#include "settings/FilterItem.h"
#include "settings/SortOrderItem.h"

class HostItem : public QObject {
  Q_OBJECT

 public:
  // The item this handle holds.
  QSharedPointer<QObject> item() const { return m_item; }

  // A new handle of item (the types below), owned by the caller as described at the top.
  static QObject* handOut(const ColumnPtr& item);
  static QObject* handOut(const FilterItemPtr& item);
  static QObject* handOut(const SortOrderItemPtr& item);
  static QObject* handOut(const ColumnWidthPtr& item);
  static QObject* handOut(const ColumnWidthsPtr& collection);

 protected:
  explicit HostItem(QSharedPointer<QObject> item) : m_item(std::move(item)) {}
  // Writes the property name of the item to value, reporting an error as the top says.
  void writeItem(const char* name, const QVariant& value);

 private:
  QSharedPointer<QObject> m_item;  // never null
};

class HostColumn : public HostItem {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE setName)

 public:
  explicit HostColumn(const ColumnPtr& item) : HostItem(item), m_column(item.data()) {}
  QString Name() const { return m_column->Name; }
  void setName(const QString& value) { m_column->Name = value; }

 private:
  Column* m_column;  // the item, kept alive by the base
};

class HostFilterItem : public HostItem {
  Q_OBJECT
  Q_PROPERTY(QString ColumnName READ ColumnName WRITE setColumnName)
  Q_PROPERTY(QVariant Condition READ Condition WRITE setCondition)
  Q_PROPERTY(QString Value READ Value WRITE setValue)

 public:
  explicit HostFilterItem(const FilterItemPtr& item) : HostItem(item), m_filterItem(item.data()) {}
  QString ColumnName() const { return m_filterItem->ColumnName; }
  void setColumnName(const QString& value) { m_filterItem->setColumnName(value); }
  QVariant Condition() const { return m_filterItem->hostCondition(); }
  void setCondition(const QVariant& value) { writeItem("Condition", value); }
  QString Value() const { return m_filterItem->Value; }
  void setValue(const QString& value) { m_filterItem->setValue(value); }

 private:
  FilterItem* m_filterItem;  // the item, kept alive by the base
};

class HostSortOrderItem : public HostItem {
  Q_OBJECT
  Q_PROPERTY(QString ColumnName READ ColumnName WRITE setColumnName)
  Q_PROPERTY(QVariant OrderDirection READ OrderDirection WRITE setOrderDirection)

 public:
  explicit HostSortOrderItem(const SortOrderItemPtr& item)
      : HostItem(item), m_sortOrderItem(item.data()) {}
  QString ColumnName() const { return m_sortOrderItem->ColumnName; }
  void setColumnName(const QString& value) { m_sortOrderItem->ColumnName = value; }
  QVariant OrderDirection() const { return m_sortOrderItem->hostOrderDirection(); }
  void setOrderDirection(const QVariant& value) { writeItem("OrderDirection", value); }

 private:
  SortOrderItem* m_sortOrderItem;  // the item, kept alive by the base
};

class HostColumnWidth : public HostItem {
  Q_OBJECT
  Q_PROPERTY(QVariant Width READ Width WRITE setWidth)

 public:
  explicit HostColumnWidth(const ColumnWidthPtr& item)
      : HostItem(item), m_columnWidth(item.data()) {}
  QVariant Width() const { return m_columnWidth->hostWidth(); }
  void setWidth(const QVariant& value) { writeItem("Width", value); }

 private:
  ColumnWidth* m_columnWidth;  // the item, kept alive by the base
};

// The handle of a ColumnWidths collection. Item takes the column name as a variant and returns a
// new handle of the entry (ColumnWidths::Item's by-name form), owned by the caller; its errors
// (94 for a null name, 13 for a value that is no text) are reported as the top says.
class HostColumnWidths : public HostItem {
  Q_OBJECT

 public:
  explicit HostColumnWidths(const ColumnWidthsPtr& collection)
      : HostItem(collection), m_columnWidths(collection.data()) {}
  // The collection this handle holds.
  ColumnWidthsPtr widths() const { return m_columnWidths->sharedFromThis(); }

  Q_INVOKABLE QObject* Item(const QVariant& sColumnName);

 private:
  ColumnWidths* m_columnWidths;  // the collection, kept alive by the base
};
