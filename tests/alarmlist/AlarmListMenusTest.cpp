// The grid's popup menus on a generated archive: real right presses on the grid at a cell's
// position, the menu found as the active popup from inside its own loop, its enabled items read
// and one item clicked. The enable rules for every view and kind of cell, every item's action,
// the drill-downs with the Back entry they leave, the mouse over the header row and the click
// events.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "GridOnScreen.h"
#include "RecordingPrinter.h"
#include "SettingsTexts.h"
#include "common/ModalDriver.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/Clipboard.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printer/Printer.h"

namespace alarmlist_test {
namespace {

using testing_support::ModalDriver;
using testing_support::doubleClick;

// The position of each view's settings in a Back entry's lists (the member order).
qsizetype memberIndex(qint32 view) {
  constexpr qsizetype kIndex[] = {3, 0, 1, 2, 4, 5};
  return kIndex[view];
}

class AlarmListMenus : public GridOnScreen {
 protected:
  AlarmListMenus() {
    QObject::connect(control.get(), &AlarmList::GridClick, [this] { ++clicks; });
    QObject::connect(control.get(), &AlarmList::GridDblClick, [this] { ++doubleClicks; });
  }

  // A data row whose cell in column c differs from sText (another value of that column).
  qint32 rowWithOther(qint32 c, const QString& sText) {
    for (qint32 r = 1; r < grid().Rows() - 1; ++r)
      if (grid().TextMatrix(r, c) != sText) return r;
    ADD_FAILURE() << "no other value in column " << c;
    return 1;
  }

  // The entry before the newest: the state that Back returns to.
  const CBackMem& beforeNewest() {
    const auto& list = control->backMem();
    EXPECT_GE(list.size(), 2);
    return *list[list.size() - 2];
  }

