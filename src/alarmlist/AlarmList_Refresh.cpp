// Refresh, automatic refresh and the recording of the state shown in the Back list.
#include <QCoreApplication>

#include "alarmlist/AlarmList.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "foundation/ErrorTrail.h"
#include "platform/grid/FlexGrid.h"

void AlarmList::RefreshData() {
  // To be built: show the wait cursor; unless going back, open a new Back entry (two on an empty
  // list, at most 11 kept) and enable cmdBack; ask the database object for the current view's
  // result lines; refill the grid from them with the widths of ColumnWidths (header row fixed, row
  // labels fixed, one empty row at the end); record the new state with UpdateBackMem; restore the
  // cursor and raise NewData. Too much data for the grid ends in the "Refresh Data" box.
}

void AlarmList::UpdateBackMem() {
  trail::passOn(u"AlarmList::UpdateBackMem", [&] {
    if (bGoingBack) return;
    if (colBackMem.isEmpty()) colBackMem.append(std::make_shared<CBackMem>());
    CBackMem& entry = *colBackMem.last();
    entry.Col = grdAlarmList->Col();
    entry.ColSel = grdAlarmList->ColSel();
    entry.Row = grdAlarmList->Row();
    entry.RowSel = grdAlarmList->RowSel();
    entry.TopRow = grdAlarmList->TopRow();
    entry.LeftCol = grdAlarmList->LeftCol();
    entry.FileName = sCurrentFileName;
    entry.StartTime = db().StartTimeClient();
    entry.EndTime = db().EndTimeClient();
    entry.View = db().View();
    db().UpdateBackMem(entry);
  });
}

void AlarmList::CheckRefresh() {
  trail::passOn(u"AlarmList::CheckRefresh", [&] {
    if (!bAutoRefresh || bLoading) return;
    // Events that are already queued (a second change, a timer tick) run to their end first.
    QCoreApplication::processEvents();
    emit RefreshStarting();
    RefreshData();
    grdAlarmList->SetFocus();
  });
}
