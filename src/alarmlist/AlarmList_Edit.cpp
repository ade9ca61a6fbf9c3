// Editing the current view's columns, filter and sort order in their dialogs, from the methods and
// from the toolbar's Filter, Sorting and Columns buttons.
#include <QToolButton>

#include "alarmlist/AlarmList.h"
#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"
#include "platform/grid/FlexGrid.h"

void AlarmList::ConnectEditButtons() {
  connect(cmdFilter, &QToolButton::clicked, this, &AlarmList::cmdFilter_Click);
  connect(cmdSortOrder, &QToolButton::clicked, this, &AlarmList::cmdSortOrder_Click);
  connect(cmdSelectColumns, &QToolButton::clicked, this, &AlarmList::cmdSelectColumns_Click);
}

bool AlarmList::EditColumns() {
  return trail::logAndPassOnToHost(this, u"AlarmList::EditColumns", [&] {
    UpdateBackMem();
    switch (View()) {
      case AEView_AlarmList: return db().SelectColumnsAlarmList();
      case AEView_AlarmHistory:
      case AEView_EventHistory:
      case AEView_AlarmAndEventHistory: return db().SelectColumnsAlarmHistory();
      case AEView_AlarmStatistics: return db().SelectColumnsAlarmStatistics();
      case AEView_EventStatistics: return db().SelectColumnsEventStatistics();
    }
    return false;
  });
}

bool AlarmList::EditFilter() {
  return trail::logAndPassOnToHost(this, u"AlarmList::EditFilter", [&] {
    UpdateBackMem();
    switch (View()) {
      case AEView_AlarmList: return db().SetFilterAlarmList();
      case AEView_AlarmHistory:
      case AEView_EventHistory:
      case AEView_AlarmAndEventHistory: return db().SetFilterAlarmHistory();
      case AEView_AlarmStatistics: return db().SetFilterAlarmStats();
      case AEView_EventStatistics: return db().SetFilterEventStats();
    }
    return false;
  });
}

bool AlarmList::EditSortOrder() {
  return trail::logAndPassOnToHost(this, u"AlarmList::EditSortOrder", [&] {
    UpdateBackMem();
    switch (View()) {
      case AEView_AlarmList: return db().SetSortOrderAlarmList();
      case AEView_AlarmHistory:
      case AEView_EventHistory:
      case AEView_AlarmAndEventHistory: return db().SetSortOrderAlarmHistory();
      case AEView_AlarmStatistics: return db().SetSortOrderAlarmStats();
      case AEView_EventStatistics: return db().SetSortOrderEventStats();
    }
    return false;
  });
}

void AlarmList::cmdFilter_Click() {
  trail::endTrail(this, u"AlarmList::cmdFilter_Click", [&] {
    if (EditFilter()) CheckRefresh();
    FocusGrid();
  });
}

void AlarmList::cmdSortOrder_Click() {
  trail::endTrail(this, u"AlarmList::cmdSortOrder_Click", [&] {
    if (EditSortOrder()) CheckRefresh();
    FocusGrid();
  });
}

void AlarmList::cmdSelectColumns_Click() {
  trail::endTrail(this, u"AlarmList::cmdSelectColumns_Click", [&] {
    if (EditColumns()) CheckRefresh();
    FocusGrid();
  });
}
