// The statements of the six views, to the character, as the record access layer receives them:
// select items and attribute joins, the time conditions, filter-only columns, ordering, names
// that need brackets, and the frames of the list, history, combined and statistics statements.
#include <gtest/gtest.h>

#include "database/DatabaseTestSupport.h"

namespace {

using namespace db_test;

// The window 10:00 to 13:00 on 18 December 2026 in Berlin: 09:00 to 12:00 UTC.
const QString S = QStringLiteral("{ts '2026-12-18 09:00:00'}");
const QString E = QStringLiteral("{ts '2026-12-18 12:00:00'}");

const QString kAlarmTime = "((StartTime >= " + S + " AND StartTime <= " + E + ") OR (EndTime >= " +
                           S + " AND EndTime <= " + E + ") OR (StartTime <= " + S +
                           " AND EndTime >= " + E + "))";
const QString kAlarmTimeWithOld = "((StartTime >= " + S + " AND StartTime <= " + E +
                                  ") OR (EndTime >= " + S + " AND EndTime <= " + E +
                                  ") OR (StartTime <= " + S + " AND EndTime >= " + E +
                                  ") OR (StartTime <= " + S + " AND EndTime IS NULL))";
const QString kHistoryTime = "TimeStamp >= " + S + " AND TimeStamp <= " + E;

// Attribute joins of the three attribute-value views.
QString listJoin(const QString& alias, const QString& id) {
  return " LEFT OUTER JOIN vw_QLX_AlmListAttribValues " + alias + " ON vw_QLX_AlmList.AlarmID = " +
         alias + ".Alarm_Id AND " + alias + ".AttrID = " + id;
}
QString historyJoin(const QString& alias, const QString& id, bool withMilliseconds) {
  return " LEFT OUTER JOIN vw_QLX_AlmHistAttribValues " + alias + " ON vw_QLX_AlmHist.AlarmID = " +
         alias + ".Alarm_Id AND " +
         (withMilliseconds ? "vw_QLX_AlmHist.TimeStampMS = " + alias + ".Alarm_Modified_On_Ms AND "
                           : QString()) +
         "vw_QLX_AlmHist.[TimeStamp] = " + alias + ".Alarm_Modified_On AND " + alias +
         ".AttrID = " + id;
}
QString eventJoin(const QString& alias, const QString& id) {
  return " LEFT OUTER JOIN vw_QLX_EvtHistAttribValues " + alias + " ON vw_QLX_EvtHist.EventID = " +
         alias + ".EventID AND " + alias + ".AttrID = " + id;
}

struct StatementCase {
  const char* name;
  bool companions;
  qint32 view;
  std::optional<QStringList> columns;  // nullopt: the view's defaults
  QList<FilterEntry> filter;
  std::optional<QList<SortEntry>> sortOrder;  // nullopt: the view's default
  bool showOldActiveAlarms;
  QString expected;
};

class StatementText : public DatabaseTest {
 protected:
  StatementText() {
    setWindowUtc(DateTime::fromFields(2026, 12, 18, 9, 0, 0), DateTime::fromFields(2026, 12, 18, 12, 0, 0));
  }

