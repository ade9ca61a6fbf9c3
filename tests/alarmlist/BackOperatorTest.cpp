// The Back button as the operator uses it, on a generated archive: clicked with the mouse after
// drill-downs from the grid's popup menus and after view changes in the view list, with what it
// brings back (view, the six views' settings, time range, settings name, grid position).
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "AlarmListFixture.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/grid/FlexGrid.h"
#include "platform/stdcontrols/StdComboBox.h"

namespace alarmlist_test {
namespace {

class BackOperator : public AlarmListOnArchive {
 protected:
  BackOperator() {
    top.resize(1000, 560);
    control->move(0, 0);
    top.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    control->setAutoRefresh(true);
  }
  platform::FlexGrid& grid() { return *control->grdAlarmList; }
  qint32 column(const QString& name) {
    for (qint32 c = 0; c < grid().Cols(); ++c)
      if (grid().TextMatrix(0, c) == name) return c;
    ADD_FAILURE() << "no column " << name.toStdString();
    return 1;
  }
  // A right click on a data cell (col 0: its row label), then a click on the menu's item.
  void drillDown(qint32 row, qint32 col, const char* sItem) {
    platform::FlexGrid& g = grid();
    g.setTopRow(row);
    QCoreApplication::processEvents();
    QWidget* target;
    QPoint at;
    if (col > 0) {
      target = g.viewport();
      at = g.visualRect(g.model()->index(row - 1, col - 1)).center();
    } else {
      QHeaderView* labels = g.verticalHeader();
      target = labels->viewport();
      at = QPoint(labels->width() / 2,
                  labels->sectionViewportPosition(row - 1) + labels->sectionSize(row - 1) / 2);
    }
    bool clicked = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      probe.stop();
      QAction* item = menu->findChild<QAction*>(QString::fromLatin1(sItem));
      if (item && item->isEnabled()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        clicked = true;
      }
      if (menu->isVisible()) menu->close();
    });
    probe.start();
    QTest::mouseClick(target, Qt::RightButton, {}, at);
    EXPECT_TRUE(clicked) << sItem;
  }
  void back() { QTest::mouseClick(control->cmdBack, Qt::LeftButton); }
  QStringList filterOf(qint32 view) {
    CAlarmDatabase& db = *control->alarmDatabase();
    const qint32 current = db.View();
    db.setView(view);
    QStringList texts;
    for (const FilterItemPtr& f : *db.CurrentFilter)
      texts << QStringLiteral("%1 %2 %3").arg(f->ColumnName).arg(f->Condition).arg(f->Value);
    db.setView(current);
    return texts;
  }
};

TEST_F(BackOperator, BackUndoesADrillDownChainStepByStep) {
  // Alarm Statistics, a line's history (Alarm List filtered), then a cell's statistics.
  control->setView(AEView_AlarmStatistics);
  ASSERT_EQ(control->shownView(), AEView_AlarmStatistics);
  const QStringList listFilter = filterOf(AEView_AlarmList);
  drillDown(2, 0, "mnuShowHistoryRow");
  ASSERT_EQ(control->shownView(), AEView_AlarmList);
  const QStringList drilledFilter = filterOf(AEView_AlarmList);
  ASSERT_GT(drilledFilter.size(), listFilter.size());
  const qint32 drilledRows = grid().Rows();
  grid().setRow(1);
  grid().setCol(column(QStringLiteral("Tag")));
  drillDown(1, column(QStringLiteral("Tag")), "mnuShowStats");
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

}  // namespace
}  // namespace alarmlist_test
