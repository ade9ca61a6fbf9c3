// The refresh on a generated archive: the grid filled from each view's result lines, the empty
// grid of a query without result, the Back list's rules, too much data for the grid, the timer
// (first refresh, the hidden index column, a failing tick), the column widths, the buttons
// that refresh, and a server that accepts and never answers.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "AlarmListFixture.h"
#include "common/HangGuard.h"
#include "common/SilentServer.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

using testing_support::errorOf;
using AlarmListRefresh = AlarmListOnArchive;

// Processes events until done() holds or the time runs out; whether it held.
bool waitFor(const std::function<bool()>& done, int milliseconds = 2000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) return false;
    QTest::qWait(10);
  }
  return true;
}

TEST_F(AlarmListRefresh, FillsTheGridFromTheResultLinesOfEveryView) {
  for (qint32 view = 0; view <= 5; ++view) {
    SCOPED_TRACE(view);
    const ResultLinesForGrid lines = linesOfView(view);
    ASSERT_TRUE(lines.has_value());
    ASSERT_GE(lines->size(), 2) << "the archive gives data lines for every view";
    control->setView(static_cast<Quarlex::AEViews>(view));
    newData = 0;
    control->RefreshData();

    const platform::FlexGrid& grid = *control->grdAlarmList;
    const QStringList header = lines->first().split(u'\t');
    // k lines give k + 1 rows: the header, the data lines, the empty last row.
    ASSERT_EQ(grid.Rows(), lines->size() + 1);
    ASSERT_EQ(grid.Cols(), header.size());
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_TRUE(grid.Redraw());
    EXPECT_EQ(rowTexts(0), header);
    for (qint32 r : {1, static_cast<qint32>(lines->size()) - 1})
      EXPECT_EQ(rowTexts(r), lines->at(r).split(u'\t').mid(0, header.size())) << r;
    EXPECT_EQ(rowTexts(grid.Rows() - 1).join(QString()), QString());
    for (qint32 c = 0; c < grid.Cols(); ++c)
      EXPECT_EQ(grid.ColWidth(c), header[c] == u"AlmIdx" ? 0 : 1500) << qPrintable(header[c]);
    EXPECT_EQ(newData, 1);
    EXPECT_EQ(control->shownView(), view);
    EXPECT_EQ(control->Rows(), lines->size() - 1);
  }
  // The alarm list keeps its index column, hidden.
  control->setView(AEView_AlarmList);
  control->RefreshData();
  const platform::FlexGrid& grid = *control->grdAlarmList;
  EXPECT_EQ(grid.TextMatrix(0, grid.Cols() - 1), QStringLiteral("AlmIdx"));
  EXPECT_EQ(grid.ColWidth(grid.Cols() - 1), 0);
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_EQ(library.logText(), QString());
}

TEST_F(AlarmListRefresh, ColumnWidthsGiveTheWidthsAndLearnNewNames) {
  control->ColumnWidths->Item("Node")->Width = 2100;
  control->setView(AEView_AlarmList);
  control->RefreshData();
  const platform::FlexGrid& grid = *control->grdAlarmList;
  for (qint32 c = 0; c < grid.Cols(); ++c) {
    const QString name = grid.TextMatrix(0, c);
    const qint32 expected = name == u"Node" ? 2100 : name == u"AlmIdx" ? 0 : 1500;
    EXPECT_EQ(grid.ColWidth(c), expected) << qPrintable(name);
  }
  // The row-label column (empty name) and every column name have an entry now.
  EXPECT_EQ(control->ColumnWidths->Count(), grid.Cols());
}

