// The grid's four popup menus: their items, the items' actions on the current cell, and the
// drill-downs that turn a clicked value into a new view with a new filter.
#include <QAction>
#include <QMenu>

#include "alarmlist/AlarmList.h"
#include "foundation/ErrorTrail.h"
#include "platform/Clipboard.h"
#include "platform/grid/FlexGrid.h"
#include "settings/Conversion.h"

namespace {

// Appends an item named sName with the caption given; the item starts enabled.
QAction* addItem(QMenu* menu, const char* sName, const QString& sCaption) {
  QAction* item = menu->addAction(sCaption);
  item->setObjectName(QString::fromLatin1(sName));
  return item;
}

QMenu* newMenu(QWidget* owner, const char* sName, const QString& sCaption) {
  auto* menu = new QMenu(sCaption, owner);  // a popup window of its own, owned by the control
  menu->setObjectName(QString::fromLatin1(sName));
  return menu;
}

}  // namespace

void AlarmList::BuildPopupMenus() {
  mnuPopupHeader = newMenu(this, "mnuPopupHeader", QStringLiteral("PopupHeader"));
  mnuColumns = addItem(mnuPopupHeader, "mnuColumns", QStringLiteral("Edit Columns"));
  mnuPopupHeader->addSeparator();
  mnuSortASC = addItem(mnuPopupHeader, "mnuSortASC", QStringLiteral("Sort Ascending (A-Z)"));
  mnuSortDESC = addItem(mnuPopupHeader, "mnuSortDESC", QStringLiteral("Sort Descending (Z-A)"));
  mnuPopupHeader->addSeparator();
  mnuSortEdit = addItem(mnuPopupHeader, "mnuSortEdit", QStringLiteral("Edit Sort Order"));
  mnuSortClear = addItem(mnuPopupHeader, "mnuSortClear", QStringLiteral("Clear Sort Order"));
  mnuPopupHeader->addSeparator();
  mnuShowStatsHeader =
      addItem(mnuPopupHeader, "mnuShowStatsHeader", QStringLiteral("Show Statistics"));
  mnuPopupHeader->addSeparator();
  mnuRefresh1 = addItem(mnuPopupHeader, "mnuRefresh1", QStringLiteral("Refresh"));

  mnuPopupCell = newMenu(this, "mnuPopupCell", QStringLiteral("PopupCell"));
  mnuCopyCell = addItem(mnuPopupCell, "mnuCopyCell", QStringLiteral("Copy"));
  mnuPopupCell->addSeparator();
  mnuFilterAdd = addItem(mnuPopupCell, "mnuFilterAdd", QStringLiteral("Select with Filter"));
  mnuFilterExclude =
      addItem(mnuPopupCell, "mnuFilterExclude", QStringLiteral("Deselect with Filter"));
  mnuPopupCell->addSeparator();
  mnuFilterEdit = addItem(mnuPopupCell, "mnuFilterEdit", QStringLiteral("Edit Filter"));
  mnuFilterClear = addItem(mnuPopupCell, "mnuFilterClear", QStringLiteral("Clear Filter"));
  mnuPopupCell->addSeparator();
  mnuShowStats = addItem(mnuPopupCell, "mnuShowStats", QStringLiteral("Show Statistics"));
  mnuShowHistory = addItem(mnuPopupCell, "mnuShowHistory", QStringLiteral("Show History"));
  mnuPopupCell->addSeparator();
  mnuRefresh2 = addItem(mnuPopupCell, "mnuRefresh2", QStringLiteral("Refresh"));

  mnuPopupSelection = newMenu(this, "mnuPopupSelection", QStringLiteral("PopupSelection"));
  mnuCopyData = addItem(mnuPopupSelection, "mnuCopyData", QStringLiteral("Copy Data"));
  mnuPrintData = addItem(mnuPopupSelection, "mnuPrintData", QStringLiteral("Print Data"));
  mnuPopupSelection->addSeparator();
  mnuRefresh3 = addItem(mnuPopupSelection, "mnuRefresh3", QStringLiteral("Refresh"));

  mnuPopupRow = newMenu(this, "mnuPopupRow", QStringLiteral("PopupRow"));
  mnuShowHistoryRow = addItem(mnuPopupRow, "mnuShowHistoryRow", QStringLiteral("Show History"));

  connect(mnuColumns, &QAction::triggered, this, &AlarmList::mnuColumns_Click);
  connect(mnuSortASC, &QAction::triggered, this, &AlarmList::mnuSortASC_Click);
  connect(mnuSortDESC, &QAction::triggered, this, &AlarmList::mnuSortDESC_Click);
  connect(mnuSortEdit, &QAction::triggered, this, &AlarmList::mnuSortEdit_Click);
  connect(mnuSortClear, &QAction::triggered, this, &AlarmList::mnuSortClear_Click);
  connect(mnuShowStatsHeader, &QAction::triggered, this, &AlarmList::mnuShowStatsHeader_Click);
  connect(mnuRefresh1, &QAction::triggered, this, [this] { mnuRefresh_Click("mnuRefresh1"); });
  connect(mnuCopyCell, &QAction::triggered, this, &AlarmList::mnuCopyCell_Click);
  connect(mnuFilterAdd, &QAction::triggered, this, &AlarmList::mnuFilterAdd_Click);
  connect(mnuFilterExclude, &QAction::triggered, this, &AlarmList::mnuFilterExclude_Click);
  connect(mnuFilterEdit, &QAction::triggered, this, &AlarmList::mnuFilterEdit_Click);
  connect(mnuFilterClear, &QAction::triggered, this, &AlarmList::mnuFilterClear_Click);
  connect(mnuShowStats, &QAction::triggered, this, &AlarmList::mnuShowStats_Click);
  connect(mnuShowHistory, &QAction::triggered, this, &AlarmList::mnuShowHistory_Click);
  connect(mnuRefresh2, &QAction::triggered, this, [this] { mnuRefresh_Click("mnuRefresh2"); });
  connect(mnuCopyData, &QAction::triggered, this, &AlarmList::mnuCopyData_Click);
  connect(mnuPrintData, &QAction::triggered, this, &AlarmList::mnuPrintData_Click);
  connect(mnuRefresh3, &QAction::triggered, this, [this] { mnuRefresh_Click("mnuRefresh3"); });
  connect(mnuShowHistoryRow, &QAction::triggered, this, &AlarmList::mnuShowHistoryRow_Click);
}

