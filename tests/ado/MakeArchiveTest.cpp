// The archive generator: deterministic archives of both kinds whose views have the fields the
// control reads, and the time-stamp convention of each kind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <memory>

#include "common/ArchiveFixture.h"
#include "platform/DateTime.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace {

using testing_support::TemporaryArchive;

const QStringList kSmall = {"--alarms", "30",  "--history",    "100",
                            "--events", "20",  "--end",        "2024-06-01 12:00:00",
                            "--span-hours", "24", "--active-percent", "20"};

// Every table's rows as text, tables in name order.
QString dump(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  QString out;
  sqlite3_stmt* tables = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1,
                     &tables, nullptr);
  while (sqlite3_step(tables) == SQLITE_ROW) {
    const QString table = QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
    out += "== " + table + "\n";
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").toUtf8().constData(), -1, &rows,
                       nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(rows); ++i)
        out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, i))) +
               u'|';
      out += u'\n';
    }
    sqlite3_finalize(rows);
  }
  sqlite3_finalize(tables);
  sqlite3_close(db);
  return out;
}

class Generated : public testing::Test {
 protected:
  std::shared_ptr<ado::Connection> open(const TemporaryArchive& archive) {
    auto connection = std::make_shared<ado::Connection>();
    connection->Open(archive.connectionString());
    return connection;
  }
  QStringList fieldNames(const std::shared_ptr<ado::Connection>& connection, const QString& view) {
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + view + " WHERE 1 = 0", connection);
    QStringList names;
    for (ado::Field field : rs.Fields()) names.append(field.Name());
    return names;
  }
  QList<QVariantList> rows(const std::shared_ptr<ado::Connection>& connection,
                           const QString& statement) {
    ado::Recordset rs;
    rs.Open(statement, connection);
    QList<QVariantList> out;
    for (; !rs.Eof(); rs.MoveNext()) {
      QVariantList row;
      for (ado::Field field : rs.Fields()) row.append(field.Value());
      out.append(row);
    }
    return out;
  }
  qint64 scalar(const std::shared_ptr<ado::Connection>& connection, const QString& statement) {
    return rows(connection, statement).value(0).value(0).toLongLong();
  }
};

TEST_F(Generated, SameSeedGivesTheSameArchive) {
  for (const char* kind : {"companions", "plain"}) {
    const QStringList options = kSmall + QStringList{"--kind", kind, "--seed", "42"};
    const TemporaryArchive a = TemporaryArchive::generated(options);
    const TemporaryArchive b = TemporaryArchive::generated(options);
    const TemporaryArchive other =
        TemporaryArchive::generated(kSmall + QStringList{"--kind", kind, "--seed", "43"});
    const QString dumpA = dump(a.path());
    EXPECT_GT(dumpA.size(), 1000);
    EXPECT_EQ(dumpA, dump(b.path())) << kind;
    EXPECT_NE(dumpA, dump(other.path())) << kind;
  }
}

struct KindCase {
  const char* kind;
  QStringList list, history, events, attributeValues;
};

TEST_F(Generated, BothKindsHaveTheViewsAndFields) {
  const KindCase kinds[] = {
      {"companions",
       {"AlarmID", "StartTime", "StartTimeMS", "EndTime", "EndTimeMS", "AckTime", "Node", "Tag",
        "EventText", "StartEvent", "LastEvent", "StartValue", "LastValue", "Unit"},
       {"AlarmID", "TimeStamp", "TimeStampMS", "Node", "Tag", "EventText", "Event", "Value",
        "Unit"},
       {"EventID", "AlarmID", "TimeStamp", "TimeStampMS", "Node", "Tag", "EventText", "Event",
        "Value", "Unit"},
       {"Alarm_Id", "Alarm_Modified_On", "Alarm_Modified_On_Ms", "AttrID", "Value"}},
      {"plain",
       {"AlarmID", "StartTime", "EndTime", "AckTime", "Node", "Tag", "EventText", "StartEvent",
        "LastEvent", "StartValue", "LastValue", "Unit"},
       {"AlarmID", "TimeStamp", "Node", "Tag", "EventText", "Event", "Value", "Unit"},
       {"EventID", "AlarmID", "TimeStamp", "Node", "Tag", "EventText", "Event", "Value", "Unit"},
       {"Alarm_Id", "Alarm_Modified_On", "AttrID", "Value"}},
  };
  for (const KindCase& k : kinds) {
    const TemporaryArchive archive =
        TemporaryArchive::generated(kSmall + QStringList{"--kind", k.kind});
    const auto connection = open(archive);
    EXPECT_EQ(fieldNames(connection, "vw_QLX_AlmList"), k.list) << k.kind;
    EXPECT_EQ(fieldNames(connection, "vw_QLX_AlmHist"), k.history) << k.kind;
    EXPECT_EQ(fieldNames(connection, "vw_QLX_EvtHist"), k.events) << k.kind;
    EXPECT_EQ(fieldNames(connection, "vw_QLX_AlmHistAttribValues"), k.attributeValues) << k.kind;
    EXPECT_EQ(fieldNames(connection, "vw_QLX_Attribs"), QStringList({"Name", "AttrID"}));
    EXPECT_EQ(fieldNames(connection, "vw_QLX_AlmListAttribValues"),
              QStringList({"Alarm_Id", "AttrID", "Value"}));
    EXPECT_EQ(fieldNames(connection, "vw_QLX_EvtHistAttribValues"),
              QStringList({"EventID", "AttrID", "Value"}));

    // The counts asked for, some alarms still active, every stamp inside the span.
    EXPECT_EQ(scalar(connection, "SELECT count(*) FROM vw_QLX_AlmList"), 30);
    EXPECT_EQ(scalar(connection, "SELECT count(*) FROM vw_QLX_AlmHist"), 100);
    EXPECT_EQ(scalar(connection, "SELECT count(*) FROM vw_QLX_EvtHist"), 20);
    EXPECT_GT(scalar(connection, "SELECT count(*) FROM vw_QLX_AlmList WHERE EndTime IS NULL"), 0);
    EXPECT_EQ(scalar(connection, "SELECT count(*) FROM vw_QLX_AlmHist WHERE TimeStamp < "
                                 "{ts '2024-05-31 12:00:00'} OR TimeStamp > "
                                 "{ts '2024-06-01 12:00:01'}"),
              0);
    EXPECT_EQ(scalar(connection, "SELECT count(*) FROM vw_QLX_Attribs"), 4);
    // Each history record finds its attribute values by the join the statements make.
    const QString msKey = QString(k.kind) == "companions"
                              ? "vw_QLX_AlmHist.TimeStampMS = A.Alarm_Modified_On_Ms AND "
                              : "";
    EXPECT_EQ(scalar(connection,
                     "SELECT count(A.[Value]) FROM vw_QLX_AlmHist LEFT OUTER JOIN "
                     "vw_QLX_AlmHistAttribValues A ON vw_QLX_AlmHist.AlarmID = A.Alarm_Id AND " +
                         msKey +
                         "vw_QLX_AlmHist.[TimeStamp] = A.Alarm_Modified_On AND A.AttrID = "
                         "(SELECT AttrID FROM vw_QLX_Attribs WHERE Name = 'Priority')"),
              100);
  }
}