TEST_F(AlarmListRefresh, QueryWithoutResultGivesTheEmptyGridAndStillNewData) {
  struct Case {
    const char* name;
    std::function<void(AlarmList&)> arrange;
    qsizetype boxesShown;
  };
  const Case cases[] = {
      {"no connection settings", [](AlarmList& c) { c.setConnectionString(QString()); }, 0},
      {"reversed range",
       [](AlarmList& c) {
         c.alarmDatabase()->setStartTimeClient(DateTime::fromFields(2026, 12, 19));
         c.alarmDatabase()->setEndTimeClient(DateTime::fromFields(2026, 12, 18));
       },
       1},
      {"filter on a missing column",
       [](AlarmList& c) {
         c.Filter()->Add("NoSuchColumn", FilterCond_Equal, "x");
       },
       1},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    // A fresh control per case, so that one case's settings do not reach the next.
    control.reset(platform::UserControl::create<AlarmList>(&top));
    QObject::connect(control.get(), &AlarmList::NewData, [this] { ++newData; });
    control->setConnectionString(archive->connectionString());
    control->alarmDatabase()->setStartTimeClient(DateTime::fromFields(2026, 12, 17, 6));
    control->alarmDatabase()->setEndTimeClient(DateTime::fromFields(2026, 12, 19));
    control->setView(AEView_AlarmHistory);
    control->RefreshData();  // data first: the empty grid replaces it
    ASSERT_GT(control->grdAlarmList->Rows(), 2);
    const qint32 shown = control->shownView();
    item.arrange(*control);
    boxes.clear();
    newData = 0;
    control->RefreshData();
    const platform::FlexGrid& grid = *control->grdAlarmList;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(rowTexts(0) + rowTexts(1), QStringList({"", "", "", ""}));
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(newData, 1);
    EXPECT_EQ(control->shownView(), shown);
    EXPECT_EQ(boxes.boxes().size(), item.boxesShown);
    EXPECT_EQ(control->Rows(), 0);
  }
}

TEST_F(AlarmListRefresh, NoViewShowsTheLineOfOneTab) {
  control->setView(static_cast<Quarlex::AEViews>(-1));
  control->RefreshData();
  const platform::FlexGrid& grid = *control->grdAlarmList;
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Cols(), 2);
  EXPECT_EQ(control->shownView(), -1);
  EXPECT_EQ(newData, 1);
}

TEST_F(AlarmListRefresh, BackListGrowsToElevenEntries) {
  control->RenewBackMem();
  ASSERT_TRUE(control->backMem().isEmpty());
  control->setView(AEView_EventHistory);
  control->RefreshData();
  // The state before and the state after the first refresh.
  ASSERT_EQ(control->backMem().size(), 2);
  EXPECT_TRUE(control->cmdBack->isEnabled());
  EXPECT_EQ(control->backMem().last()->View, AEView_EventHistory);
  EXPECT_EQ(control->backMem().last()->Columns.size(), 6);
  EXPECT_EQ(control->backMem().last()->Row, control->grdAlarmList->Row());

  const CBackMem* oldest = control->backMem().first().get();
  for (int i = 2; i <= 12; ++i) control->RefreshData();
  ASSERT_EQ(control->backMem().size(), 11);
  for (const CBackMemPtr& entry : control->backMem()) EXPECT_NE(entry.get(), oldest);
  EXPECT_EQ(newData, 12);
}

TEST_F(AlarmListRefresh, FailedRefreshLeavesItsEntryEmptyForTheNextRecord) {
  control->setView(AEView_AlarmHistory);
  control->RefreshData();
  const qsizetype before = control->backMem().size();
  // A width the grid refuses makes the fill fail after the entry was opened.
  control->ColumnWidths->Item("TimeStamp")->Width = -5;
  newData = 0;
  const QxError error = testing_support::raisedError([&] { control->RefreshData(); });
  EXPECT_EQ(error.number(), 380);
  EXPECT_TRUE(error.description().startsWith(QStringLiteral("AlarmList::RefreshData() ")));
  EXPECT_TRUE(library.logText().contains(QStringLiteral("Error: AlarmList::RefreshData() ")));
  EXPECT_EQ(newData, 0);
  ASSERT_EQ(control->backMem().size(), before + 1);
  EXPECT_TRUE(control->backMem().last()->Columns.isEmpty());
  // The grid is usable: repainting on; the fill stopped before any row went in, so there is no
  // row to fix (that step is skipped and the fill's own error goes on).
  EXPECT_EQ(control->grdAlarmList->Rows(), 0);
  EXPECT_EQ(control->grdAlarmList->FixedRows(), 0);
  EXPECT_EQ(control->grdAlarmList->FixedCols(), 1);
  EXPECT_TRUE(control->grdAlarmList->Redraw());
  EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);

  AlarmListInternals::updateBackMem(*control);
  EXPECT_EQ(control->backMem().last()->Columns.size(), 6);
  EXPECT_EQ(control->backMem().last()->View, AEView_AlarmHistory);
}