// --- Header menu ---------------------------------------------------------------------------------

void AlarmList::mnuColumns_Click() {
  trail::endTrail(this, u"AlarmList::mnuColumns_Click", [&] {
    if (EditColumns()) CheckRefresh();
  });
}

void AlarmList::SortByCurrentColumn(qint32 nDirection) {
  UpdateBackMem();
  const QString sName = CurrentName();
  ::SortOrder& sortOrder = *SortOrder();
  SortOrderItemPtr key;
  for (const SortOrderItemPtr& item : sortOrder)
    if (item->ColumnName == sName) {
      key = item;
      break;
    }
  if (key)
    key->OrderDirection = nDirection;  // keeps its rank among the keys
  else
    sortOrder.Add(sName, nDirection);  // the least significant key
  CheckRefresh();
}

void AlarmList::mnuSortASC_Click() {
  trail::endTrail(this, u"AlarmList::mnuSortASC_Click",
                  [&] { SortByCurrentColumn(SortOrderDir_Ascending); });
}

void AlarmList::mnuSortDESC_Click() {
  trail::endTrail(this, u"AlarmList::mnuSortDESC_Click",
                  [&] { SortByCurrentColumn(SortOrderDir_Descending); });
}

void AlarmList::mnuSortEdit_Click() {
  trail::endTrail(this, u"AlarmList::mnuSortEdit_Click", [&] {
    if (EditSortOrder()) CheckRefresh();
  });
}

void AlarmList::mnuSortClear_Click() {
  trail::endTrail(this, u"AlarmList::mnuSortClear_Click", [&] {
    UpdateBackMem();
    SortOrder()->Clear();
    CheckRefresh();
  });
}

void AlarmList::mnuShowStatsHeader_Click() {
  trail::endTrail(this, u"AlarmList::mnuShowStatsHeader_Click",
                  [&] { ShowStatisticsOfColumn(false); });
}

void AlarmList::mnuRefresh_Click(const char* sHandler) {
  const QString sName = QString::fromLatin1("AlarmList::%1_Click").arg(QLatin1String(sHandler));
  trail::endTrail(this, sName, [&] {
    RefreshData();
    FocusGrid();
  });
}

// --- Cell menu -----------------------------------------------------------------------------------

void AlarmList::mnuCopyCell_Click() {
  trail::endTrail(this, u"AlarmList::mnuCopyCell_Click", [&] {
    // The right click made the clicked cell current: exactly its text, also an empty one.
    const QString sText = grdAlarmList->Text();
    platform::clipboard::Clear();
    platform::clipboard::SetText(sText);
  });
}

void AlarmList::mnuFilterAdd_Click() {
  trail::endTrail(this, u"AlarmList::mnuFilterAdd_Click", [&] {
    UpdateBackMem();
    const QString sName = CurrentName();
    const QString sValue = grdAlarmList->Text();
    ::Filter& filter = *Filter();
    // A second selection on the same column replaces the value selected before.
    for (const FilterItemPtr& item : filter)
      if (item->ColumnName == sName && item->Condition == FilterCond_Equal) {
        item->setValue(sValue);
        CheckRefresh();
        return;
      }
    filter.Add(sName, FilterCond_Equal, sValue);
    CheckRefresh();
  });
}

void AlarmList::mnuFilterExclude_Click() {
  trail::endTrail(this, u"AlarmList::mnuFilterExclude_Click", [&] {
    UpdateBackMem();
    // An exclusion already there is not added twice (Add returns it).
    Filter()->Add(CurrentName(), FilterCond_NotEqual, grdAlarmList->Text());
    CheckRefresh();
  });
}

