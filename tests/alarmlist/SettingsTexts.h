// The items of a filter, a sort order or a column selection as short texts, so that whole lists
// compare in one check and print readably when they differ.
#pragma once

#include <QStringList>

#include "settings/Columns.h"
#include "settings/Filter.h"
#include "settings/SortOrder.h"

namespace alarmlist_test {

// "ColumnName Condition Value" per item, in order.
inline QStringList texts(const ::Filter& filter) {
  QStringList list;
  for (const FilterItemPtr& item : filter)
    list << QStringLiteral("%1 %2 %3").arg(item->ColumnName).arg(item->Condition).arg(item->Value);
  return list;
}

// "ColumnName OrderDirection" per key, in order.
inline QStringList texts(const ::SortOrder& sortOrder) {
  QStringList list;
  for (const SortOrderItemPtr& item : sortOrder)
    list << QStringLiteral("%1 %2").arg(item->ColumnName).arg(item->OrderDirection);
  return list;
}

// The column names, in order.
inline QStringList texts(const ::Columns& columns) {
  QStringList list;
  for (const ColumnPtr& column : columns) list << column->Name;
  return list;
}

}  // namespace alarmlist_test