TEST_F(AlarmListRefresh, TooMuchDataKeepsTheRowsThatFitted) {
  control->setView(AEView_AlarmHistory);
  const ResultLinesForGrid lines = linesOfView(AEView_AlarmHistory);
  ASSERT_TRUE(lines && lines->size() > 20);
  const qint32 cols = static_cast<qint32>(lines->first().split(u'\t').size());
  control->grdAlarmList->setCellCapacity(static_cast<qint64>(cols) * 10);
  control->RenewBackMem();
  newData = 0;
  control->RefreshData();  // returns normally

  ASSERT_EQ(boxes.boxes().size(), 1);
  const auto& box = boxes.boxes().first();
  EXPECT_EQ(box.text, QStringLiteral("Too much data to display!\rSome data is not shown."));
  EXPECT_EQ(box.flags, 48);
  EXPECT_EQ(box.title, QStringLiteral("Refresh Data"));
  EXPECT_TRUE(box.hasOwner);
  const platform::FlexGrid& grid = *control->grdAlarmList;
  EXPECT_EQ(grid.Rows(), 10);  // the rows that fitted, no empty last row
  EXPECT_EQ(rowTexts(9), lines->at(9).split(u'\t'));
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_TRUE(grid.Redraw());
  EXPECT_EQ(newData, 0);
  ASSERT_EQ(control->backMem().size(), 2);
  EXPECT_TRUE(control->backMem().last()->Columns.isEmpty());  // not recorded
  EXPECT_EQ(library.logText(), QString());
}

TEST_F(AlarmListRefresh, TimerHidesTheIndexColumnAndGivesItsWidthToTheNeighbour) {
  control->setView(AEView_AlarmList);
  control->RefreshData();
  platform::FlexGrid& grid = *control->grdAlarmList;
  const qint32 last = grid.Cols() - 1;
  ASSERT_EQ(grid.TextMatrix(0, last), QStringLiteral("AlmIdx"));
  const qint32 neighbour = grid.ColWidth(last - 1);
  grid.setColWidth(last, 500);  // as the operator's drag leaves it
  control->tmrHideAlmIdx->start();
  EXPECT_TRUE(waitFor([&] { return grid.ColWidth(last) == 0; }, 300));
  EXPECT_EQ(grid.ColWidth(last - 1), neighbour + 500);
  control->tmrHideAlmIdx->stop();
}

TEST_F(AlarmListRefresh, ErrorInATickIsSwallowedAndTheNextTickRuns) {
  platform::FlexGrid& grid = *control->grdAlarmList;
  // A single column named "AlmIdx" has no neighbour: the tick fails.
  grid.setCols(1);
  grid.setTextMatrix(0, 0, QStringLiteral("AlmIdx"));
  grid.setColWidth(0, 500);
  AlarmListInternals::tick(*control);
  EXPECT_EQ(grid.ColWidth(0), 500);
  control->tmrHideAlmIdx->start();
  QTest::qWait(250);
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_EQ(library.logText(), QString());
  // The ticks go on: once there is a neighbour the column hides.
  grid.setCols(2);
  grid.setTextMatrix(0, 1, QStringLiteral("AlmIdx"));
  grid.setColWidth(0, 1000);
  grid.setColWidth(1, 500);
  EXPECT_TRUE(waitFor([&] { return grid.ColWidth(1) == 0; }, 300));
  EXPECT_EQ(grid.ColWidth(0), 1500);
  control->tmrHideAlmIdx->stop();
}

TEST_F(AlarmListRefresh, FirstTickRefreshesOnceWhenAutomaticRefreshIsOn) {
  struct Case {
    const char* name;
    bool autoRefresh;
    int refreshes;
  };
  for (const Case& item : {Case{"on", true, 1}, Case{"off", false, 0}}) {
    SCOPED_TRACE(item.name);
    control->setAutoRefresh(item.autoRefresh);
    newData = 0;
    AlarmListInternals::armFirstRefresh(*control);
    AlarmListInternals::tick(*control);
    EXPECT_FALSE(AlarmListInternals::firstRefreshPending(*control));
    AlarmListInternals::tick(*control);
    EXPECT_EQ(newData, item.refreshes);
  }
}

TEST_F(AlarmListRefresh, ColumnWidthsGoBothWaysBetweenGridAndCollection) {
  control->setView(AEView_EventHistory);
  control->RefreshData();
  platform::FlexGrid& grid = *control->grdAlarmList;
  grid.setColWidth(0, 450);
  grid.setColWidth(2, 2400);
  AlarmListInternals::saveColumnWidths(*control);
  EXPECT_EQ(control->ColumnWidths->Item(QString())->Width, 450);  // the row labels
  EXPECT_EQ(control->ColumnWidths->Item(grid.TextMatrix(0, 2))->Width, 2400);

  control->ColumnWidths->Item(grid.TextMatrix(0, 1))->Width = 900;
  control->ColumnWidths->Item(grid.TextMatrix(0, 2))->Width = 0;
  AlarmListInternals::updateColumnWidths(*control);
  EXPECT_EQ(grid.ColWidth(1), 900);
  EXPECT_EQ(grid.ColWidth(2), 0);
  EXPECT_EQ(grid.ColWidth(0), 450);

  grid.setColWidth(1, 40000);  // past what an entry holds
  EXPECT_EQ(errorOf([&] { AlarmListInternals::saveColumnWidths(*control); }),
            ErrorNumber::Overflow);
}