void AlarmList::mnuFilterEdit_Click() {
  trail::endTrail(this, u"AlarmList::mnuFilterEdit_Click", [&] {
    if (EditFilter()) CheckRefresh();
  });
}

void AlarmList::mnuFilterClear_Click() {
  trail::endTrail(this, u"AlarmList::mnuFilterClear_Click", [&] {
    UpdateBackMem();
    Filter()->Clear();
    CheckRefresh();
  });
}

void AlarmList::mnuShowStats_Click() {
  trail::endTrail(this, u"AlarmList::mnuShowStats_Click", [&] { ShowStatisticsOfColumn(true); });
}

void AlarmList::mnuShowHistory_Click() {
  trail::endTrail(this, u"AlarmList::mnuShowHistory_Click", [&] { ShowHistoryOfCell(); });
}

// --- Selection and row menus ---------------------------------------------------------------------

void AlarmList::mnuCopyData_Click() {
  trail::endTrail(this, u"AlarmList::mnuCopyData_Click", [&] { CopyData(); });
}

void AlarmList::mnuPrintData_Click() {
  trail::endTrail(this, u"AlarmList::mnuPrintData_Click", [&] { PrintData(); });
}

void AlarmList::mnuShowHistoryRow_Click() {
  trail::endTrail(this, u"AlarmList::mnuShowHistoryRow_Click", [&] { ShowHistoryOfRow(); });
}

// --- Drill-downs ---------------------------------------------------------------------------------
// Each holds bLoading while it changes view and settings, so that the view list's click refreshes
// nothing in between; the state shown is recorded first, and the refresh at the end opens a new
// Back entry, so Back returns to the state before. A failing step clears bLoading and ends
// the drill-down without a refresh; what was changed so far stays.

namespace {

template <class Change>
void drillDown(AlarmList& control, bool& bLoading, Change&& change) {
  bLoading = true;
  try {
    change();
  } catch (const platform::ControlDestroyed&) {
    throw;
  } catch (...) {
    bLoading = false;
    throw;
  }
  bLoading = false;
  control.RefreshData();
  control.FocusGrid();
}

}  // namespace

void AlarmList::ShowHistoryOfCell() {
  const platform::FlexGrid& grid = *grdAlarmList;
  const qint32 nFromView = nShownView;
  drillDown(*this, bLoading, [&] {
    UpdateBackMem();
    const QString sName = CurrentName();
    const QString sValue = grid.Text();
    if (nFromView == AEView_AlarmStatistics || nFromView == AEView_EventStatistics) {
      // The records behind the statistics line: its filter and the clicked value.
      ::Filter copy;
      copy.Copy(*Filter());
      setView(nFromView == AEView_AlarmStatistics ? AEView_AlarmList : AEView_EventHistory);
      Filter()->Copy(copy);
      Filter()->Add(sName, FilterCond_Equal, sValue);
    } else {
      // The alarm list: the history of the clicked alarm, by its index in the hidden last
      // column. The empty last row has none, which ends the drill-down here (error 13).
      const qint32 nAlarmId =
          settings_conversion::TextToInt32(grid.TextMatrix(grid.Row(), grid.Cols() - 1));
      setView(AEView_AlarmHistory);
      Filter()->Clear();
      Filter()->Add(QStringLiteral("AlarmID"), FilterCond_Equal, QString::number(nAlarmId));
    }
  });
}

void AlarmList::ShowHistoryOfRow() {
  const platform::FlexGrid& grid = *grdAlarmList;
  const qint32 nFromView = nShownView;
  drillDown(*this, bLoading, [&] {
    UpdateBackMem();
    // The statistics line's own values: every shown column but the computed ones.
    ::Filter copy;
    copy.Copy(*Filter());
    const qint32 nRow = grid.Row();
    for (qint32 c = 1; c < grid.Cols(); ++c) {
      const QString sHeader = grid.TextMatrix(0, c);
      if (sHeader == u"Count" || sHeader == u"Total Time") continue;
      copy.Add(sHeader, FilterCond_Equal, grid.TextMatrix(nRow, c));
    }
    setView(nFromView == AEView_AlarmStatistics ? AEView_AlarmList : AEView_EventHistory);
    Filter()->Copy(copy);
  });
}

void AlarmList::ShowStatisticsOfColumn(bool bWithValue) {
  const platform::FlexGrid& grid = *grdAlarmList;
  const qint32 nFromView = nShownView;
  drillDown(*this, bLoading, [&] {
    UpdateBackMem();
    const QString sName = CurrentName();
    const QString sValue = grid.Text();
    ::Filter copy;
    copy.Copy(*Filter());
    const bool bEvents = nFromView == AEView_EventHistory || nFromView == AEView_EventStatistics;
    setView(bEvents ? AEView_EventStatistics : AEView_AlarmStatistics);
    Columns()->Clear();
    Columns()->Add(sName);
    Filter()->Copy(copy);
    if (bWithValue) Filter()->Add(sName, FilterCond_Equal, sValue);
  });
}
