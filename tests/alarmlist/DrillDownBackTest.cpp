// Back after each drill-down, both chosen with the mouse as the operator chooses them: the state
// before the drill-down comes back whole.
#include <QTest>
#include <QToolButton>

#include "GridOnScreen.h"
#include "SettingsTexts.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

class DrillDownBack : public GridOnScreen {
 protected:
  struct State {
    qint32 view;
    QStringList filters[6], sorts[6], columns[6];
    QStringList cells;
    qint32 row, col;
    bool operator==(const State&) const = default;
  };
  // The state as the operator sees it. The View setter only records the state shown in the
  // newest Back entry, which is as it was once the view is set back.
  State state() {
    State s;
    s.view = control->View();
    const qint32 v = s.view;
    for (qint32 w = 0; w < 6; ++w) {
      control->setView(static_cast<Quarlex::AEViews>(w));
      s.filters[w] = texts(*control->Filter());
      s.sorts[w] = texts(*control->SortOrder());
      s.columns[w] = texts(*control->Columns());
    }
    control->setView(static_cast<Quarlex::AEViews>(v));
    for (qint32 r = 0; r < grid().Rows(); ++r) s.cells << rowTexts(r).join(u'|');
    s.row = grid().Row();
    s.col = grid().Col();
    return s;
  }
};

// Each drill-down chosen with a real right click and item click, then a real click on Back: the
// view, every view's filter, sort order and columns, the grid's cells and current cell are as
// they were when the cell was pressed.
TEST_F(DrillDownBack, BackReturnsToTheStateBeforeEachDrillDown) {
  struct Case {
    const char* name;
    qint32 view;
    const char* columnName;  // empty: row label
    const char* item;
  };
  const Case cases[] = {
      {"history of alarm", 0, "Tag", "mnuShowHistory"},
      {"stats of cell", 0, "Tag", "mnuShowStats"},
      {"stats of header", 2, "Tag", "mnuShowStatsHeader"},
      {"history of stats cell", 4, "", "mnuShowHistory"},
      {"history of stats row", 5, "", "mnuShowHistoryRow"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    show(item.view);
    if (item.view >= 4) {
      // statistics of one column
      control->Columns()->Clear();
      control->Columns()->Add(QStringLiteral("Tag"));
      control->RefreshData();
    }
    control->Filter()->Add(QStringLiteral("Tag"), FilterCond_NotEqual, QStringLiteral("nothing"));
    control->RefreshData();
    ASSERT_GT(grid().Rows(), 3);
    const qint32 c = *item.columnName ? column(QString::fromLatin1(item.columnName))
                                      : (QString::fromLatin1(item.item) == "mnuShowHistoryRow" ? 0 : 1);
    const qint32 r = QString::fromLatin1(item.item) == "mnuShowStatsHeader" ? 0 : 2;
    grid().setRow(1);
    grid().setCol(1);
    const State before = [&] {
      State s = state();
      s.row = r;  // the right click makes the pressed cell current
      s.col = c;
      return s;
    }();
    pick(r, c, item.item);
    const State after = state();
    EXPECT_NE(after.view, before.view);
    ASSERT_TRUE(control->cmdBack->isEnabled());
    QTest::mouseClick(control->cmdBack, Qt::LeftButton);
    const State back = state();
    EXPECT_EQ(back.view, before.view);
    for (int w = 0; w < 6; ++w) {
      EXPECT_EQ(back.filters[w], before.filters[w]) << w;
      EXPECT_EQ(back.sorts[w], before.sorts[w]) << w;
      EXPECT_EQ(back.columns[w], before.columns[w]) << w;
    }
    EXPECT_EQ(back.cells, before.cells);
    EXPECT_EQ(back.row, before.row);
    EXPECT_EQ(back.col, before.col);
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

}  // namespace
}  // namespace alarmlist_test