  int clicks = 0, doubleClicks = 0;
};

// --- The menus -----------------------------------------------------------------------------------

TEST_F(AlarmListMenus, MenusHoldTheirItemsCaptionsAndSeparatorsInOrder) {
  struct Case {
    QMenu* menu;
    const char* name;
    const char* title;
    QStringList items;  // object name and caption, "-" for a separator
  };
  const Case cases[] = {
      {control->mnuPopupHeader, "mnuPopupHeader", "PopupHeader",
       {"mnuColumns Edit Columns", "-", "mnuSortASC Sort Ascending (A-Z)",
        "mnuSortDESC Sort Descending (Z-A)", "-", "mnuSortEdit Edit Sort Order",
        "mnuSortClear Clear Sort Order", "-", "mnuShowStatsHeader Show Statistics", "-",
        "mnuRefresh1 Refresh"}},
      {control->mnuPopupCell, "mnuPopupCell", "PopupCell",
       {"mnuCopyCell Copy", "-", "mnuFilterAdd Select with Filter",
        "mnuFilterExclude Deselect with Filter", "-", "mnuFilterEdit Edit Filter",
        "mnuFilterClear Clear Filter", "-", "mnuShowStats Show Statistics",
        "mnuShowHistory Show History", "-", "mnuRefresh2 Refresh"}},
      {control->mnuPopupSelection, "mnuPopupSelection", "PopupSelection",
       {"mnuCopyData Copy Data", "mnuPrintData Print Data", "-", "mnuRefresh3 Refresh"}},
      {control->mnuPopupRow, "mnuPopupRow", "PopupRow", {"mnuShowHistoryRow Show History"}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    ASSERT_NE(item.menu, nullptr);
    EXPECT_EQ(item.menu->objectName(), QString::fromLatin1(item.name));
    EXPECT_EQ(item.menu->title(), QString::fromLatin1(item.title));
    EXPECT_FALSE(item.menu->isVisible());
    EXPECT_TRUE(item.menu->isWindow());
    QStringList items;
    for (QAction* action : item.menu->actions()) {
      items << (action->isSeparator() ? QStringLiteral("-")
                                      : action->objectName() + u' ' + action->text());
      if (!action->isSeparator()) {
        EXPECT_TRUE(action->isEnabled());
      }
    }
    EXPECT_EQ(items, item.items);
  }
}

// Every rule of the right press, for the six views and each kind of cell. The menus' states
// carry over from one press to the next, so each case lists every item it expects disabled.
TEST_F(AlarmListMenus, RightPressPicksTheMenuAndEnablesItsItemsByViewAndCell) {
  enum Kind { Header, Cell, LastRow, Label, LastLabel, Corner, Selection };
  struct Case {
    const char* name;
    qint32 view;
    Kind kind;
    QString column;  // the header of the column pressed (Label, Corner: none)
    const char* menu;
    QStringList disabled;
  };
  const QString none;
  const Case cases[] = {
      {"list: header of a column", 0, Header, "Tag", "mnuPopupHeader", {}},
      {"list: header of a time column", 0, Header, "StartTime", "mnuPopupHeader",
       {"mnuShowStatsHeader"}},
      {"list: data cell", 0, Cell, "Tag", "mnuPopupCell", {}},
      {"list: data cell of a time column", 0, Cell, "StartTime", "mnuPopupCell",
       {"mnuShowStats"}},
      {"list: empty last row", 0, LastRow, "Node", "mnuPopupCell", {}},
      {"list: row label", 0, Label, none, "", {}},
      {"list: header corner", 0, Corner, none, "", {}},
      {"list: inside a selection", 0, Selection, "Node", "mnuPopupSelection", {}},
      {"alarm history: header", 1, Header, "TimeStamp", "mnuPopupHeader", {}},
      {"alarm history: data cell", 1, Cell, "Tag", "mnuPopupCell", {"mnuShowHistory"}},
      {"alarm history: empty last row", 1, LastRow, "Tag", "mnuPopupCell", {"mnuShowHistory"}},
      {"alarm history: row label", 1, Label, none, "", {}},
      {"event history: header", 2, Header, "Event", "mnuPopupHeader", {}},
      {"event history: data cell", 2, Cell, "EventText", "mnuPopupCell", {"mnuShowHistory"}},
      {"event history: inside a selection", 2, Selection, "Tag", "mnuPopupSelection", {}},
      {"joint history: header", 3, Header, "Tag", "mnuPopupHeader", {"mnuShowStatsHeader"}},
      {"joint history: data cell", 3, Cell, "Tag", "mnuPopupCell",
       {"mnuShowStats", "mnuShowHistory"}},
      {"joint history: row label", 3, Label, none, "", {}},
      {"alarm statistics: header of a column", 4, Header, "Tag", "mnuPopupHeader", {}},
      {"alarm statistics: header Count", 4, Header, "Count", "mnuPopupHeader",
       {"mnuShowStatsHeader"}},
      {"alarm statistics: header Total Time", 4, Header, "Total Time", "mnuPopupHeader",
       {"mnuShowStatsHeader"}},
      {"alarm statistics: data cell", 4, Cell, "Node", "mnuPopupCell", {}},
      {"alarm statistics: Count cell", 4, Cell, "Count", "mnuPopupCell",
       {"mnuFilterAdd", "mnuFilterExclude", "mnuShowStats", "mnuShowHistory"}},
      {"alarm statistics: Total Time cell", 4, Cell, "Total Time", "mnuPopupCell",
       {"mnuFilterAdd", "mnuFilterExclude", "mnuShowStats", "mnuShowHistory"}},
      {"alarm statistics: empty last row", 4, LastRow, "Tag", "mnuPopupCell", {}},
      {"alarm statistics: row label", 4, Label, none, "mnuPopupRow", {}},
      {"alarm statistics: label of the empty last row", 4, LastLabel, none, "", {}},
      {"alarm statistics: header corner", 4, Corner, none, "", {}},
      {"event statistics: header Count", 5, Header, "Count", "mnuPopupHeader",
       {"mnuShowStatsHeader"}},
      {"event statistics: header of a column", 5, Header, "Event", "mnuPopupHeader", {}},
      {"event statistics: data cell", 5, Cell, "EventText", "mnuPopupCell", {}},
      {"event statistics: Count cell", 5, Cell, "Count", "mnuPopupCell",
       {"mnuFilterAdd", "mnuFilterExclude", "mnuShowStats", "mnuShowHistory"}},
      {"event statistics: row label", 5, Label, none, "mnuPopupRow", {}},
      {"event statistics: label of the empty last row", 5, LastLabel, none, "", {}},
      {"event statistics: inside a selection", 5, Selection, "Count", "mnuPopupSelection", {}},
  };
  qint32 shown = -1;
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    if (item.view != shown) show(item.view);
    shown = item.view;
    const qint32 last = grid().Rows() - 1;
    const qint32 c = item.column.isEmpty() ? 0 : column(item.column);
    qint32 row = 0, col = c;
    switch (item.kind) {
      case Header: row = 0; break;
      case Cell: row = 1; break;
      case LastRow: row = last; break;
      case Label: row = 1; col = 0; break;
      case LastLabel: row = last; col = 0; break;
      case Corner: row = 0; col = 0; break;
      case Selection:
        grid().setRow(1);
        grid().setCol(1);
        grid().setRowSel(3);
        grid().setColSel(c);
        row = 2;
        break;
    }
    const Popup popup = rightClick(row, col);
    EXPECT_EQ(popup.menu, QString::fromLatin1(item.menu));
    EXPECT_EQ(popup.disabled, item.disabled);
    if (item.kind == Selection) {
      // The selection stays as it was.
      EXPECT_EQ(grid().Row(), 1);
      EXPECT_EQ(grid().Col(), 1);
      EXPECT_EQ(grid().RowSel(), 3);
      EXPECT_EQ(grid().ColSel(), c);
    } else {
      // The pressed cell became current, the selection ended.
      EXPECT_EQ(grid().Row(), row);
      EXPECT_EQ(grid().Col(), col);
      EXPECT_EQ(grid().RowSel(), row);
      EXPECT_EQ(grid().ColSel(), col);
    }
  }
  EXPECT_EQ(newData, 0);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

// The view assigned may differ from the view shown: the rules then look the clicked name up in
// the assigned view's columns, and decide by the view shown.
TEST_F(AlarmListMenus, NamesMissingFromTheViewsColumnsSwitchTheirItemsOff) {
  show(0);
  control->Columns()->Remove(QStringLiteral("Tag"));
  Popup popup = rightClick(0, column("Tag"));
  EXPECT_EQ(popup.menu, QStringLiteral("mnuPopupHeader"));
  EXPECT_EQ(popup.disabled, (QStringList{"mnuSortASC", "mnuSortDESC", "mnuShowStatsHeader"}));
  popup = rightClick(2, column("Tag"));
  EXPECT_EQ(popup.disabled, (QStringList{"mnuFilterAdd", "mnuFilterExclude", "mnuShowStats"}));

  // The lookup ignores case.
  control->Columns()->Add(QStringLiteral("TAG"));
  EXPECT_TRUE(rightClick(0, column("Tag")).disabled.isEmpty());

  // Alarm statistics shown, the alarm list assigned (no refresh since): "Count" is no column of
  // the list, but sorts as a computed column of the view shown.
  show(4);
  control->setView(AEView_AlarmList);
  popup = rightClick(0, column("Count"));
  EXPECT_EQ(popup.disabled, QStringList{"mnuShowStatsHeader"});
  popup = rightClick(0, column("Node"));
  EXPECT_EQ(popup.disabled, QStringList{});
}

TEST_F(AlarmListMenus, MenuOpensAtThePointerAndOnlyTheRightButtonOpensOne) {
  show(0);
  const auto [target, at] = where(2, column("Tag"));
  const Popup popup = rightClick(2, column("Tag"));
  EXPECT_EQ(popup.menu, QStringLiteral("mnuPopupCell"));
  EXPECT_LE((popup.at - target->mapToGlobal(at)).manhattanLength(), 2);

  // Left and middle presses open nothing and change no menu state.
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
    bool opened = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (auto* menu = QApplication::activePopupWidget()) {
        opened = true;
        menu->close();
      }
    });
    probe.start();
    QTest::mouseClick(target, button, {}, at);
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
  }
}

