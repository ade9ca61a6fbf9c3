// The Back button on a generated archive: the walk down the Back list, what an entry restores
// (settings name, time range, view, the six views' settings, the grid's cell, selection and
// scroll position), and that going back records nothing.
#include <QLineEdit>
#include <QToolButton>

#include "AlarmListFixture.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

class Back : public AlarmListOnArchive {
 protected:
  struct Shown {
    QString fileName;
    DateTime start;
    qint32 view;
    qint32 filterAlarmHistory;  // items of the Alarm History filter
  };
  Shown shown() {
    CAlarmDatabase& db = *control->alarmDatabase();
    const qint32 view = db.View();
    db.setView(AEView_AlarmHistory);
    const qint32 items = db.CurrentFilter->Count();
    db.setView(view);
    return {control->FileName(), control->StartTime(), static_cast<qint32>(control->View()), items};
  }
  static Shown of(const CBackMem& entry) {
    return {entry.FileName, entry.StartTime, entry.View, entry.Filters.at(0)->Count()};
  }
  static void expectShows(const Shown& actual, const Shown& expected) {
    EXPECT_EQ(actual.fileName, expected.fileName);
    EXPECT_EQ(actual.start, expected.start);
    EXPECT_EQ(actual.view, expected.view);
    EXPECT_EQ(actual.filterAlarmHistory, expected.filterAlarmHistory);
  }
  // Three entries, each a different state: view 0 at the fixture's start; view 1 named "Night"
  // from 07:00 with the grid moved; view 4 with an Alarm History filter item.
  void buildThreeEntries() {
    control->RenewBackMem();
    control->setView(AEView_AlarmHistory);  // the list was empty: the first entry, view 0
    control->RefreshData();
    platform::FlexGrid& grid = *control->grdAlarmList;
    ASSERT_GT(grid.Rows(), 12);
    grid.setRow(5);
    grid.setCol(2);
    grid.setRowSel(7);
    grid.setColSel(3);
    grid.setTopRow(4);
    control->setFileName(QStringLiteral("Night"));
    control->setStartTime(DateTime::fromFields(2026, 12, 17, 7, 0, 0));  // records the second
    control->setView(AEView_AlarmStatistics);
    CAlarmDatabase& db = *control->alarmDatabase();
    db.setView(AEView_AlarmHistory);
    db.CurrentFilter->Add(QStringLiteral("Node"), 1, QStringLiteral("N1"));
    db.setView(AEView_AlarmStatistics);
    control->RefreshData();
    ASSERT_EQ(control->backMem().size(), 3);
  }
};

TEST_F(Back, WalksTheListAndRestoresEachState) {
  buildThreeEntries();
  const Shown first = of(*control->backMem()[0]);
  const Shown second = of(*control->backMem()[1]);
  EXPECT_EQ(second.view, AEView_AlarmHistory);
  EXPECT_EQ(first.view, AEView_AlarmList);
  ASSERT_TRUE(control->cmdBack->isEnabled());

  newData = 0;
  control->cmdBack->click();
  EXPECT_EQ(control->backMem().size(), 2);
  expectShows(shown(), second);
  EXPECT_EQ(control->shownView(), AEView_AlarmHistory);
  EXPECT_EQ(newData, 1);
  const platform::FlexGrid& grid = *control->grdAlarmList;
  EXPECT_EQ(grid.Row(), 5);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.RowSel(), 7);
  EXPECT_EQ(grid.ColSel(), 3);
  EXPECT_EQ(grid.TopRow(), 4);
  EXPECT_EQ(control->txtStartTime->text(), QStringLiteral("12/17/2026 7:00:00 AM"));
  EXPECT_FALSE(control->loading());

  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    control->cmdBack->click();
    EXPECT_EQ(control->backMem().size(), 2);
    expectShows(shown(), first);
    EXPECT_EQ(control->shownView(), AEView_AlarmList);
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Back, APositionTheNewGridLacksIsSkippedAndTheNextStillApplies) {
  buildThreeEntries();
  CBackMem& second = *control->backMem()[1];
  second.Row = 100000;  // beyond the grid's rows
  control->cmdBack->click();
  const platform::FlexGrid& grid = *control->grdAlarmList;
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.ColSel(), 3);
  EXPECT_EQ(grid.RowSel(), 7);
  EXPECT_EQ(grid.TopRow(), 4);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Back, AfterAnAutomaticRefreshOfAnotherViewOpensNoEntry) {
  control->setProperty("AutoRefresh", true);
  control->RenewBackMem();
  control->RefreshData();
  control->setView(AEView_AlarmStatistics);  // the view list's click refreshes
  ASSERT_EQ(control->shownView(), AEView_AlarmStatistics);
  ASSERT_EQ(control->backMem().size(), 3);
  control->cmdBack->click();
  EXPECT_EQ(control->View(), AEView_AlarmList);
  EXPECT_EQ(control->shownView(), AEView_AlarmList);
  EXPECT_EQ(control->backMem().size(), 2);
}

}  // namespace
}  // namespace alarmlist_test
