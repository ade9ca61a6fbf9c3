// The enumerations of the public interface, reachable through the meta-object (Quarlex::
// staticMetaObject) so that a host script can use their member names.
//
// Both have a fixed 32-bit underlying type: the fields that hold them (FilterItem.Condition,
// SortOrderItem.OrderDirection) are 32-bit integers that may hold any value (-1 is "none" in the
// dialogs, and settings files may carry others), and such values are never an enum out of range.
#pragma once

#include <QObject>

namespace Quarlex {
Q_NAMESPACE

enum FilterCondition : qint32 {
  FilterCond_Equal = 0,
  FilterCond_NotEqual = 1,
  FilterCond_GreaterThan = 2,
  FilterCond_GreaterThanOrEqual = 3,
  FilterCond_LessThan = 4,
  FilterCond_LessThanOrEqual = 5,
  FilterCond_BeginsWith = 6,
  FilterCond_DoesNotBeginWith = 7,
  FilterCond_EndsWith = 8,
  FilterCond_DoesNotEndWith = 9,
  FilterCond_Contain = 10,
  FilterCond_DoesNotContain = 11,
};
Q_ENUM_NS(FilterCondition)

enum SortOrderDir : qint32 {
  SortOrderDir_Ascending = 0,
  SortOrderDir_Descending = 1,
};
Q_ENUM_NS(SortOrderDir)

// The six views of the control.
enum AEViews : qint32 {
  AEView_AlarmList = 0,
  AEView_AlarmHistory = 1,
  AEView_EventHistory = 2,
  AEView_AlarmAndEventHistory = 3,
  AEView_AlarmStatistics = 4,
  AEView_EventStatistics = 5,
};
Q_ENUM_NS(AEViews)

}  // namespace Quarlex

using Quarlex::FilterCondition;
using Quarlex::SortOrderDir;
using enum Quarlex::FilterCondition;
using enum Quarlex::SortOrderDir;
using Quarlex::AEViews;
using enum Quarlex::AEViews;