  void expectStatements(const QList<StatementCase>& cases) {
    TemporaryArchive plain = generatedArchive(false);
    TemporaryArchive companions = generatedArchive(true);
    for (const StatementCase& c : cases) {
      SCOPED_TRACE(c.name);
      CAlarmDatabase fresh;
      fresh.hWnd = &owner;
      fresh.setConnectionString(c.companions ? companions.connectionString()
                                             : plain.connectionString());
      fresh.setStartTimeClient(db.StartTimeClient());
      fresh.setEndTimeClient(db.EndTimeClient());
      fresh.ShowOldActiveAlarms = c.showOldActiveAlarms;
      configureView(fresh, c.view, c.columns, c.filter, c.sortOrder);
      log.clear();
      const ResultLines lines = query(fresh, c.view);
      EXPECT_EQ(log.last(), c.expected);
      EXPECT_TRUE(lines) << "the archive rejected the statement";
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
  }
};

const QString kDefaultListSelect = QStringLiteral(
    "vw_QLX_AlmList.StartTime, vw_QLX_AlmList.Node, vw_QLX_AlmList.Tag, "
    "vw_QLX_AlmList.EventText, vw_QLX_AlmList.StartEvent, vw_QLX_AlmList.LastEvent, "
    "vw_QLX_AlmList.StartValue, vw_QLX_AlmList.LastValue, vw_QLX_AlmList.Unit, "
    "vw_QLX_AlmList.AlarmId AS AlmIdx");

TEST_F(StatementText, AlarmList) {
  expectStatements({
      {"the example: default columns, no companions, no filter, default order", false,
       AEView_AlarmList, std::nullopt, {}, std::nullopt, false,
       "SELECT TOP 100000 vw_QLX_AlmList.StartTime, vw_QLX_AlmList.Node, vw_QLX_AlmList.Tag, "
       "vw_QLX_AlmList.EventText, vw_QLX_AlmList.StartEvent, vw_QLX_AlmList.LastEvent, "
       "vw_QLX_AlmList.StartValue, vw_QLX_AlmList.LastValue, vw_QLX_AlmList.Unit, "
       "vw_QLX_AlmList.AlarmId AS AlmIdx FROM vw_QLX_AlmList WHERE ((StartTime >= {ts "
       "'2026-12-18 09:00:00'} AND StartTime <= {ts '2026-12-18 12:00:00'}) OR (EndTime >= {ts "
       "'2026-12-18 09:00:00'} AND EndTime <= {ts '2026-12-18 12:00:00'}) OR (StartTime <= {ts "
       "'2026-12-18 09:00:00'} AND EndTime >= {ts '2026-12-18 12:00:00'})) ORDER BY StartTime"},
      {"old active alarms too", false, AEView_AlarmList, std::nullopt, {}, std::nullopt, true,
       "SELECT TOP 100000 " + kDefaultListSelect + " FROM vw_QLX_AlmList WHERE " +
           kAlarmTimeWithOld + " ORDER BY StartTime"},
      {"a time stamp with its companion, selected and ordered", true, AEView_AlarmList,
       QStringList{"StartTime", "Node"}, {}, std::nullopt, false,
       "SELECT TOP 100000 vw_QLX_AlmList.StartTime, vw_QLX_AlmList.StartTimeMS, "
       "vw_QLX_AlmList.Node, vw_QLX_AlmList.AlarmId AS AlmIdx FROM vw_QLX_AlmList WHERE " +
           kAlarmTime + " ORDER BY StartTime, StartTimeMS"},
      {"attributes selected, filtered, bracketed; filter-only items after AlmIdx", false,
       AEView_AlarmList, QStringList{"StartTime", "Area", "Alarm Class", "Node"},
       {{"Priority", FilterCond_Equal, "1"},
        {"Priority", FilterCond_NotEqual, "3"},
        {"Tag", FilterCond_BeginsWith, "TI"},
        {"area", FilterCond_Equal, "North"}},
       QList<SortEntry>{{"Area", SortOrderDir_Descending}, {"StartTime", SortOrderDir_Ascending}},
       false,
       "SELECT TOP 100000 vw_QLX_AlmList.StartTime, AlarmAttribute_Area.[Value] AS Area, "
       "[AlarmAttribute_Alarm Class].[Value] AS [Alarm Class], vw_QLX_AlmList.Node, "
       "vw_QLX_AlmList.AlarmId AS AlmIdx, AlarmAttribute_Priority.[Value] AS Priority "
       "FROM vw_QLX_AlmList" +
           listJoin("AlarmAttribute_Area", " 10") +
           listJoin("[AlarmAttribute_Alarm Class]", " 12") +
           listJoin("AlarmAttribute_Priority", " 11") + " WHERE " + kAlarmTime +
           " AND AlarmAttribute_Priority.[Value] = '1'"
           " AND (NOT AlarmAttribute_Priority.[Value] = '3' OR AlarmAttribute_Priority.[Value] IS "
           "NULL) AND Tag LIKE 'TI%' AND AlarmAttribute_Area.[Value] = 'North'"
           " ORDER BY Area DESC, StartTime"},
      {"no selected column the view knows", false, AEView_AlarmList, QStringList{"Nothing"}, {},
       QList<SortEntry>{}, false,
       "SELECT TOP 100000 vw_QLX_AlmList.AlarmId AS AlmIdx FROM vw_QLX_AlmList WHERE " +
           kAlarmTime},
  });
}

TEST_F(StatementText, AlarmAndEventHistory) {
  expectStatements({
      {"alarm history with companions: three key comparisons", true, AEView_AlarmHistory,
       QStringList{"TimeStamp", "Node", "Area"}, {}, std::nullopt, true,
       "SELECT TOP 100000 vw_QLX_AlmHist.TimeStamp, vw_QLX_AlmHist.TimeStampMS, "
       "vw_QLX_AlmHist.Node, AlarmAttribute_Area.[Value] AS Area FROM vw_QLX_AlmHist" +
           historyJoin("AlarmAttribute_Area", " 10", true) + " WHERE " + kHistoryTime +
           " ORDER BY TimeStamp, TimeStampMS"},
      {"alarm history without companions: two", false, AEView_AlarmHistory,
       QStringList{"TimeStamp", "Node", "Area"}, {}, std::nullopt, false,
       "SELECT TOP 100000 vw_QLX_AlmHist.TimeStamp, vw_QLX_AlmHist.Node, "
       "AlarmAttribute_Area.[Value] AS Area FROM vw_QLX_AlmHist" +
           historyJoin("AlarmAttribute_Area", " 10", false) + " WHERE " + kHistoryTime +
           " ORDER BY TimeStamp"},
      {"alarm history: filter-only attribute and column", false, AEView_AlarmHistory,
       QStringList{"TimeStamp", "Tag"},
       {{"Shift", FilterCond_Equal, "B"}, {"Node", FilterCond_Equal, "PLANT1"}},
       QList<SortEntry>{{"Tag", SortOrderDir_Descending}}, false,
       "SELECT TOP 100000 vw_QLX_AlmHist.TimeStamp, vw_QLX_AlmHist.Tag, "
       "AlarmAttribute_Shift.[Value] AS Shift FROM vw_QLX_AlmHist" +
           historyJoin("AlarmAttribute_Shift", " 14", false) + " WHERE " + kHistoryTime +
           " AND AlarmAttribute_Shift.[Value] = 'B' AND Node = 'PLANT1' ORDER BY Tag DESC"},
      {"event history: the event's join", true, AEView_EventHistory,
       QStringList{"TimeStamp", "Event", "Alarm Class"}, {}, std::nullopt, false,
       "SELECT TOP 100000 vw_QLX_EvtHist.TimeStamp, vw_QLX_EvtHist.TimeStampMS, "
       "vw_QLX_EvtHist.Event, [AlarmAttribute_Alarm Class].[Value] AS [Alarm Class] "
       "FROM vw_QLX_EvtHist" +
           eventJoin("[AlarmAttribute_Alarm Class]", " 12") + " WHERE " + kHistoryTime +
           " ORDER BY TimeStamp, TimeStampMS"},
  });
}

TEST_F(StatementText, CombinedHistory) {
  const QString selectA =
      "vw_QLX_AlmHist.TimeStamp, vw_QLX_AlmHist.Tag, [AlarmAttribute_Alarm Class].[Value] AS "
      "[Alarm Class], vw_QLX_AlmHist.Node, AlarmAttribute_Area.[Value] AS Area";
  const QString fromA = "vw_QLX_AlmHist" +
                        historyJoin("[AlarmAttribute_Alarm Class]", " 12", false) +
                        historyJoin("AlarmAttribute_Area", " 10", false);
  const QString selectE =
      "vw_QLX_EvtHist.TimeStamp, vw_QLX_EvtHist.Tag, [AlarmAttribute_Alarm Class].[Value] AS "
      "[Alarm Class], vw_QLX_EvtHist.Node, AlarmAttribute_Area.[Value] AS Area";
  const QString fromE = "vw_QLX_EvtHist" + eventJoin("[AlarmAttribute_Alarm Class]", " 12") +
                        eventJoin("AlarmAttribute_Area", " 10");
  expectStatements({
      {"defaults with companions", true, AEView_AlarmAndEventHistory, std::nullopt, {},
       std::nullopt, false,
       "SELECT TOP 100000 * FROM (SELECT vw_QLX_AlmHist.TimeStamp, vw_QLX_AlmHist.TimeStampMS, "
       "vw_QLX_AlmHist.Node, vw_QLX_AlmHist.Tag, vw_QLX_AlmHist.EventText, vw_QLX_AlmHist.Event, "
       "vw_QLX_AlmHist.Value, vw_QLX_AlmHist.Unit FROM vw_QLX_AlmHist UNION ALL SELECT "
       "vw_QLX_EvtHist.TimeStamp, vw_QLX_EvtHist.TimeStampMS, vw_QLX_EvtHist.Node, "
       "vw_QLX_EvtHist.Tag, vw_QLX_EvtHist.EventText, vw_QLX_EvtHist.Event, "
       "vw_QLX_EvtHist.Value, vw_QLX_EvtHist.Unit FROM vw_QLX_EvtHist) AS AlarmAndEventHistory "
       " WHERE " +
           kHistoryTime + " ORDER BY TimeStamp, TimeStampMS"},
      // Node and Area are named only by the filter: each half selects them after the selected
      // columns, and the condition names them as columns of the derived table; the values stay
      // as written, even where they look like an attribute reference.
      {"filter on an unselected column and an unselected attribute", false,
       AEView_AlarmAndEventHistory, QStringList{"TimeStamp", "Tag", "Alarm Class"},
       {{"Node", FilterCond_Equal, "PLANT1"},
        {"Area", FilterCond_Equal, "North"},
        {"Area", FilterCond_Contain, "AlarmAttribute_Area.[Value]"},
        {"Alarm Class", FilterCond_BeginsWith, "A"}},
       std::nullopt, false,
       "SELECT TOP 100000 * FROM (SELECT " + selectA + " FROM " + fromA +
           " UNION ALL SELECT " + selectE + " FROM " + fromE +
           ") AS AlarmAndEventHistory  WHERE " + kHistoryTime +
           " AND Node = 'PLANT1' AND Area = 'North' AND Area LIKE "
           "'%AlarmAttribute_Area.[Value]%' AND [Alarm Class] LIKE 'A%' ORDER BY TimeStamp"},
  });
}

TEST_F(StatementText, Statistics) {
  expectStatements({
      {"event statistics, defaults", false, AEView_EventStatistics, std::nullopt, {},
       std::nullopt, false,
       "SELECT vw_QLX_EvtHist.Event, vw_QLX_EvtHist.EventText FROM vw_QLX_EvtHist WHERE " +
           kHistoryTime + " ORDER BY Event, EventText"},
      {"alarm statistics, defaults, no companions", false, AEView_AlarmStatistics, std::nullopt,
       {}, std::nullopt, false,
       "SELECT vw_QLX_AlmList.Node, vw_QLX_AlmList.Tag, vw_QLX_AlmList.StartTime, "
       "vw_QLX_AlmList.EndTime FROM vw_QLX_AlmList WHERE " +
           kAlarmTime + " ORDER BY Node, Tag, StartTime, EndTime"},
      {"alarm statistics with companions and old active alarms", true, AEView_AlarmStatistics,
       std::nullopt, {}, std::nullopt, true,
       "SELECT vw_QLX_AlmList.Node, vw_QLX_AlmList.Tag, vw_QLX_AlmList.StartTime, "
       "vw_QLX_AlmList.StartTimeMS, vw_QLX_AlmList.EndTime, vw_QLX_AlmList.EndTimeMS "
       "FROM vw_QLX_AlmList WHERE " +
           kAlarmTimeWithOld +
           " ORDER BY Node, Tag, StartTime, StartTimeMS, EndTime, EndTimeMS"},
      {"alarm statistics: shown attribute, filter-only attribute joined once", false,
       AEView_AlarmStatistics, QStringList{"Alarm Class", "Node"},
       {{"Priority", FilterCond_Equal, "1"}, {"Priority", FilterCond_Equal, "2"},
        {"Tag", FilterCond_Equal, "TIC101"}},
       std::nullopt, false,
       "SELECT [AlarmAttribute_Alarm Class].[Value] AS [Alarm Class], vw_QLX_AlmList.Node, "
       "vw_QLX_AlmList.StartTime, vw_QLX_AlmList.EndTime, AlarmAttribute_Priority.[Value] AS "
       "Priority FROM vw_QLX_AlmList" +
           listJoin("[AlarmAttribute_Alarm Class]", " 12") +
           listJoin("AlarmAttribute_Priority", " 11") + " WHERE " + kAlarmTime +
           " AND AlarmAttribute_Priority.[Value] = '1' AND AlarmAttribute_Priority.[Value] = '2'"
           " AND Tag = 'TIC101' ORDER BY [Alarm Class], Node, StartTime, EndTime"},
      {"event statistics: shown attribute", true, AEView_EventStatistics,
       QStringList{"Area", "Event"}, {}, std::nullopt, false,
       "SELECT AlarmAttribute_Area.[Value] AS Area, vw_QLX_EvtHist.Event FROM vw_QLX_EvtHist" +
           eventJoin("AlarmAttribute_Area", " 10") + " WHERE " + kHistoryTime +
           " ORDER BY Area, Event"},
  });
}

// The millisecond flag is one for all discoveries: once any discovery has paired a companion,
// the alarm history's joins compare TimeStampMS too. A negative id keeps its sign.
TEST_F(StatementText, AlarmHistoryJoinFollowsTheSharedMillisecondFlag) {
  // The list's discovery pairs StartTimeMS; the history's companion stands before its base and
  // stays an ordinary column.
  TemporaryArchive unpairedHistory = TemporaryArchive::fromSql(
      "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER, StartTime DATETIME, StartTimeMS INTEGER,"
      " EndTime DATETIME, Node TEXT);"
      "CREATE TABLE vw_QLX_AlmHist (AlarmID INTEGER, TimeStampMS INTEGER, TimeStamp DATETIME,"
      " Node TEXT);"
      "CREATE TABLE vw_QLX_AlmHistAttribValues (Alarm_Id INTEGER, Alarm_Modified_On DATETIME,"
      " Alarm_Modified_On_Ms INTEGER, AttrID INTEGER, Value TEXT);"
      "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
      "INSERT INTO vw_QLX_Attribs VALUES ('Minus', -3);");
  db.setConnectionString(unpairedHistory.connectionString());
  configureView(db, AEView_AlarmHistory, QStringList{"Node", "Minus"}, {},
                QList<SortEntry>{});
  const QString select =
      "SELECT TOP 100000 vw_QLX_AlmHist.Node, AlarmAttribute_Minus.[Value] AS Minus "
      "FROM vw_QLX_AlmHist";
  const QString where = " WHERE " + kHistoryTime;

  ASSERT_TRUE(db.GetAlarmHistory());
  EXPECT_FALSE(db.bHasMSColumns);  // the history's companion stands before its base
  EXPECT_EQ(log.last(), select + historyJoin("AlarmAttribute_Minus", "-3", false) + where);

  configureView(db, AEView_AlarmList, std::nullopt);
  ASSERT_TRUE(db.GetAlarmList());
  EXPECT_TRUE(db.bHasMSColumns);
  configureView(db, AEView_AlarmHistory, std::nullopt);
  ASSERT_TRUE(db.GetAlarmHistory());
  EXPECT_EQ(log.last(), select + historyJoin("AlarmAttribute_Minus", "-3", true) + where);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

}  // namespace
