// Back after each drill-down, both chosen with the mouse as the operator chooses them: the state
// before the drill-down comes back whole.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "AlarmListFixture.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

QStringList texts(const ::Filter& filter) {
  QStringList list;
  for (const FilterItemPtr& item : filter)
    list << QStringLiteral("%1 %2 %3").arg(item->ColumnName).arg(item->Condition).arg(item->Value);
  return list;
}
QStringList texts(const ::SortOrder& s) {
  QStringList list;
  for (const SortOrderItemPtr& item : s)
    list << QStringLiteral("%1 %2").arg(item->ColumnName).arg(item->OrderDirection);
  return list;
}
QStringList texts(const ::Columns& columns) {
  QStringList list;
  for (const ColumnPtr& column : columns) list << column->Name;
  return list;
}

class DrillDownBack : public AlarmListOnArchive {
 protected:
  DrillDownBack() {
    top.resize(1000, 560);
    control->move(0, 0);
    top.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
  }
  platform::FlexGrid& grid() { return *control->grdAlarmList; }
  void show(qint32 view) {
    control->setAutoRefresh(false);
    control->setView(static_cast<Quarlex::AEViews>(view));
    control->RefreshData();
  }
  qint32 column(const QString& name) {
    for (qint32 c = 0; c < grid().Cols(); ++c)
      if (grid().TextMatrix(0, c) == name) return c;
    ADD_FAILURE() << "no column " << name.toStdString();
    return 1;
  }
  std::pair<QWidget*, QPoint> where(qint32 row, qint32 col) {
    platform::FlexGrid& g = grid();
    if (row > 0) g.setTopRow(row);
    if (col > 0) g.setLeftCol(col);
    QCoreApplication::processEvents();
    if (row > 0 && col > 0)
      return {g.viewport(), g.visualRect(g.model()->index(row - 1, col - 1)).center()};
    if (row == 0 && col > 0) {
      QHeaderView* header = g.horizontalHeader();
      return {header->viewport(), QPoint(header->sectionViewportPosition(col - 1) +
                                             header->sectionSize(col - 1) / 2,
                                         header->height() / 2)};
    }
    QHeaderView* labels = g.verticalHeader();
    return {labels->viewport(), QPoint(labels->width() / 2, labels->sectionViewportPosition(row - 1) +
                                                                labels->sectionSize(row - 1) / 2)};
  }
  QString rightClick(qint32 row, qint32 col, const char* sItem) {
    QString name;
    const auto [target, at] = where(row, col);
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      probe.stop();
      name = menu->objectName();
      QAction* item = menu->findChild<QAction*>(QString::fromLatin1(sItem));
      if (item && item->isEnabled())
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
      else
        ADD_FAILURE() << "item " << sItem << " missing or disabled";
      if (menu->isVisible()) menu->close();
    });
    probe.start();
    QTest::mouseClick(target, Qt::RightButton, {}, at);
    return name;
  }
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
    rightClick(r, c, item.item);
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
