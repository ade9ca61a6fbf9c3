// The Back button as the operator uses it, on a generated archive: clicked with the mouse after
// drill-downs from the grid's popup menus and after view changes in the view list, with what it
// brings back (view, the six views' settings, time range, settings name, grid position).
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "GridOnScreen.h"
#include "SettingsTexts.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/grid/FlexGrid.h"
#include "platform/stdcontrols/StdComboBox.h"

namespace alarmlist_test {
namespace {

class BackOperator : public GridOnScreen {
 protected:
  BackOperator() { control->setAutoRefresh(true); }
  void back() { QTest::mouseClick(control->cmdBack, Qt::LeftButton); }
  QStringList filterOf(qint32 view) {
    CAlarmDatabase& db = *control->alarmDatabase();
    const qint32 current = db.View();
    db.setView(view);
    const QStringList items = texts(*db.CurrentFilter);
    db.setView(current);
    return items;
  }
};

TEST_F(BackOperator, BackUndoesADrillDownChainStepByStep) {
  // Alarm Statistics, a line's history (Alarm List filtered), then a cell's statistics.
  control->setView(AEView_AlarmStatistics);
  ASSERT_EQ(control->shownView(), AEView_AlarmStatistics);
  const QStringList listFilter = filterOf(AEView_AlarmList);
  pick(2, 0, "mnuShowHistoryRow");
  ASSERT_EQ(control->shownView(), AEView_AlarmList);
  const QStringList drilledFilter = filterOf(AEView_AlarmList);
  ASSERT_GT(drilledFilter.size(), listFilter.size());
  const qint32 drilledRows = grid().Rows();
  grid().setRow(1);
  grid().setCol(column(QStringLiteral("Tag")));
  pick(1, column(QStringLiteral("Tag")), "mnuShowStats");
  ASSERT_EQ(control->shownView(), AEView_AlarmStatistics);
  const qsizetype entries = control->backMem().size();
  ASSERT_GE(entries, 3);

  newData = 0;
  back();  // to the drilled alarm list
  EXPECT_EQ(control->View(), AEView_AlarmList);
  EXPECT_EQ(control->shownView(), AEView_AlarmList);
  EXPECT_EQ(filterOf(AEView_AlarmList), drilledFilter);
  EXPECT_EQ(grid().Rows(), drilledRows);
  EXPECT_EQ(grid().Row(), 1);
  EXPECT_EQ(control->backMem().size(), entries - 1);
  EXPECT_EQ(newData, 1);
  back();  // to the statistics the chain began with
  EXPECT_EQ(control->shownView(), AEView_AlarmStatistics);
  EXPECT_EQ(filterOf(AEView_AlarmList), listFilter);
  EXPECT_EQ(grid().Row(), 2);
  EXPECT_EQ(grid().Col(), 0);  // the right press on the row label made it the current cell
  EXPECT_EQ(newData, 2);
  EXPECT_FALSE(control->loading());
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(BackOperator, BackAfterViewChangesInTheViewListOpensNoEntry) {
  QComboBox* views = control->cboView->standardCombo();
  ASSERT_EQ(control->shownView(), AEView_AlarmList);
  control->setFileName(QStringLiteral("Named"));
  views->setFocus();
  // The view list in AEViews order: two presses of Down show Event History, then Alarm History.
  QTest::keyClick(views, Qt::Key_Down);
  QTest::keyClick(views, Qt::Key_Down);
  ASSERT_EQ(control->shownView(), AEView_EventHistory);
  QTest::keyClick(views, Qt::Key_Up);
  ASSERT_EQ(control->shownView(), AEView_AlarmHistory);
  const qsizetype entries = control->backMem().size();
  back();
  EXPECT_EQ(control->shownView(), AEView_EventHistory);
  EXPECT_EQ(views->currentIndex(), AEView_EventHistory);
  EXPECT_EQ(control->FileName(), QStringLiteral("Named"));
  EXPECT_EQ(control->backMem().size(), entries - 1);
  back();
  back();
  EXPECT_EQ(control->backMem().size(), 2);
  back();
  EXPECT_EQ(control->backMem().size(), 2);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A refresh shows its result from the first row and column, as an emptied grid does, whatever the
// operator scrolled to before; Back brings the recorded position back.
TEST_F(BackOperator, ARefreshStartsAtTheTopLeftAndBackRestoresThePosition) {
  platform::FlexGrid& g = grid();
  const auto scrollToTheEnd = [&] {
    g.SetFocus();
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(g.TopRow(), 10) << "the result is longer than the grid";
    QTest::keyClick(&g, Qt::Key_End);
    ASSERT_GT(g.LeftCol(), 1) << "the result is wider than the grid";
  };
  const auto expectTopLeft = [&](const char* after) {
    EXPECT_EQ(g.TopRow(), 1) << after;
    EXPECT_EQ(g.LeftCol(), 1) << after;
    EXPECT_EQ(g.Row(), 1) << after;
    EXPECT_TRUE(g.RowIsVisible(1)) << after;
    EXPECT_EQ(g.verticalScrollBar()->value(), 0) << after;
    EXPECT_EQ(g.horizontalScrollBar()->value(), 0) << after;
  };
  control->resize(450, 400);  // narrower than a history line
  show(AEView_AlarmHistory, true);
  scrollToTheEnd();
  const qint32 top = g.TopRow(), left = g.LeftCol();
  QComboBox* views = control->cboView->standardCombo();
  views->setFocus();
  QTest::keyClick(views, Qt::Key_Down);
  ASSERT_EQ(control->shownView(), AEView_EventHistory);
  expectTopLeft("the view changed");
  scrollToTheEnd();
  QTest::mouseClick(control->cmdRefreshNow, Qt::LeftButton);
  expectTopLeft("Refresh Data");
  back();
  back();
  ASSERT_EQ(control->shownView(), AEView_AlarmHistory);
  EXPECT_EQ(g.TopRow(), top);
  EXPECT_EQ(g.LeftCol(), left);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

}  // namespace
}  // namespace alarmlist_test
