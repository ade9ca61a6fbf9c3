// Result lines of the list and history views through the record access layer: header, record
// numbers, cells (time stamps, Null, blanks, tabs), the 100000 cap, and the requests that end
// with a message: a reversed time range, a filter column the view lacks, a failing statement.
#include <gtest/gtest.h>

#include <QSet>
#include <sqlite3.h>

#include "database/DatabaseTestSupport.h"
#include "platform/QxError.h"
#include "platform/ado/Connection.h"

namespace {

using namespace db_test;

// An alarm list without companion columns, every stamp UTC with its own milliseconds. The window
// is 09:00 to 12:00 UTC (10:00 to 13:00 in Berlin).
const QString kPlainList = QStringLiteral(
    "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER, StartTime DATETIME, EndTime DATETIME,"
    " Node TEXT, Tag TEXT, EventText TEXT, StartEvent TEXT, LastEvent TEXT, StartValue REAL,"
    " LastValue REAL, Unit TEXT);"
    "INSERT INTO vw_QLX_AlmList VALUES"
    " (1, '2026-12-18 09:30:00.250', '2026-12-18 10:00:00.000', ' N1 ', 'T1', 'Temp', 'HI',"
    "  '12/18/2026 10:00:00 AM', 81.5, 70, 'degC'),"
    " (2, '2026-12-18 08:00:00.000', NULL, 'N2', 'T2', 'Old', 'HI', 'HI', 1, 2, 'bar'),"
    " (3, '2026-12-18 10:15:05.700', NULL, NULL, 'T3', 'a' || char(9) || 'b', 'LO', 'LO',"
    "  NULL, NULL, NULL),"
    " (4, '2026-12-18 12:00:01.000', NULL, 'N4', 'T4', 'Later', 'HI', 'HI', 1, 1, 'm');"
    "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
    "INSERT INTO vw_QLX_Attribs VALUES ('Alarm Class', 12), ('Priority', 11);"
    "CREATE TABLE vw_QLX_AlmListAttribValues (Alarm_Id INTEGER, AttrID INTEGER, Value TEXT);"
    "INSERT INTO vw_QLX_AlmListAttribValues VALUES (1, 12, 'Process'), (1, 11, '1'),"
    " (3, 11, '1');");

// An alarm history with companion columns: a stamp at a whole second plus 400 ms is UTC.
const QString kCompanionHistory = QStringLiteral(
    "CREATE TABLE vw_QLX_AlmHist (AlarmID INTEGER, TimeStamp DATETIME, TimeStampMS INTEGER,"
    " Node TEXT, Value REAL);"
    "INSERT INTO vw_QLX_AlmHist VALUES"
    " (1, '2026-12-18 09:15:30.400', 123, 'N1', 1.5),"
    " (2, '2026-12-18 10:15:30.000', 7, 'N2', NULL),"
    " (3, '2026-12-18 11:00:00.400', NULL, NULL, -2),"
    " (4, '2026-12-18 12:00:00.400', 1, 'N4', 0);"
    "CREATE TABLE vw_QLX_EvtHist (EventID INTEGER, AlarmID INTEGER, TimeStamp DATETIME,"
    " TimeStampMS INTEGER, Node TEXT);"
    "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);");

class ResultLinesTest : public DatabaseTest {
 protected:
  ResultLinesTest() { setWindowUtc(utc(9, 0, 0), utc(12, 0, 0)); }
  static DateTime utc(int h, int mi, int s) { return DateTime::fromFields(2026, 12, 18, h, mi, s); }
};

TEST_F(ResultLinesTest, AlarmListCellsAndTheOldActiveAlarms) {
  TemporaryArchive archive = TemporaryArchive::fromSql(kPlainList);
  db.setConnectionString(archive.connectionString());
  const QString header =
      "\tStartTime\tNode\tTag\tEventText\tStartEvent\tLastEvent\tStartValue\tLastValue\tUnit\tAlmIdx";
  const QString first =
      "\t12/18/2026 10:30:00 AM.250\tN1\tT1\tTemp\tHI\t12/18/2026 11:00:00 AM.000\t81.5\t70\tdegC\t1";
  const QString old = "\t12/18/2026 9:00:00 AM.000\tN2\tT2\tOld\tHI\tHI\t1\t2\tbar\t2";
  // Null gives an empty cell; the tab inside EventText adds a field.
  const QString active = "\t12/18/2026 11:15:05 AM.700\t\tT3\ta\tb\tLO\tLO\t\t\t\t3";
  const struct {
    bool showOld;
    QStringList expected;
  } cases[] = {
      {false, {header, "1" + first, "2" + active}},
      {true, {header, "1" + old, "2" + first, "3" + active}},
  };
  configureView(db, AEView_AlarmList, std::nullopt);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.showOld);
    db.ShowOldActiveAlarms = c.showOld;
    EXPECT_EQ(joined(db.GetAlarmList()), c.expected.join(u'\n'));
  }
  EXPECT_EQ(QString("2" + active).split(u'\t').size(), header.split(u'\t').size() + 1);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ResultLinesTest, AlarmListWithAttributesOrNoKnownColumn) {
  TemporaryArchive archive = TemporaryArchive::fromSql(kPlainList);
  db.setConnectionString(archive.connectionString());
  const struct {
    const char* name;
    QStringList columns;
    QList<FilterEntry> filter;
    QStringList expected;
  } cases[] = {
      // The filter-only attribute stands after AlmIdx: no line shows it.
      {"attribute shown, attribute filtered", {"StartTime", "Alarm Class", "Tag"},
       {{"Priority", FilterCond_Equal, "1"}},
       {"\tStartTime\tAlarm Class\tTag\tAlmIdx", "1\t12/18/2026 10:30:00 AM.250\tProcess\tT1\t1",
        "2\t12/18/2026 11:15:05 AM.700\t\tT3\t3"}},
      {"no column the view knows", {"Nothing"}, {}, {"\tAlmIdx", "1\t1", "2\t3"}},
      {"no matching record: the header alone", {"Tag"}, {{"Tag", FilterCond_Equal, "none"}},
       {"\tTag\tAlmIdx"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    configureView(db, AEView_AlarmList, c.columns, c.filter);
    EXPECT_EQ(joined(db.GetAlarmList()), c.expected.join(u'\n'));
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ResultLinesTest, HistoryWithCompanionColumns) {
  TemporaryArchive archive = TemporaryArchive::fromSql(kCompanionHistory);
  db.setConnectionString(archive.connectionString());
  configureView(db, AEView_AlarmHistory, QStringList{"TimeStamp", "Node", "Value"});
  const QStringList expected = {
      "\tTimeStamp\tNode\tValue",
      "1\t12/18/2026 10:15:30 AM.123\tN1\t1.5",  // UTC, shown local
      "2\t12/18/2026 10:15:30 AM.007\tN2\t",     // shown as stored
      "3\t12/18/2026 12:00:00 PM\t\t-2",         // no companion value: whole seconds only
  };
  for (bool showOld : {false, true}) {  // changes nothing in a history
    db.ShowOldActiveAlarms = showOld;
    EXPECT_EQ(joined(db.GetAlarmHistory()), expected.join(u'\n'));
  }
  EXPECT_TRUE(db.bHasMSColumns);
}

TEST_F(ResultLinesTest, GeneratedArchivesOfBothKinds) {
  setWholeWindow();
  const struct {
    qint32 view;
    QString header;
    qsizetype records;
  } views[] = {
      {AEView_AlarmList,
       "\tStartTime\tNode\tTag\tEventText\tStartEvent\tLastEvent\tStartValue\tLastValue\tUnit\tAlmIdx",
       40},
      {AEView_AlarmHistory, "\tTimeStamp\tNode\tTag\tEventText\tEvent\tValue\tUnit", 120},
      {AEView_EventHistory, "\tTimeStamp\tNode\tTag\tEventText\tEvent", 60},
      {AEView_AlarmAndEventHistory, "\tTimeStamp\tNode\tTag\tEventText\tEvent\tValue\tUnit", 180},
  };
  for (bool companions : {true, false}) {
    TemporaryArchive archive = generatedArchive(companions);
    for (const auto& v : views) {
      SCOPED_TRACE(testing::Message() << (companions ? "companions" : "plain") << " view "
                                      << v.view);
      CAlarmDatabase sqlite, odbc;
      for (CAlarmDatabase* each : {&sqlite, &odbc}) {
        each->setStartTimeClient(db.StartTimeClient());
        each->setEndTimeClient(db.EndTimeClient());
        configureView(*each, v.view, std::nullopt);
      }
      sqlite.setConnectionString(archive.connectionString());
      odbc.setConnectionString(archive.odbcConnectionString());
      const ResultLines lines = query(sqlite, v.view);
      ASSERT_TRUE(lines);
      ASSERT_EQ(lines->size(), v.records + 1);
      EXPECT_EQ(lines->at(0), v.header);
      const qsizetype fields = v.header.split(u'\t').size();
      QSet<QString> alarmIndexes;
      for (qsizetype i = 1; i < lines->size(); ++i) {
        const QStringList cells = lines->at(i).split(u'\t');
        EXPECT_EQ(cells.size(), fields) << lines->at(i).toStdString();
        EXPECT_EQ(cells.first(), QString::number(i));
        if (v.view == AEView_AlarmList) alarmIndexes.insert(cells.last());
      }
      if (v.view == AEView_AlarmList) {
        EXPECT_EQ(alarmIndexes.size(), 40);
      }
      // The ODBC road delivers the same values as the SQLite road.
      EXPECT_EQ(joined(query(odbc, v.view)), joined(lines));
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ResultLinesTest, AtMostOneHundredThousandRecords) {
  TemporaryArchive archive = TemporaryArchive::fromSql(
      "CREATE TABLE vw_QLX_AlmHist (AlarmID INTEGER, TimeStamp DATETIME, Node TEXT);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100005)"
      " INSERT INTO vw_QLX_AlmHist SELECT i, '2026-12-18 10:00:00.000', 'N' || i FROM n;"
      "CREATE TABLE vw_QLX_EvtHist (EventID INTEGER, AlarmID INTEGER, TimeStamp DATETIME,"
      " Node TEXT);"
      "INSERT INTO vw_QLX_EvtHist VALUES (1, NULL, '2026-12-18 09:00:00.000', 'E1');"
      "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);");
  db.setConnectionString(archive.connectionString());
  for (qint32 view : {AEView_AlarmHistory, AEView_AlarmAndEventHistory}) {
    SCOPED_TRACE(view);
    configureView(db, view, QStringList{"TimeStamp", "Node"});
    const ResultLines lines = query(db, view);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 100001);
    EXPECT_TRUE(lines->at(1).startsWith("1\t"));
    EXPECT_TRUE(lines->at(100000).startsWith("100000\t"));
  }
  // The limit applies to the union in its order: the event, earliest, comes first.
  EXPECT_EQ(query(db, AEView_AlarmAndEventHistory)->at(1), "1\t12/18/2026 10:00:00 AM.000\tE1");
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

// The queries of the six views with their titles and their texts in the filter-column message.
struct ViewTexts {
  qint32 view;
  QString viewTitle, viewText, unable, sqlTitle;
};
const ViewTexts kViews[] = {
    {AEView_AlarmList, "View Alarm List", "Alarm List", "Unable to show list", "Get Alarm List"},
    {AEView_AlarmHistory, "View Alarm History", "Alarm History", "Unable to show history",
     "Get Alarm History"},
    {AEView_EventHistory, "View Event History", "Event History", "Unable to show history",
     "Get Event History"},
    {AEView_AlarmAndEventHistory, "View Alarm & Event History", "Alarm & Event History",
     "Unable to show history", "Get Alarm & Event History"},
    {AEView_AlarmStatistics, "View Alarm Statistics", "Alarm Statistics",
     "Unable to show statistics", "Get Alarm Statistics"},
    {AEView_EventStatistics, "View Event Statistics", "Event Statistics",
     "Unable to show statistics", "Get Event Statistics"},
};

TEST_F(ResultLinesTest, TimeRangeCheck) {
  TemporaryArchive archive = generatedArchive(true);
  for (const ViewTexts& v : kViews) {
    SCOPED_TRACE(v.viewTitle.toStdString());
    CAlarmDatabase fresh;
    fresh.hWnd = &owner;
    fresh.setConnectionString(archive.connectionString());
    configureView(fresh, v.view, std::nullopt);
    // Equal times pass: the statement runs.
    fresh.setStartTimeClient(DateTime::fromFields(2026, 12, 18, 10, 0, 0));
    fresh.setEndTimeClient(DateTime::fromFields(2026, 12, 18, 10, 0, 0));
    log.clear();
    EXPECT_TRUE(query(fresh, v.view));
    EXPECT_TRUE(log.last().startsWith("SELECT ")) << log.last().toStdString();
    EXPECT_TRUE(log.last().contains("{ts '2026-12-18 09:00:00'}"));
    // One second later than the end: the message, and nothing runs.
    boxes.clear();
    log.clear();
    fresh.setStartTimeClient(DateTime::fromFields(2026, 12, 18, 10, 0, 1));
    EXPECT_FALSE(query(fresh, v.view));
    EXPECT_TRUE(log.statements().isEmpty());
    expectBoxes({{"Start Time must be before End Time", 64, v.viewTitle}});
    boxes.clear();
  }
}

TEST_F(ResultLinesTest, FilterColumnTheViewLacks) {
  TemporaryArchive archive = generatedArchive(false);
  db.setConnectionString(archive.connectionString());
  for (const ViewTexts& v : kViews) {
    for (const QString& column : {QStringLiteral("Nope"), QStringLiteral("-"), QString()}) {
      SCOPED_TRACE(testing::Message() << v.viewTitle.toStdString() << " '"
                                      << column.toStdString() << "'");
      boxes.clear();
      // A known filter column before it: its condition alone does not stop the request.
      configureView(db, v.view, std::nullopt,
                    {{"Node", FilterCond_Equal, "PLANT1"}, {column, FilterCond_Equal, "x"}});
      log.clear();
      EXPECT_FALSE(query(db, v.view));
      expectBoxes({{"Filter column '" + column + "' is not available in " + v.viewText + "\r" +
                        v.unable,
                    64, v.viewTitle}});
      for (const QString& statement : log.statements())
        EXPECT_FALSE(statement.contains("PLANT1")) << "the query ran";
    }
  }
}

// Names that are reserved words, names of letters beyond ASCII and a name holding "]", on both
// roads: the statements run, and once the view has lost the bracketed column a condition on it
// is the database's error, not a comparison of two texts.
TEST_F(ResultLinesTest, NamesThatAreWordsOfSqlOrHoldBrackets) {
  const QString schema = QString::fromUtf8(
      "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER, StartTime DATETIME, EndTime DATETIME,"
      " Node TEXT, \"Group\" INTEGER, \"Température\" REAL, \"Odd]Name\" TEXT);"
      "INSERT INTO vw_QLX_AlmList VALUES"
      " (1, '2026-12-18 09:30:00.000', NULL, 'N1', 1, 20.5, 'b'),"
      " (2, '2026-12-18 10:30:00.000', NULL, 'N2', 2, 21, 'zzz'),"
      " (3, '2026-12-18 11:30:00.000', NULL, 'N3', 3, 22, 'b');"
      "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
      "INSERT INTO vw_QLX_Attribs VALUES ('Order', 21), ('Größe', 22);"
      "CREATE TABLE vw_QLX_AlmListAttribValues (Alarm_Id INTEGER, AttrID INTEGER, Value TEXT);"
      "INSERT INTO vw_QLX_AlmListAttribValues VALUES (1, 21, 'o1'), (3, 21, 'o3'), (3, 22, 'XL');");
  for (const bool odbc : {false, true}) {
    SCOPED_TRACE(odbc ? "ODBC road" : "SQLite road");
    TemporaryArchive archive = TemporaryArchive::fromSql(schema);
    CAlarmDatabase fresh;
    fresh.hWnd = &owner;
    fresh.setConnectionString(odbc ? archive.odbcConnectionString() : archive.connectionString());
    fresh.setStartTimeClient(db.StartTimeClient());
    fresh.setEndTimeClient(db.EndTimeClient());
    configureView(fresh, AEView_AlarmList,
                  QStringList{"Node", "Group", "Order", QString::fromUtf8("Température"),
                              QString::fromUtf8("Größe")},
                  {{"Odd]Name", FilterCond_Equal, "b"}, {"Order", FilterCond_NotEqual, "x"}},
                  QList<SortEntry>{{"Group", SortOrderDir_Descending}});
    log.clear();
    EXPECT_EQ(joined(fresh.GetAlarmList()),
              QString::fromUtf8("\tNode\tGroup\tOrder\tTempérature\tGröße\tAlmIdx\n"
                                "1\tN3\t3\to3\t22\tXL\t3\n"
                                "2\tN1\t1\to1\t20.5\t\t1"));
    const QString statement = log.last();
    EXPECT_TRUE(statement.contains(QString::fromUtf8(
        "vw_QLX_AlmList.[Group], AlarmAttribute_Order.[Value] AS [Order], "
        "vw_QLX_AlmList.Température, AlarmAttribute_Größe.[Value] AS Größe, ")))
        << statement.toStdString();
    EXPECT_TRUE(statement.contains(" AND [Odd]]Name] = 'b' AND (NOT AlarmAttribute_Order.[Value] = 'x'"))
        << statement.toStdString();
    EXPECT_TRUE(statement.endsWith(" ORDER BY [Group] DESC")) << statement.toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // The archive's view changes under the held discovery.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(archive.path()).constData(), &writer), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(writer, "ALTER TABLE vw_QLX_AlmList DROP COLUMN \"Odd]Name\"", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(writer);
    sqlite3_close(writer);
    EXPECT_FALSE(fresh.GetAlarmList());
    ASSERT_EQ(boxes.boxes().size(), 1);
    const auto& box = boxes.boxes().first();
    EXPECT_TRUE(box.text.startsWith("SQL Error: ")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("no such column: Odd]Name")) << box.text.toStdString();
    EXPECT_EQ(box.flags, 48);
    EXPECT_EQ(box.title, "Get Alarm List");
    boxes.clear();
  }
}

TEST_F(ResultLinesTest, FailingStatementShowsTheDatabasesDescription) {
  // The alarm history offers Extra, which the event history lacks.
  TemporaryArchive archive = TemporaryArchive::fromSql(
      "CREATE TABLE vw_QLX_AlmHist (AlarmID INTEGER, TimeStamp DATETIME, Node TEXT, Extra TEXT);"
      "CREATE TABLE vw_QLX_EvtHist (EventID INTEGER, AlarmID INTEGER, TimeStamp DATETIME,"
      " Node TEXT);"
      "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);");
  db.setConnectionString(archive.connectionString());
  const struct {
    const char* name;
    qint32 view;
    QStringList columns;
    QString title;
  } cases[] = {
      {"event history selects a column its view lacks", AEView_EventHistory, {"TimeStamp", "Extra"},
       "Get Event History"},
      {"combined history: Extra in the event half", AEView_AlarmAndEventHistory,
       {"TimeStamp", "Extra"}, "Get Alarm & Event History"},
      {"combined history without TimeStamp", AEView_AlarmAndEventHistory, {"Node"},
       "Get Alarm & Event History"},
      {"alarm history without a known column: empty select list", AEView_AlarmHistory,
       {"Nothing"}, "Get Alarm History"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    configureView(db, c.view, c.columns);
    EXPECT_FALSE(query(db, c.view));
    // The description is the one the database gives for that statement.
    QString description;
    try {
      ado::Recordset recordset;
      recordset.Open(log.last(), db.GetConnection(), -1, -1, -1);
      ADD_FAILURE() << "the statement ran: " << log.last().toStdString();
    } catch (const QxError& error) {
      description = error.description();
    }
    expectBoxes({{"SQL Error: " + description, 48, c.title}});
  }
}

// Attributes named by a reserved word and by letters beyond ASCII, shown, filtered and sorted on,
// in every statement kind, on both roads and both kinds of archive: each statement runs and
// gives records under the names as written.
TEST_F(ResultLinesTest, ReservedAndNonAsciiAttributeNamesInEveryStatementKind) {
  setWholeWindow();
  const QString size = QString::fromUtf8("Größe");
  const struct {
    qint32 view;
    const char* header;  // the shown fields after the leading tab
  } kinds[] = {
      {AEView_AlarmList, "Node\tOrder\tGröße\tAlmIdx"},
      {AEView_AlarmHistory, "Node\tOrder\tGröße"},
      {AEView_EventHistory, "Node\tOrder\tGröße"},
      {AEView_AlarmAndEventHistory, "TimeStamp\tNode\tOrder\tGröße"},
      {AEView_AlarmStatistics, "Node\tOrder\tGröße\tTotal Time\tCount"},
      {AEView_EventStatistics, "Node\tOrder\tGröße\tCount"},
  };
  for (const bool companions : {true, false}) {
    TemporaryArchive archive = generatedArchive(companions);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(archive.path()).constData(), &writer), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(writer,
                           "UPDATE Attributes SET Name = 'Order' WHERE AttrID ="
                           " (SELECT min(AttrID) FROM Attributes);"
                           "UPDATE Attributes SET Name = 'Größe' WHERE AttrID ="
                           " (SELECT max(AttrID) FROM Attributes);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(writer);
    sqlite3_close(writer);
    for (const bool odbc : {false, true}) {
      SCOPED_TRACE(std::string(companions ? "with companions, " : "without companions, ") +
                   (odbc ? "ODBC road" : "SQLite road"));
      CAlarmDatabase fresh;
      fresh.hWnd = &owner;
      fresh.setConnectionString(odbc ? archive.odbcConnectionString()
                                     : archive.connectionString());
      fresh.setStartTimeClient(db.StartTimeClient());
      fresh.setEndTimeClient(db.EndTimeClient());
      for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.header);
        QStringList columns{"Node", "Order", size};
        if (kind.view == AEView_AlarmAndEventHistory) columns.prepend("TimeStamp");
        configureView(fresh, kind.view, columns,
                      {{"Order", FilterCond_NotEqual, "none"}, {size, FilterCond_NotEqual, "none"}},
                      QList<SortEntry>{{"Order", SortOrderDir_Descending},
                                       {size, SortOrderDir_Ascending}});
        log.clear();
        const ResultLines lines = query(fresh, kind.view);
        ASSERT_TRUE(lines) << log.last().toStdString();
        EXPECT_EQ(lines->first(), u'\t' + QString::fromUtf8(kind.header));
        EXPECT_GT(lines->size(), 1);
        EXPECT_TRUE(log.last().contains("[Order]")) << log.last().toStdString();
        EXPECT_FALSE(log.last().contains("[Größe]")) << log.last().toStdString();
        EXPECT_TRUE(boxes.boxes().isEmpty());
      }
    }
  }
}

}  // namespace