TEST_F(AlarmListRefresh, ButtonsRefreshAndSwitchAutomaticRefresh) {
  control->setView(AEView_AlarmList);
  // Refresh Data: one refresh, automatic refresh untouched.
  control->cmdRefreshNow->click();
  EXPECT_EQ(newData, 1);
  EXPECT_FALSE(control->AutoRefresh());
  // Run AutoRefresh (the face shown while off): on, faces switched, one refresh.
  ASSERT_FALSE(control->cmdRefresh[0]->isHidden());
  control->cmdRefresh[0]->click();
  EXPECT_TRUE(control->AutoRefresh());
  EXPECT_EQ(newData, 2);
  EXPECT_TRUE(control->cmdRefresh[0]->isHidden());
  EXPECT_FALSE(control->cmdRefresh[1]->isHidden());
  EXPECT_FALSE(control->cmdStop[0]->isHidden());
  EXPECT_TRUE(control->cmdStop[1]->isHidden());
  EXPECT_TRUE(changes.contains(QStringLiteral("AutoRefresh")));
  // Stop AutoRefresh: off, no refresh.
  control->cmdStop[0]->click();
  EXPECT_FALSE(control->AutoRefresh());
  EXPECT_EQ(newData, 2);
  EXPECT_FALSE(control->cmdRefresh[0]->isHidden());
  EXPECT_FALSE(control->cmdStop[1]->isHidden());
  EXPECT_TRUE(boxes.boxes().isEmpty());
}


// A SQL Server that accepts the connection and never answers (FreeTDS, the road's default
// driver): the refresh gives up after the string's Connect Timeout with the connection's message
// of a failed open and leaves the grid empty; a Connect Timeout that is no number fails the open
// at once, with a message that names the key. The password reaches no box and no log line.
TEST_F(AlarmListRefresh, SilentServerFailsTheOpenAfterTheConnectTimeout) {
  testing_support::SilentServer server;
  const struct {
    const char* name;
    const char* timeout;  // the string's time-out part
    qint64 atLeastMs;     // per box: each request that needs the connection tries to open it
    const char* description;  // what the box's error description contains
  } cases[] = {
      {"Connect Timeout", "Connect Timeout=2", 1800, "Timeout expired"},
      {"Connection Timeout, keys in any case", "connection TIMEOUT = 1", 900, "Timeout expired"},
      {"no number", "Connect Timeout=soon", 0,
       "Invalid value for key 'Connect Timeout': the login time-out is a whole number of "
       "seconds (0 for none)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    control->setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=") +
                                 server.dataSource() +
                                 ";Initial Catalog=x;User ID=u;Password=Secret-Pa55;" + c.timeout);
    control->setView(AEView_AlarmHistory);
    boxes.clear();
    newData = 0;
    QElapsedTimer timer;
    timer.start();
    {
      testing_support::HangGuard guard("RefreshData against a silent server", 60);
      control->RefreshData();
    }
    const qint64 elapsed = timer.elapsed();
    ASSERT_FALSE(boxes.boxes().isEmpty());
    for (const auto& box : boxes.boxes()) {
      EXPECT_TRUE(box.text.startsWith("Unable to connect to database.\rError: "))
          << box.text.toStdString();
      EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.description))) << box.text.toStdString();
      EXPECT_FALSE(box.text.contains("Secret-Pa55")) << box.text.toStdString();
      EXPECT_EQ(box.flags, 16);
      EXPECT_EQ(box.title, "Quarlex");
      EXPECT_TRUE(box.hasOwner);
    }
    const qint64 boxesShown = boxes.boxes().size();
    EXPECT_GE(elapsed, c.atLeastMs * boxesShown);
    EXPECT_LT(elapsed, (c.atLeastMs + 4000) * boxesShown) << boxesShown << " boxes";
    EXPECT_EQ(control->grdAlarmList->Rows(), 2);
    EXPECT_EQ(newData, 1);
  }
  EXPECT_FALSE(library.logText().contains("Secret-Pa55"));
}

}  // namespace
}  // namespace alarmlist_test