// --- The items' actions --------------------------------------------------------------------------

TEST_F(AlarmListMenus, SortItemsChangeTheDirectionInPlaceOrAppendTheLastKey) {
  show(0, true);
  const auto& list = control->backMem();
  const qsizetype entries = list.size();
  // StartTime is the only key: descending keeps its rank.
  rightClick(0, column("StartTime"), "mnuSortDESC");
  EXPECT_EQ(texts(*control->SortOrder()), QStringList{"StartTime 1"});
  EXPECT_EQ(newData, 1);
  EXPECT_EQ(list.size(), entries + 1);
  EXPECT_EQ(texts(*beforeNewest().SortOrders[memberIndex(0)]), QStringList{"StartTime 0"});
  // The grid shows the newest first.
  EXPECT_GE(grid().TextMatrix(1, column("StartTime")).left(10),
            grid().TextMatrix(grid().Rows() - 2, column("StartTime")).left(10));

  rightClick(0, column("Tag"), "mnuSortASC");
  EXPECT_EQ(texts(*control->SortOrder()), (QStringList{"StartTime 1", "Tag 0"}));
  rightClick(0, column("Tag"), "mnuSortDESC");
  rightClick(0, column("StartTime"), "mnuSortASC");
  EXPECT_EQ(texts(*control->SortOrder()), (QStringList{"StartTime 0", "Tag 1"}));
  EXPECT_EQ(newData, 4);

  rightClick(0, column("Tag"), "mnuSortClear");
  EXPECT_EQ(control->SortOrder()->Count(), 0);
  EXPECT_EQ(newData, 5);
  EXPECT_EQ(texts(*beforeNewest().SortOrders[memberIndex(0)]),
            (QStringList{"StartTime 0", "Tag 1"}));

  // Without automatic refresh the order changes and the grid waits.
  control->setAutoRefresh(false);
  rightClick(0, column("Node"), "mnuSortDESC");
  EXPECT_EQ(texts(*control->SortOrder()), QStringList{"Node 1"});
  EXPECT_EQ(newData, 5);
  // The newest entry recorded the state shown before the change.
  EXPECT_EQ(control->backMem().last()->SortOrders[memberIndex(0)]->Count(), 0);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListMenus, SelectAndDeselectWithFilterAndClearFilter) {
  show(1);
  const qint32 tag = column("Tag");
  const QString first = grid().TextMatrix(1, tag);
  const qint32 otherRow = rowWithOther(tag, first);
  const QString other = grid().TextMatrix(otherRow, tag);

  // Select twice on one column: the value of the first equality is replaced.
  rightClick(1, tag, "mnuFilterAdd");
  EXPECT_EQ(texts(*control->Filter()), QStringList{"Tag 0 " + first});
  rightClick(otherRow, tag, "mnuFilterAdd");
  EXPECT_EQ(texts(*control->Filter()), QStringList{"Tag 0 " + other});
  EXPECT_EQ(newData, 0);  // automatic refresh off

  // Deselect adds one exclusion per value, never the same one twice.
  rightClick(1, tag, "mnuFilterExclude");
  rightClick(1, tag, "mnuFilterExclude");
  rightClick(otherRow, tag, "mnuFilterExclude");
  EXPECT_EQ(texts(*control->Filter()),
            (QStringList{"Tag 0 " + other, "Tag 1 " + first, "Tag 1 " + other}));

  rightClick(1, tag, "mnuFilterClear");
  EXPECT_EQ(control->Filter()->Count(), 0);
  EXPECT_EQ(control->backMem().last()->Filters[memberIndex(1)]->Count(), 3);

  // With automatic refresh the grid shows the selected records at once.
  control->setAutoRefresh(true);
  rightClick(otherRow, tag, "mnuFilterAdd");
  EXPECT_EQ(newData, 1);
  ASSERT_GT(grid().Rows(), 2);
  for (qint32 r = 1; r < grid().Rows() - 1; ++r) EXPECT_EQ(grid().TextMatrix(r, tag), other);
  EXPECT_EQ(beforeNewest().Filters[memberIndex(1)]->Count(), 0);
  rightClick(1, tag, "mnuFilterExclude");  // Tag = other and Tag <> other: nothing is left
  EXPECT_EQ(newData, 2);
  EXPECT_EQ(grid().Rows(), 2);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListMenus, EditItemsOpenTheDialogsAndRefreshOnlyAfterOk) {
  struct Case {
    const char* item;
    qint32 row;  // 0: the header menu
  };
  const Case cases[] = {{"mnuColumns", 0}, {"mnuSortEdit", 0}, {"mnuFilterEdit", 1}};
  show(2, true);
  for (const Case& item : cases) {
    for (bool ok : {false, true}) {
      SCOPED_TRACE(std::string(item.item) + (ok ? " OK" : " Cancel"));
      newData = 0;
      QString dialog;
      ModalDriver driver([&](QWidget* modal) {
        dialog = modal->metaObject()->className();
        auto* button = modal->findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel");
        ASSERT_NE(button, nullptr);
        button->click();
      });
      rightClick(item.row, column("Tag"), item.item);
      EXPECT_TRUE(driver.ran());
      EXPECT_FALSE(dialog.isEmpty());
      EXPECT_EQ(newData, ok ? 1 : 0);
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListMenus, RefreshItemsRefreshAndFocusTheGrid) {
  show(0);
  const qint32 tag = column("Tag");
  top.activateWindow();
  struct Case {
    const char* item;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"mnuRefresh1", [] {}},
      {"mnuRefresh2", [] {}},
      {"mnuRefresh3",
       [&] {
         grid().setRow(1);
         grid().setCol(1);
         grid().setRowSel(3);
         grid().setColSel(tag);
       }},
  };
  const qint32 rows[] = {0, 1, 2};
  int expected = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].item);
    control->txtStartTime->setFocus();
    cases[i].prepare();
    rightClick(rows[i], tag, cases[i].item);
    EXPECT_EQ(newData, ++expected);
    EXPECT_EQ(top.focusWidget(), &grid());
  }
}