TEST_F(Generated, TimeStampsFollowTheConventionOfTheirKind) {
  const QString stamps =
      "SELECT StartTime, StartTimeMS FROM vw_QLX_AlmList UNION ALL "
      "SELECT EndTime, EndTimeMS FROM vw_QLX_AlmList WHERE EndTime IS NOT NULL UNION ALL "
      "SELECT TimeStamp, TimeStampMS FROM vw_QLX_AlmHist UNION ALL "
      "SELECT TimeStamp, TimeStampMS FROM vw_QLX_EvtHist UNION ALL "
      "SELECT AckTime, NULL FROM vw_QLX_AlmList WHERE AckTime IS NOT NULL";
  {
    // With companions: every UTC stamp holds its whole second plus exactly 400 ms; the
    // milliseconds are in the companion.
    const TemporaryArchive archive =
        TemporaryArchive::generated(kSmall + QStringList{"--kind", "companions"});
    const auto connection = open(archive);
    QSet<qint64> companions;
    for (const QVariantList& row : rows(connection, stamps)) {
      ASSERT_EQ(row[0].metaType(), QMetaType::fromType<DateTime>());
      EXPECT_EQ(row[0].value<DateTime>().fields().millisecond, 400);
      if (row[1].isNull()) continue;
      EXPECT_GE(row[1].toLongLong(), 0);
      EXPECT_LE(row[1].toLongLong(), 999);
      companions.insert(row[1].toLongLong());
    }
    EXPECT_GT(companions.size(), 20);
  }
  {
    // Without companions: every stamp is UTC with its own milliseconds.
    const TemporaryArchive archive =
        TemporaryArchive::generated(kSmall + QStringList{"--kind", "plain"});
    const auto connection = open(archive);
    const QString plainStamps =
        "SELECT StartTime FROM vw_QLX_AlmList UNION ALL SELECT TimeStamp FROM vw_QLX_AlmHist";
    QSet<int> milliseconds;
    for (const QVariantList& row : rows(connection, plainStamps)) {
      ASSERT_EQ(row[0].metaType(), QMetaType::fromType<DateTime>());
      milliseconds.insert(row[0].value<DateTime>().fields().millisecond);
    }
    EXPECT_GT(milliseconds.size(), 20);
  }
}

TEST_F(Generated, BadOptionsAreRefusedWithAMessage) {
  const QStringList bad[] = {
      {"--kind", "fancy"}, {"--alarms", "-3"}, {"--end", "yesterday"}, {"--nodes", "9"},
      {"--alarms", "0", "--history", "5"}, {"--frobnicate", "1"},
  };
  for (const QStringList& options : bad) {
    QProcess generator;
    generator.start(testing_support::makeArchiveProgram(),
                    QStringList{"--output", "/nonexistent-dir/never.db"} + options);
    ASSERT_TRUE(generator.waitForFinished(30000));
    EXPECT_EQ(generator.exitCode(), 2) << options.join(' ').toStdString();
    EXPECT_TRUE(generator.readAllStandardError().startsWith("quarlex-make-archive: "))
        << options.join(' ').toStdString();
  }
}

}  // namespace
