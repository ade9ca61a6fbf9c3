// Column discovery: the probe's fields with their millisecond companions paired, the attribute
// catalogue behind them, the held result, the probe's failure message, and the selected details.
#include <gtest/gtest.h>

#include "database/DatabaseTestSupport.h"
#include "platform/QxError.h"

namespace {

using namespace db_test;

// "Name|NameMS|AttrID" of every record, in order.
QStringList described(const ColumnDetailsCollectionPtr& details) {
  QStringList result;
  if (!details) return {"<none>"};
  for (const CColumnDetailsPtr& d : *details)
    result << d->Name + u'|' + d->NameMS + u'|' + QString::number(d->AttrID);
  return result;
}

const QStringList kAttributes = {"Area||10", "Priority||11", "Alarm Class||12", "Shift||14"};

QStringList withAttributes(QStringList columns) { return columns + kAttributes; }

// An archive whose vw_QLX_AlmList has the fields given after AlarmID, with the catalogue rows.
TemporaryArchive listArchive(const QString& fields, const QString& catalogueRows) {
  QString sql = "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER" +
                (fields.isEmpty() ? QString() : ", " + fields) +
                ");"
                "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);";
  if (!catalogueRows.isEmpty()) sql += "INSERT INTO vw_QLX_Attribs VALUES " + catalogueRows + ";";
  return TemporaryArchive::fromSql(sql);
}

class Discovery : public DatabaseTest {
 protected:
  Discovery() { setWholeWindow(); }
};

TEST_F(Discovery, GeneratedArchivesOfBothKinds) {
  const struct {
    const char* kind;
    bool companions;
    QStringList alarmList, alarmHistory, eventHistory;
  } cases[] = {
      {"companions", true,
       withAttributes({"AlarmID||-1", "StartTime|StartTimeMS|-1", "EndTime|EndTimeMS|-1",
                       "AckTime||-1", "Node||-1", "Tag||-1", "EventText||-1", "StartEvent||-1",
                       "LastEvent||-1", "StartValue||-1", "LastValue||-1", "Unit||-1"}),
       withAttributes({"AlarmID||-1", "TimeStamp|TimeStampMS|-1", "Node||-1", "Tag||-1",
                       "EventText||-1", "Event||-1", "Value||-1", "Unit||-1"}),
       withAttributes({"EventID||-1", "AlarmID||-1", "TimeStamp|TimeStampMS|-1", "Node||-1",
                       "Tag||-1", "EventText||-1", "Event||-1", "Value||-1", "Unit||-1"})},
      {"plain", false,
       withAttributes({"AlarmID||-1", "StartTime||-1", "EndTime||-1", "AckTime||-1", "Node||-1",
                       "Tag||-1", "EventText||-1", "StartEvent||-1", "LastEvent||-1",
                       "StartValue||-1", "LastValue||-1", "Unit||-1"}),
       withAttributes({"AlarmID||-1", "TimeStamp||-1", "Node||-1", "Tag||-1", "EventText||-1",
                       "Event||-1", "Value||-1", "Unit||-1"}),
       withAttributes({"EventID||-1", "AlarmID||-1", "TimeStamp||-1", "Node||-1", "Tag||-1",
                       "EventText||-1", "Event||-1", "Value||-1", "Unit||-1"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TemporaryArchive archive = generatedArchive(c.companions);
    CAlarmDatabase fresh;
    fresh.setConnectionString(archive.connectionString());
    EXPECT_EQ(described(fresh.GetAlarmListAllColumns()), c.alarmList);
    EXPECT_EQ(fresh.bHasMSColumns, c.companions);
    EXPECT_EQ(described(fresh.GetAlarmStatAllColumns()), c.alarmList);
    EXPECT_EQ(described(fresh.GetAlarmHistoryAllColumns()), c.alarmHistory);
    EXPECT_EQ(described(fresh.GetEventStatAllColumns()), c.eventHistory);
    EXPECT_EQ(fresh.bHasMSColumns, c.companions);
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Discovery, PairingAndTheAttributeCatalogue) {
  const struct {
    const char* name;
    QString fields, catalogue;
    QStringList expected;
    bool hasMSColumns;
  } cases[] = {
      {"base, then companion", "TimeStamp DATETIME, TimeStampMS INTEGER", "",
       {"AlarmID||-1", "TimeStamp|TimeStampMS|-1"}, true},
      {"companion before its base", "TimeStampMS INTEGER, TimeStamp DATETIME", "",
       {"AlarmID||-1", "TimeStampMS||-1", "TimeStamp||-1"}, false},
      {"companion in other letter case keeps its spelling", "TimeStamp DATETIME, timestampMS INTEGER",
       "", {"AlarmID||-1", "TimeStamp|timestampMS|-1"}, true},
      {"suffix in lower case does not pair", "TimeStamp DATETIME, TimeStampms INTEGER", "",
       {"AlarmID||-1", "TimeStamp||-1", "TimeStampms||-1"}, false},
      {"a field MS alone", "MS INTEGER", "", {"AlarmID||-1", "MS||-1"}, false},
      {"companion without a base", "EndTimeMS INTEGER", "", {"AlarmID||-1", "EndTimeMS||-1"}, false},
      {"attribute named like a column is dropped", "Node TEXT", "('node', 5), ('Area', 6)",
       {"AlarmID||-1", "Node||-1", "Area||6"}, false},
      {"two catalogue rows of one name: the first stays", "Node TEXT",
       "('Area', 5), ('AREA', 6), ('Minus', -3)", {"AlarmID||-1", "Node||-1", "Area||5", "Minus||-3"},
       false},
      {"empty catalogue", "Node TEXT, Tag TEXT", "", {"AlarmID||-1", "Node||-1", "Tag||-1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryArchive archive = listArchive(c.fields, c.catalogue);
    CAlarmDatabase fresh;
    fresh.setConnectionString(archive.connectionString());
    EXPECT_EQ(described(fresh.GetAlarmListAllColumns()), c.expected);
    EXPECT_EQ(fresh.bHasMSColumns, c.hasMSColumns);
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Discovery, HeldResultIsReusedAndEachHolderProbesOnItsOwn) {
  TemporaryArchive archive = generatedArchive(false);
  db.setConnectionString(archive.connectionString());
  // Statements as kinds: the probes by view, the catalogue, and the queries.
  auto kinds = [&] {
    QStringList result;
    for (const QString& statement : log.statements()) {
      if (statement == kCatalogue)
        result << "catalogue";
      else if (statement.endsWith(" WHERE AlarmID = 0 AND AlarmID <> 0"))
        result << "probe " + statement.section(u' ', 3, 3);
      else
        result << "query";
    }
    return result;
  };

  db.setView(AEView_AlarmList);
  ASSERT_TRUE(db.GetAlarmList());
  ASSERT_TRUE(db.GetAlarmList());
  db.setView(AEView_AlarmStatistics);
  ASSERT_TRUE(db.GetAlarmStatistics());
  EXPECT_EQ(kinds(), QStringList({"probe vw_QLX_AlmList", "catalogue", "query", "query",
                                  "probe vw_QLX_AlmList", "catalogue", "query"}));
  // The held collection itself is served.
  EXPECT_EQ(db.GetAlarmListAllColumns(), db.GetAlarmListAllColumns());
  EXPECT_NE(db.GetAlarmListAllColumns(), db.GetAlarmStatAllColumns());

  // The three history views share one discovery; the event statistics have their own.
  log.clear();
  for (qint32 view : {AEView_AlarmHistory, AEView_EventHistory, AEView_AlarmAndEventHistory}) {
    db.setView(view);
    ASSERT_TRUE(view == AEView_AlarmHistory  ? db.GetAlarmHistory()
                : view == AEView_EventHistory ? db.GetEventHistory()
                                              : db.GetAlarmAndEventHistory());
  }
  db.setView(AEView_EventStatistics);
  ASSERT_TRUE(db.GetEventStatistics());
  EXPECT_EQ(kinds(), QStringList({"probe vw_QLX_AlmHist", "catalogue", "query", "query", "query",
                                  "probe vw_QLX_EvtHist", "catalogue", "query"}));
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Discovery, FailingProbeShowsItsMessageOnEveryRequest) {
  const QString kTables = QStringLiteral(
      "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
      "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER, StartTime DATETIME, EndTime DATETIME,"
      " Node TEXT, Tag TEXT);"
      "CREATE TABLE vw_QLX_AlmHist (AlarmID INTEGER, TimeStamp DATETIME, Node TEXT, Tag TEXT);"
      "CREATE TABLE vw_QLX_EvtHist (EventID INTEGER, AlarmID INTEGER, TimeStamp DATETIME,"
      " Event TEXT, EventText TEXT);");
  const struct {
    const char* name;
    QString missingView;
    qint32 view;
  } cases[] = {
      {"alarm list", "vw_QLX_AlmList", AEView_AlarmList},
      {"alarm statistics", "vw_QLX_AlmList", AEView_AlarmStatistics},
      {"event history probes the alarm history", "vw_QLX_AlmHist", AEView_EventHistory},
      {"combined history", "vw_QLX_AlmHist", AEView_AlarmAndEventHistory},
      {"event statistics", "vw_QLX_EvtHist", AEView_EventStatistics},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    TemporaryArchive archive =
        TemporaryArchive::fromSql(kTables + "DROP TABLE " + c.missingView + ";");
    CAlarmDatabase fresh;
    fresh.hWnd = &owner;
    fresh.setConnectionString(archive.connectionString());
    fresh.setStartTimeClient(db.StartTimeClient());
    fresh.setEndTimeClient(db.EndTimeClient());
    fresh.setView(c.view);
    auto request = [&] {
      switch (c.view) {
        case AEView_AlarmList: return fresh.GetAlarmList();
        case AEView_AlarmStatistics: return fresh.GetAlarmStatistics();
        case AEView_EventHistory: return fresh.GetEventHistory();
        case AEView_AlarmAndEventHistory: return fresh.GetAlarmAndEventHistory();
        default: return fresh.GetEventStatistics();
      }
    };
    EXPECT_FALSE(request());
    EXPECT_FALSE(request());
    const QString text = "Unable to fetch column names from view " + c.missingView +
                         "!\rMake sure the Quarlex views have been installed on the SQL Server.";
    expectBoxes({{text, 48, "Fetching column names"}, {text, 48, "Fetching column names"}});
  }
}

TEST_F(Discovery, CatalogueErrorsArePassedOnAndKeepWhatWasRead) {
  const struct {
    const char* name;
    QString catalogue;  // SQL after the view
    qint32 number;
  } cases[] = {
      {"catalogue missing", "", -1},
      {"id outside 16 bits", "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
                             "INSERT INTO vw_QLX_Attribs VALUES ('Area', 5), ('Big', 40000);",
       ErrorNumber::Overflow},
      {"null name", "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
                    "INSERT INTO vw_QLX_Attribs VALUES ('Area', 5), (NULL, 6);",
       ErrorNumber::InvalidUseOfNull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryArchive archive = TemporaryArchive::fromSql(
        "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER, StartTime DATETIME, EndTime DATETIME,"
        " Node TEXT);" + c.catalogue);
    CAlarmDatabase fresh;
    fresh.hWnd = &owner;
    fresh.setConnectionString(archive.connectionString());
    fresh.setStartTimeClient(db.StartTimeClient());
    fresh.setEndTimeClient(db.EndTimeClient());
    fresh.CurrentColumns->Clear();
    fresh.CurrentColumns->Add("Node");
    try {
      fresh.GetAlarmList();
      ADD_FAILURE() << "no error";
    } catch (const QxError& error) {
      if (c.number != -1) {
        EXPECT_EQ(error.number(), c.number);
      }
      EXPECT_TRUE(error.description().startsWith(
          "CAlarmDatabase::GetAlarmList() CAlarmDatabase::GetAlarmListAllColumns() "))
          << error.description().toStdString();
    }
    // What was read before the error is held and serves the next request.
    const QStringList held = described(fresh.GetAlarmListAllColumns());
    EXPECT_EQ(held.mid(0, 4),
              QStringList({"AlarmID||-1", "StartTime||-1", "EndTime||-1", "Node||-1"}));
    EXPECT_EQ(held.size(), c.number == -1 ? 4 : 5);
    EXPECT_TRUE(fresh.GetAlarmList());
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Discovery, BuildColumnDetailsCollectionTakesTheKnownSelectedColumnsOnce) {
  TemporaryArchive archive = listArchive("Tag TEXT, Node TEXT", "('Area', 5)");
  db.setConnectionString(archive.connectionString());
  const ColumnDetailsCollectionPtr all = db.GetAlarmListAllColumns();
  ASSERT_TRUE(all);
  const struct {
    const char* name;
    QStringList selected;
    QStringList expected;
  } cases[] = {
      {"as the database spells it, once", {"TAG", "Unknown", "tag"}, {"Tag||-1"}},
      {"selection order, attributes too", {"area", "Node", "Tag"}, {"Area||5", "Node||-1", "Tag||-1"}},
      {"empty selection", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys are fixed when a column is added, so a name that differs from an earlier one only in
    // letter case is given after the add (as a script can).
    Columns selected;
    for (const QString& name : c.selected)
      selected.Add("key" + QString::number(selected.Count()))->Name = name;
    const ColumnDetailsCollectionPtr result = db.BuildColumnDetailsCollection(all, selected);
    ASSERT_TRUE(result);
    EXPECT_EQ(described(result), c.expected);
    // The records are the discovery's own.
    for (const CColumnDetailsPtr& d : *result) EXPECT_EQ(d, all->Find(d->Name));
  }
  Columns some;
  some.Add("Tag");
  EXPECT_FALSE(db.BuildColumnDetailsCollection(nullptr, some));
}

}  // namespace