TEST_F(AlarmListMenus, CopyItemsPutTheCellOrTheSelectionOnTheClipboard) {
  show(0);
  const qint32 tag = column("Tag");
  platform::clipboard::SetText(QStringLiteral("before"));
  rightClick(2, tag, "mnuCopyCell");
  EXPECT_EQ(platform::clipboard::GetText(), grid().TextMatrix(2, tag));
  rightClick(grid().Rows() - 1, tag, "mnuCopyCell");  // the empty last row
  EXPECT_EQ(platform::clipboard::GetText(), QString());

  grid().setRow(1);
  grid().setCol(tag - 1);
  grid().setRowSel(2);
  grid().setColSel(tag);
  rightClick(2, tag, "mnuCopyData");
  EXPECT_EQ(platform::clipboard::GetText(),
            QStringLiteral("%1\t%2\r\n%3\t%4\r\n%5\t%6\r\n")
                .arg(grid().TextMatrix(0, tag - 1), grid().TextMatrix(0, tag),
                     grid().TextMatrix(1, tag - 1), grid().TextMatrix(1, tag),
                     grid().TextMatrix(2, tag - 1), grid().TextMatrix(2, tag)));
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListMenus, PrintDataPrintsTheSelectionAndShowsAPrinterError) {
  show(0);
  const qint32 tag = column("Tag");
  auto printer = std::make_shared<RecordingPrinter>();
  const auto previous = platform::printer::setFactory([printer] { return printer; });
  grid().setRow(1);
  grid().setCol(tag);
  grid().setRowSel(2);
  grid().setColSel(tag);
  rightClick(1, tag, "mnuPrintData");
  QStringList printed;
  for (const RecordingPrinter::Text& text : printer->texts) printed << text.text;
  EXPECT_TRUE(printed.contains(QStringLiteral("Tag")));
  EXPECT_TRUE(printed.contains(grid().TextMatrix(2, tag)));
  EXPECT_EQ(printer->documentsEnded, 1);
  EXPECT_TRUE(boxes.boxes().isEmpty());

  // A printer that cannot be had: the error box ends the handler.
  platform::printer::setFactory([]() -> std::shared_ptr<platform::printer::Printer> {
    raiseError(482, QStringLiteral("Printer error"));
  });
  rightClick(1, tag, "mnuPrintData");
  platform::printer::setFactory(previous);
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(boxes.boxes().first().text.contains(QStringLiteral("AlarmList::mnuPrintData_Click")));
}

