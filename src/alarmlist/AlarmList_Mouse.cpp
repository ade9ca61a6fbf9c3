// The grid's mouse events: click and double click passed on to the host, the right press that
// picks a popup menu and sets its items' enabled states, and the column widths stored while the
// mouse moves over the header row.
#include <QAction>
#include <QMenu>

#include "alarmlist/AlarmList.h"
#include "foundation/ErrorTrail.h"
#include "platform/framework/Twips.h"
#include "platform/grid/FlexGrid.h"

namespace {

// The button mask of the grid's mouse events: bit 2 is the right button.
constexpr qint16 kRightButton = 2;

// The widest column width, in twips, that a column-width entry holds.
constexpr qint32 kWidestColumn = 32767;

bool between(qint32 value, qint32 a, qint32 b) {
  return value >= std::min(a, b) && value <= std::max(a, b);
}

bool isStatisticsView(qint32 nView) {
  return nView == AEView_AlarmStatistics || nView == AEView_EventStatistics;
}

// "Show Statistics" of a column the view's Columns holds: time stamps have no statistics, and
// statistics cannot tell alarms from events in the joint history.
bool statisticsOfColumnAllowed(const QString& sColumnName, qint32 nShownView) {
  if (sColumnName == u"StartTime" || sColumnName == u"EndTime" || sColumnName == u"AckTime")
    return false;
  return nShownView != AEView_AlarmAndEventHistory;
}

}  // namespace

void AlarmList::ConnectGridMouse() {
  connect(grdAlarmList, &platform::FlexGrid::Click, this, &AlarmList::grdAlarmList_Click);
  connect(grdAlarmList, &platform::FlexGrid::DblClick, this, &AlarmList::grdAlarmList_DblClick);
  connect(grdAlarmList, &platform::FlexGrid::MouseDown, this, &AlarmList::grdAlarmList_MouseDown);
  connect(grdAlarmList, &platform::FlexGrid::MouseMove, this, &AlarmList::grdAlarmList_MouseMove);
}

void AlarmList::grdAlarmList_Click() {
  trail::endTrail(this, u"AlarmList::grdAlarmList_Click",
                  [&] { platform::outside(this, [&] { emit GridClick(); }); });
}

void AlarmList::grdAlarmList_DblClick() {
  trail::endTrail(this, u"AlarmList::grdAlarmList_DblClick",
                  [&] { platform::outside(this, [&] { emit GridDblClick(); }); });
}

void AlarmList::grdAlarmList_MouseMove(qint16 /*Button*/, qint16 /*Shift*/, float /*X*/,
                                       float /*Y*/) {
  trail::endTrail(this, u"AlarmList::grdAlarmList_MouseMove", [&] {
    // Over the header row, whatever the buttons: a border just dragged is stored at once.
    if (grdAlarmList->MouseRow() != 0) return;
    // An entry holds 16-bit twips. A column dragged wider is held at the widest width an entry
    // can store, so grid and entries agree and no move over the header fails on it.
    platform::FlexGrid& grid = *grdAlarmList;
    for (qint32 c = 0; c < grid.Cols(); ++c)
      if (grid.ColWidth(c) > kWidestColumn) grid.setColWidth(c, kWidestColumn);
    SaveColumnWidths();
  });
}

void AlarmList::grdAlarmList_MouseDown(qint16 Button, qint16 /*Shift*/, float X, float Y) {
  trail::endTrail(this, u"AlarmList::grdAlarmList_MouseDown", [&] {
    if ((Button & kRightButton) == 0) return;
    platform::FlexGrid& grid = *grdAlarmList;

    // A press inside a selection of more than one cell works on the selection.
    if ((grid.Col() != grid.ColSel() || grid.Row() != grid.RowSel()) &&
        between(grid.MouseCol(), grid.Col(), grid.ColSel()) &&
        between(grid.MouseRow(), grid.Row(), grid.RowSel())) {
      ShowPopup(mnuPopupSelection, X, Y);
      return;
    }

    // Anywhere else the pressed cell becomes current, which ends the selection.
    grid.setCol(grid.MouseCol());
    grid.setRow(grid.MouseRow());

    const QString sName = CurrentName();
    ColumnPtr column;
    trail::ignore([&] { column = Columns()->Item(sName); });  // no column of that name: none

    if (grid.Col() == 0) {
      // Row labels: only a line of a statistics view has a menu.
      if (grid.Row() > 0 && grid.Row() < grid.Rows() - 1 && isStatisticsView(nShownView))
        ShowPopup(mnuPopupRow, X, Y);
      return;
    }

    if (grid.Row() == 0) {
      if (!column) {
        // The computed columns of the statistics can be sorted, though no Columns entry holds
        // them; they have no statistics of their own.
        const bool bSortable =
            ((sName == u"Total Time" || sName == u"Count") && nShownView == AEView_AlarmStatistics) ||
            (sName == u"Count" && nShownView == AEView_EventStatistics);
        mnuSortASC->setEnabled(bSortable);
        mnuSortDESC->setEnabled(bSortable);
        mnuShowStatsHeader->setEnabled(false);
      } else {
        mnuSortASC->setEnabled(true);
        mnuSortDESC->setEnabled(true);
        mnuShowStatsHeader->setEnabled(statisticsOfColumnAllowed(column->Name, nShownView));
      }
      ShowPopup(mnuPopupHeader, X, Y);
      return;
    }

    // A data cell, the empty last row included. The alarm list (its last column the index)
    // shows the history of the clicked alarm; a statistics line that of the clicked value.
    if (grid.TextMatrix(0, grid.Cols() - 1) == u"AlmIdx")
      mnuShowHistory->setEnabled(true);
    else
      mnuShowHistory->setEnabled(sName != u"Total Time" && sName != u"Count" &&
                                 isStatisticsView(nShownView));
    if (!column) {
      mnuFilterAdd->setEnabled(false);
      mnuFilterExclude->setEnabled(false);
      mnuShowStats->setEnabled(false);
    } else {
      mnuFilterAdd->setEnabled(true);
      mnuFilterExclude->setEnabled(true);
      mnuShowStats->setEnabled(statisticsOfColumnAllowed(column->Name, nShownView));
    }
    ShowPopup(mnuPopupCell, X, Y);
  });
}

void AlarmList::ShowPopup(QMenu* menu, float X, float Y) {
  const QPoint at(platform::twips::toPixelsX(grdAlarmList, X),
                  platform::twips::toPixelsY(grdAlarmList, Y));
  // Modal while open: the chosen item's handler has run when this returns.
  platform::outside(this, menu, [&] { menu->exec(grdAlarmList->mapToGlobal(at)); });
}

QString AlarmList::CurrentName() const {
  return grdAlarmList->TextMatrix(0, grdAlarmList->Col());
}
