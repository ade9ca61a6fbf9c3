// Refresh, automatic refresh, the recording of the state shown in the Back list, the control's
// timer and the column widths between the grid and ColumnWidths.
#include <QCoreApplication>
#include <QToolButton>
#include <limits>

#include "alarmlist/AlarmList.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"

namespace {
// The Back list keeps the state before and after each of the last ten refreshes.
constexpr qsizetype kMostBackEntries = 11;
}  // namespace

void AlarmList::RefreshData() {
  trail::logAndPassOnToHost(this, u"AlarmList::RefreshData", [&] {
    try {
      setCursor(Qt::WaitCursor);
      if (!bGoingBack) {
        colBackMem.append(std::make_shared<CBackMem>());
        cmdBack->setEnabled(true);
        if (colBackMem.size() < 2) {
          // The list was empty: the entry just opened records the state shown before.
          UpdateBackMem();
          colBackMem.append(std::make_shared<CBackMem>());
        }
        while (colBackMem.size() > kMostBackEntries) colBackMem.removeFirst();
      }
      FillGrid(QueryCurrentView());
      UpdateBackMem();
      unsetCursor();
    } catch (const platform::ControlDestroyed&) {
      throw;
    } catch (...) {
      // The grid is made usable again whatever failed; a step that cannot be taken (a grid
      // without rows cannot fix one) is skipped, so that the error that matters goes on.
      trail::ignore([&] { grdAlarmList->setFixedRows(1); });
      trail::ignore([&] { grdAlarmList->setFixedCols(1); });
      trail::ignore([&] { grdAlarmList->setRedraw(true); });
      unsetCursor();
      const QxError error = QxError::fromCurrentException();
      if (error.number() != ErrorNumber::OutOfMemory) throw;
      modMsgBoxCenter::MsgBoxCenter(
          hWnd(), QStringLiteral("Too much data to display!\rSome data is not shown."), 48,
          QStringLiteral("Refresh Data"));
      return;
    }
    // The host's slot may destroy the control: nothing more of it runs then.
    platform::outside(this, [&] { emit NewData(); });
  });
}

ResultLinesForGrid AlarmList::QueryCurrentView() {
  CAlarmDatabase& database = db();
  switch (database.View()) {
    case AEView_AlarmList: return database.GetAlarmList();
    case AEView_AlarmHistory: return database.GetAlarmHistory();
    case AEView_EventHistory: return database.GetEventHistory();
    case AEView_AlarmAndEventHistory: return database.GetAlarmAndEventHistory();
    case AEView_AlarmStatistics: return database.GetAlarmStatistics();
    case AEView_EventStatistics: return database.GetEventStatistics();
    default: return QStringList{QStringLiteral("\t")};  // no view: no query
  }
}

void AlarmList::FillGrid(const ResultLinesForGrid& lines) {
  platform::FlexGrid& grid = *grdAlarmList;
  grid.setRedraw(false);
  grid.Clear();
  grid.setRows(0);
  grid.setCols(2);
  grid.setFixedCols(0);
  if (!lines) {
    grid.AddItem(QString());
  } else {
    nShownView = db().View();
    // Widths are set once, from the header line, before any row goes in.
    const QStringList fields = lines->isEmpty() ? QStringList() : lines->first().split(u'\t');
    trail::ignore([&] { grid.setCols(static_cast<qint32>(fields.size())); });
    for (qint32 i = 0; i < fields.size(); ++i)
      grid.setColWidth(i, ColumnWidths->Item(fields[i])->Width);
    for (const QString& line : *lines) grid.AddItem(line);
  }
  grid.AddItem(QString());
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  grid.setRedraw(true);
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

void AlarmList::RenewBackMem() {
  colBackMem = QList<CBackMemPtr>();
  cmdBack->setEnabled(false);
}

void AlarmList::CheckRefresh() {
  trail::passOn(u"AlarmList::CheckRefresh", [&] {
    if (!bAutoRefresh || bLoading) return;
    // Events that are already queued (a second change, a timer tick) run to their end first.
    platform::outside(this, [] { QCoreApplication::processEvents(); });
    emit RefreshStarting();
    RefreshData();
    FocusGrid();
  });
}

void AlarmList::FocusGrid() {
  platform::outside(this, [&] { grdAlarmList->SetFocus(); });
}

void AlarmList::cmdRefreshNow_Click() {
  trail::endTrail(this, u"AlarmList::cmdRefreshNow_Click", [&] {
    RefreshData();
    FocusGrid();
  });
}

void AlarmList::tmrHideAlmIdx_Timer() {
  // The whole tick is one statement: its first error ends it, and the next tick runs as usual;
  // so does the control's destruction inside its refresh.
  platform::eventHandler(this, [&] {
    trail::ignore([&] {
      if (bFirstRefreshPending) {
        // Cleared first: a tick that runs inside the refresh's yield only hides the column.
        bFirstRefreshPending = false;
        CheckRefresh();
      }
      platform::FlexGrid& grid = *grdAlarmList;
      const qint32 last = grid.Cols() - 1;
      if (grid.TextMatrix(0, last) != u"AlmIdx") return;
      const qint32 width = grid.ColWidth(last);
      if (width <= 0) return;
      // The visible columns keep their total width.
      grid.setColWidth(last - 1, grid.ColWidth(last - 1) + width);
      grid.setColWidth(last, 0);
    });
  });
}

void AlarmList::SaveColumnWidths() {
  trail::passOn(u"AlarmList::SaveColumnWidths", [&] {
    const platform::FlexGrid& grid = *grdAlarmList;
    for (qint32 c = grid.Cols() - 1; c >= 0; --c) {
      const qint32 width = grid.ColWidth(c);
      if (width < std::numeric_limits<qint16>::min() || width > std::numeric_limits<qint16>::max())
        raiseError(ErrorNumber::Overflow);
      ColumnWidths->Item(grid.TextMatrix(0, c))->Width = static_cast<qint16>(width);
    }
  });
}

void AlarmList::UpdateColumnWidths() {
  trail::passOn(u"AlarmList::UpdateColumnWidths", [&] {
    platform::FlexGrid& grid = *grdAlarmList;
    for (qint32 c = 0; c < grid.Cols(); ++c)
      grid.setColWidth(c, ColumnWidths->Item(grid.TextMatrix(0, c))->Width);
  });
}