// --- Drill-downs ---------------------------------------------------------------------------------

TEST_F(AlarmListMenus, ShowHistoryOfAnAlarmReplacesTheHistoryFilterByItsId) {
  control->setView(AEView_AlarmHistory);
  control->Filter()->Add(QStringLiteral("Tag"), FilterCond_Equal, QStringLiteral("gone"));
  show(0);
  const qint32 tag = column("Tag");
  const QString alarmId = grid().TextMatrix(3, grid().Cols() - 1);
  const QString alarmTag = grid().TextMatrix(3, tag);
  const QStringList listFilter = texts(*control->Filter());
  rightClick(3, tag, "mnuShowHistory");
  EXPECT_EQ(control->View(), AEView_AlarmHistory);
  EXPECT_EQ(control->shownView(), AEView_AlarmHistory);
  EXPECT_EQ(texts(*control->Filter()), QStringList{"AlarmID 0 " + alarmId});
  EXPECT_EQ(newData, 1);  // refreshed with automatic refresh off
  EXPECT_FALSE(control->loading());
  ASSERT_GT(grid().Rows(), 2);
  for (qint32 r = 1; r < grid().Rows() - 1; ++r)
    EXPECT_EQ(grid().TextMatrix(r, column("Tag")), alarmTag);
  // Back returns to the alarm list as it was, at the cell pressed.
  const CBackMem& before = beforeNewest();
  EXPECT_EQ(before.View, AEView_AlarmList);
  EXPECT_EQ(before.Row, 3);
  EXPECT_EQ(before.Col, tag);
  EXPECT_EQ(texts(*before.Filters[memberIndex(0)]), listFilter);
  EXPECT_EQ(texts(*before.Filters[memberIndex(1)]), QStringList{"Tag 0 gone"});
  EXPECT_EQ(top.focusWidget(), &grid());
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListMenus, ShowHistoryOfAStatisticsCellCarriesTheFilterOverAndAddsTheValue) {
  struct Case {
    qint32 from, to;
    const char* column;
    const char* extra;  // a filter item of the statistics view before the drill-down
  };
  const Case cases[] = {{4, AEView_AlarmList, "Tag", "Node"},
                        {5, AEView_EventHistory, "Event", "Node"}};
  for (const Case& item : cases) {
    SCOPED_TRACE(item.from);
    show(item.from, true);  // the view switch inside refreshes nothing: one refresh in all
    const qint32 c = column(QString::fromLatin1(item.column));
    const QString value = grid().TextMatrix(1, c);
    control->Filter()->Add(QString::fromLatin1(item.extra), FilterCond_NotEqual,
                           QStringLiteral("NOWHERE"));
    const QStringList statsFilter = texts(*control->Filter());
    const QStringList targetFilter =
        texts(*control->backMem().last()->Filters[memberIndex(item.to)]);
    rightClick(1, c, "mnuShowHistory");
    EXPECT_EQ(control->View(), item.to);
    EXPECT_EQ(control->shownView(), item.to);
    EXPECT_EQ(texts(*control->Filter()),
              statsFilter + QStringList{QStringLiteral("%1 0 %2").arg(item.column, value)});
    EXPECT_EQ(newData, 1);
    ASSERT_GT(grid().Rows(), 2);
    for (qint32 r = 1; r < grid().Rows() - 1; ++r)
      EXPECT_EQ(grid().TextMatrix(r, column(QString::fromLatin1(item.column))), value);
    const CBackMem& before = beforeNewest();
    EXPECT_EQ(before.View, item.from);
    EXPECT_EQ(texts(*before.Filters[memberIndex(item.from)]), statsFilter);
    EXPECT_EQ(texts(*before.Filters[memberIndex(item.to)]), targetFilter);
  }
}

