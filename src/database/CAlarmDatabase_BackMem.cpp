// The view-settings part of the Back snapshots.
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "foundation/ErrorTrail.h"

void CAlarmDatabase::UpdateBackMem(CBackMem& BackMem) {
  trail::passOn(u"CAlarmDatabase::UpdateBackMem", [&] {
    BackMem.Columns.clear();
    BackMem.Filters.clear();
    BackMem.SortOrders.clear();
    for (const ColumnsPtr& columns : columnsInMemberOrder()) {
      auto copy = ColumnsPtr::create();
      copy->Copy(*columns);
      BackMem.Columns.append(copy);
    }
    for (const FilterPtr& filter : filtersInMemberOrder()) {
      auto copy = FilterPtr::create();
      copy->Copy(*filter);
      BackMem.Filters.append(copy);
    }
    for (const SortOrderPtr& sortOrder : sortOrdersInMemberOrder()) {
      auto copy = SortOrderPtr::create();
      copy->Copy(*sortOrder);
      BackMem.SortOrders.append(copy);
    }
  });
}

void CAlarmDatabase::RecallBackMem(CBackMem& BackMem) {
  // The copies go into the existing objects, so the current-view fields, which share the current
  // view's objects, show the restored settings at once. A missing position skips that copy.
  const QList<ColumnsPtr> columns = columnsInMemberOrder();
  const QList<FilterPtr> filters = filtersInMemberOrder();
  const QList<SortOrderPtr> sortOrders = sortOrdersInMemberOrder();
  auto recall = [](const auto& targets, const auto& sources) {
    for (qsizetype i = 0; i < targets.size(); ++i) {
      trail::ignore([&] {
        if (i < sources.size() && sources.at(i)) targets.at(i)->Copy(*sources.at(i));
      });
    }
  };
  recall(columns, BackMem.Columns);
  recall(filters, BackMem.Filters);
  recall(sortOrders, BackMem.SortOrders);
}
