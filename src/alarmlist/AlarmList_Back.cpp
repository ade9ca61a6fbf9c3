// The Back button: the state before the last refresh, taken from the Back list.
#include <QCoreApplication>

#include "alarmlist/AlarmList.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "foundation/ErrorTrail.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"

void AlarmList::cmdBack_Click() {
  trail::endTrail(this, u"AlarmList::cmdBack_Click", [&] {
    try {
      // The entry before the newest; the list holds two or more once a refresh enabled the button.
      const qsizetype count = colBackMem.size();
      if (count < 2) raiseError(ErrorNumber::SubscriptOutOfRange);
      const CBackMemPtr entry = colBackMem.at(count - 2);
      // With two entries nothing is removed: every press shows the older state again.
      if (count > 2) colBackMem.removeLast();
      bLoading = true;
      bGoingBack = true;
      // While going back the setters record nothing, and the view list's click does not refresh.
      setFileName(entry->FileName);
      setStartTime(entry->StartTime);
      setEndTime(entry->EndTime);
      setView(static_cast<Quarlex::AEViews>(entry->View));
      db().RecallBackMem(*entry);
      RefreshData();
      platform::outside(this, [] { QCoreApplication::processEvents(); });
      FocusGrid();
      // Each position on its own: one the new grid lacks is skipped, the next still applies.
      platform::FlexGrid& grid = *grdAlarmList;
      trail::ignore([&] { grid.setCol(entry->Col); });
      trail::ignore([&] { grid.setRow(entry->Row); });
      trail::ignore([&] { grid.setColSel(entry->ColSel); });
      trail::ignore([&] { grid.setRowSel(entry->RowSel); });
      trail::ignore([&] { grid.setTopRow(entry->TopRow); });
      trail::ignore([&] { grid.setLeftCol(entry->LeftCol); });
      bLoading = false;
      bGoingBack = false;
      FocusGrid();
    } catch (const platform::ControlDestroyed&) {
      throw;
    } catch (...) {
      bLoading = false;
      bGoingBack = false;
      throw;
    }
  });
}