TEST_F(AlarmListMenus, ShowHistoryOfAStatisticsLineFiltersEveryShownColumn) {
  struct Case {
    qint32 from, to;
    QStringList columns;  // the line's columns besides Count and Total Time
  };
  const Case cases[] = {{4, AEView_AlarmList, {"Node", "Tag"}},
                        {5, AEView_EventHistory, {"Event", "EventText"}}};
  for (const Case& item : cases) {
    SCOPED_TRACE(item.from);
    show(item.from, true);
    const qint32 row = 2;
    const QString count = grid().TextMatrix(row, column("Count"));
    QStringList added;
    for (const QString& name : item.columns)
      added << QStringLiteral("%1 0 %2").arg(name, grid().TextMatrix(row, column(name)));
    const QStringList statsFilter = texts(*control->Filter());
    const Popup popup = rightClick(row, 0, "mnuShowHistoryRow");
    EXPECT_EQ(popup.menu, QStringLiteral("mnuPopupRow"));
    EXPECT_EQ(control->View(), item.to);
    EXPECT_EQ(texts(*control->Filter()), statsFilter + added);
    // The history shows exactly the records the line counted.
    EXPECT_EQ(QString::number(grid().Rows() - 2), count);
    EXPECT_EQ(newData, 1);
    EXPECT_EQ(beforeNewest().View, item.from);
    EXPECT_EQ(beforeNewest().Row, row);
    EXPECT_EQ(beforeNewest().Col, 0);
  }
}

TEST_F(AlarmListMenus, ShowStatisticsOfACellOrAHeaderOpensTheStatisticsOfThatColumn) {
  struct Case {
    const char* name;
    qint32 from;
    qint32 row;  // 0: the header menu
    const char* item;
    qint32 to;
  };
  const Case cases[] = {
      {"event history cell", 2, 1, "mnuShowStats", AEView_EventStatistics},
      {"alarm list cell", 0, 2, "mnuShowStats", AEView_AlarmStatistics},
      {"alarm history cell", 1, 1, "mnuShowStats", AEView_AlarmStatistics},
      {"alarm statistics cell", 4, 1, "mnuShowStats", AEView_AlarmStatistics},
      {"event statistics cell", 5, 1, "mnuShowStats", AEView_EventStatistics},
      {"alarm list header", 0, 0, "mnuShowStatsHeader", AEView_AlarmStatistics},
      {"event history header", 2, 0, "mnuShowStatsHeader", AEView_EventStatistics},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    show(item.from, item.row == 0);
    const QString name = QStringLiteral("Node");
    const qint32 c = column(name);
    const QString value = grid().TextMatrix(item.row, c);
    control->Filter()->Clear();
    control->Filter()->Add(QStringLiteral("Tag"), FilterCond_NotEqual, QStringLiteral("NOWHERE"));
    const QStringList fromFilter = texts(*control->Filter());
    const QStringList fromColumns = texts(*control->Columns());
    const QStringList targetColumns =
        texts(*control->backMem().last()->Columns[memberIndex(item.to)]);
    rightClick(item.row, c, item.item);
    EXPECT_EQ(control->View(), item.to);
    EXPECT_EQ(control->shownView(), item.to);
    EXPECT_EQ(texts(*control->Columns()), QStringList{name});
    QStringList expected = fromFilter;
    if (item.row > 0) expected << QStringLiteral("%1 0 %2").arg(name, value);
    EXPECT_EQ(texts(*control->Filter()), expected);
    EXPECT_EQ(newData, 1);
    // The statistics of the one column: every line holds one value of it.
    EXPECT_EQ(grid().TextMatrix(0, 1), name);
    if (item.row > 0) {
      ASSERT_EQ(grid().Rows(), 3);
      EXPECT_EQ(grid().TextMatrix(1, 1), value);
    } else {
      EXPECT_GT(grid().Rows(), 3);
    }
    const CBackMem& before = beforeNewest();
    EXPECT_EQ(before.View, item.from);
    EXPECT_EQ(texts(*before.Columns[memberIndex(item.from)]), fromColumns);
    EXPECT_EQ(texts(*before.Filters[memberIndex(item.from)]), fromFilter);
    if (item.from != item.to) {
      EXPECT_EQ(texts(*before.Columns[memberIndex(item.to)]), targetColumns);
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListMenus, ShowHistoryOnTheEmptyLastRowEndsTheTrailChangingOnlyTheNewestEntry) {
  show(0, true);
  const qint32 tag = column("Tag");
  const qsizetype entries = control->backMem().size();
  const QStringList historyFilter = texts(*control->backMem().last()->Filters[memberIndex(1)]);
  const qint32 last = grid().Rows() - 1;
  const qint32 rows = grid().Rows();
  const Popup popup = rightClick(last, tag, "mnuShowHistory");
  EXPECT_EQ(popup.disabled, QStringList{});  // the alarm list enables it on every row
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(boxes.boxes().first().text.startsWith(
      QStringLiteral("Error: AlarmList::mnuShowHistory_Click() ")));
  EXPECT_TRUE(library.logText().contains(QStringLiteral("AlarmList::mnuShowHistory_Click")));
  EXPECT_EQ(control->View(), AEView_AlarmList);
  EXPECT_EQ(control->cboView->ListIndex(), 0);
  EXPECT_FALSE(control->loading());
  EXPECT_EQ(newData, 0);
  EXPECT_EQ(grid().Rows(), rows);
  // Only the newest entry changed: it holds the cell pressed.
  EXPECT_EQ(control->backMem().size(), entries);
  EXPECT_EQ(control->backMem().last()->Row, last);
  EXPECT_EQ(control->backMem().last()->Col, tag);
  // Loading is over: the next change refreshes as usual.
  rightClick(1, tag, "mnuFilterAdd");
  EXPECT_EQ(newData, 1);
  control->setAutoRefresh(false);
  control->setView(AEView_AlarmHistory);
  EXPECT_EQ(texts(*control->Filter()), historyFilter);
}

// --- Mouse over the header row and the click events ----------------------------------------------

TEST_F(AlarmListMenus, MouseOverTheHeaderRowStoresTheWidths) {
  show(2);
  const qint32 tag = column("Tag");
  grid().setColWidth(tag, 2400);  // as a border drag leaves it
  const auto [cells, inCell] = where(1, tag);
  QTest::mouseMove(cells, inCell);
  EXPECT_EQ(control->ColumnWidths->Item(QStringLiteral("Tag"))->Width, 1500);  // not over the header
  const auto [header, inHeader] = where(0, tag);
  QTest::mouseMove(header, inHeader);
  EXPECT_EQ(control->ColumnWidths->Item(QStringLiteral("Tag"))->Width, grid().ColWidth(tag));
  EXPECT_NEAR(grid().ColWidth(tag), 2400, 15);
  // A column dragged wider than an entry holds is held at the widest it can store.
  grid().setColWidth(tag, 40000);
  QTest::mouseMove(header, inHeader + QPoint(1, 0));
  EXPECT_EQ(grid().ColWidth(tag), 32767);
  EXPECT_EQ(control->ColumnWidths->Item(QStringLiteral("Tag"))->Width, 32767);
  EXPECT_TRUE(boxes.boxes().isEmpty());
  grid().setColWidth(tag, 2400);
  QTest::mouseMove(header, inHeader);

  // A later result with a column of that name shows it with the stored width.
  const qint32 stored = control->ColumnWidths->Item(QStringLiteral("Tag"))->Width;
  show(1);
  EXPECT_EQ(grid().ColWidth(column("Tag")), stored);
}

TEST_F(AlarmListMenus, ClickAndDoubleClickReachTheHost) {
  show(0);
  const auto [cells, at] = where(2, 2);
  QTest::mouseClick(cells, Qt::LeftButton, {}, at);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubleClicks, 0);
  doubleClick(cells, at);  // a click, then the double click
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(newData, 0);
}

}  // namespace
}  // namespace alarmlist_test
