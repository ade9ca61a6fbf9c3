// Alarm and event statistics: runs of equal shown values counted (and, for alarms, timed inside
// the range) on the client, each line placed by the view's sort order; and the errors that the
// statistics pass on or report.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

#include "database/DatabaseTestSupport.h"
#include "platform/QxError.h"
#include "platform/ado/Connection.h"

namespace {

using namespace db_test;

// Event rows (time stamp, Event, EventText) for a vw_QLX_EvtHist whose Event column compares
// with the collation given.
QString eventArchive(const QString& rows, const QString& collation = QString()) {
  QString sql =
      "CREATE TABLE vw_QLX_EvtHist (EventID INTEGER PRIMARY KEY, AlarmID INTEGER,"
      " TimeStamp DATETIME, Event TEXT " + collation + ", EventText TEXT, Node TEXT);"
      "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);";
  if (!rows.isEmpty())
    sql += "INSERT INTO vw_QLX_EvtHist (TimeStamp, Event, EventText) VALUES " + rows + ";";
  return sql;
}

// Alarm rows (StartTime, EndTime, Node, Tag) with a Priority attribute of 1 for the first alarm.
QString alarmArchive(const QString& rows) {
  QString sql =
      "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER PRIMARY KEY, StartTime DATETIME,"
      " EndTime DATETIME, Node TEXT, Tag TEXT);"
      "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
      "INSERT INTO vw_QLX_Attribs VALUES ('Priority', 11);"
      "CREATE TABLE vw_QLX_AlmListAttribValues (Alarm_Id INTEGER, AttrID INTEGER, Value TEXT);"
      "INSERT INTO vw_QLX_AlmListAttribValues VALUES (1, 11, '1');";
  if (!rows.isEmpty())
    sql += "INSERT INTO vw_QLX_AlmList (StartTime, EndTime, Node, Tag) VALUES " + rows + ";";
  return sql;
}

// A stored stamp of an archive without companion columns.
QString stored(const QDateTime& utc) {
  return u'\'' + utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + u'\'';
}

// The seconds a "Total Time" text D:HH:MM:SS.mmm stands for.
double seconds(const QString& totalTime) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^(-?)(\\d+):(\\d\\d):(\\d\\d):(\\d\\d)\\.(\\d\\d\\d)$"))
          .match(totalTime);
  if (!m.hasMatch()) {
    ADD_FAILURE() << "no duration: " << totalTime.toStdString();
    return 0;
  }
  const double value = m.captured(2).toInt() * 86400.0 + m.captured(3).toInt() * 3600.0 +
                       m.captured(4).toInt() * 60.0 + m.captured(5).toInt() +
                       m.captured(6).toInt() / 1000.0;
  return m.captured(1).isEmpty() ? value : -value;
}

struct StatisticsCase {
  const char* name;
  QString archive;
  std::optional<QStringList> columns;
  std::optional<QList<SortEntry>> sortOrder;
  QList<FilterEntry> filter;
  bool showOldActiveAlarms;
  QStringList expected;
};

class Statistics : public DatabaseTest {
 protected:
  // 09:00 to 12:00 UTC, 10:00 to 13:00 in Berlin.
  Statistics() {
    setWindowUtc(DateTime::fromFields(2026, 12, 18, 9, 0, 0), DateTime::fromFields(2026, 12, 18, 12, 0, 0));
  }

  void expectLines(qint32 view, const QList<StatisticsCase>& cases) {
    for (const StatisticsCase& c : cases) {
      SCOPED_TRACE(c.name);
      TemporaryArchive archive = TemporaryArchive::fromSql(c.archive);
      CAlarmDatabase fresh;
      fresh.hWnd = &owner;
      fresh.setConnectionString(archive.connectionString());
      fresh.setStartTimeClient(db.StartTimeClient());
      fresh.setEndTimeClient(db.EndTimeClient());
      fresh.ShowOldActiveAlarms = c.showOldActiveAlarms;
      configureView(fresh, view, c.columns, c.filter, c.sortOrder);
      EXPECT_EQ(joined(query(fresh, view)), c.expected.join(u'\n'));
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
  }

  // The error a query passes on.
  QxError errorOf(qint32 view, const QString& archiveSql, const std::optional<QStringList>& columns,
                  const std::optional<QList<SortEntry>>& sortOrder = std::nullopt) {
    TemporaryArchive archive = TemporaryArchive::fromSql(archiveSql);
    db.setConnectionString(archive.connectionString());
    configureView(db, view, columns, {}, sortOrder);
    try {
      query(db, view);
    } catch (const QxError& error) {
      return error;
    }
    ADD_FAILURE() << "no error";
    return QxError(0, QString());
  }
};

TEST_F(Statistics, EventRuns) {
  const QList<SortEntry> none;
  expectLines(AEView_EventStatistics, {
      {"no matching record: the header alone",
       eventArchive("('2026-12-18 08:00:00.000', 'A', 'x')"), QStringList{"Event"}, std::nullopt,
       {}, false, {"\tEvent\tCount"}},
      {"one record", eventArchive("('2026-12-18 10:00:00.000', 'LOGIN', 'Logged on')"),
       std::nullopt, std::nullopt, {}, false, {"\tEvent\tEventText\tCount", "\tLOGIN\tLogged on\t1"}},
      // NULL, '', ' A', 'A', 'A ', 'B' in the database's order: blanks trimmed, Null empty; the
      // default order (Count descending) keeps equal counts in the statement's order.
      {"runs with blanks and Null",
       eventArchive("('2026-12-18 10:00:00.000', 'B', ''), ('2026-12-18 10:00:00.000', NULL, ''),"
                    "('2026-12-18 10:00:00.000', 'A ', ''), ('2026-12-18 10:00:00.000', 'C', ''),"
                    "('2026-12-18 10:00:00.000', '', ''), ('2026-12-18 10:00:00.000', 'B', ''),"
                    "('2026-12-18 10:00:00.000', ' A', ''), ('2026-12-18 10:00:00.000', 'A', ''),"
                    "('2026-12-18 10:00:00.000', 'B', '')"),
       QStringList{"Event"}, std::nullopt, {}, false,
       {"\tEvent\tCount", "\tA\t3", "\tB\t3", "\t\t2", "\tC\t1"}},
      // The database orders without regard to case and delivers the values interleaved; keys
      // compare with case, so every change starts a new run.
      {"case-interleaved values",
       eventArchive("('2026-12-18 10:00:00.000', 'pump', 'x'), ('2026-12-18 10:00:01.000', 'PUMP', 'x'),"
                    "('2026-12-18 10:00:02.000', 'pump', 'x'), ('2026-12-18 10:00:03.000', 'pump', 'x')",
                    "COLLATE NOCASE"),
       QStringList{"Event"}, none, {}, false,
       {"\tEvent\tCount", "\tpump\t1", "\tPUMP\t1", "\tpump\t2"}},
      // A date-time key is the general date text as stored: to the whole second, no conversion.
      {"time stamps as keys",
       eventArchive("('2026-12-18 10:00:00.100', 'E', ''), ('2026-12-18 10:00:00.200', 'E', ''),"
                    "('2026-12-18 10:00:00.600', 'E', '')"),
       QStringList{"TimeStamp"}, QList<SortEntry>{}, {}, false,
       {"\tTimeStamp\tCount", "\t12/18/2026 10:00:00 AM\t2", "\t12/18/2026 10:00:01 AM\t1"}},
      {"the range's ends are included, outside is not",
       eventArchive("('2026-12-18 09:00:00.000', 'E', ''), ('2026-12-18 12:00:00.000', 'E', ''),"
                    "('2026-12-18 12:00:00.001', 'E', ''), ('2026-12-18 08:59:59.999', 'E', '')"),
       QStringList{"Event"}, std::nullopt, {}, false, {"\tEvent\tCount", "\tE\t2"}},
  });
}

TEST_F(Statistics, AlarmRunsAreTimedInsideTheRange) {
  // N1/T1: 30 min 0.5 s inside, and 45 min of an alarm begun before the range; N2/T2: clipped at
  // the range's end; N3/T3: spans the whole range; N4/T4: ends before it starts.
  const QString archive = alarmArchive(
      "('2026-12-18 09:30:00.000', '2026-12-18 10:00:00.500', 'N1', 'T1'),"
      "('2026-12-18 08:00:00.000', '2026-12-18 09:45:00.000', 'N1', 'T1'),"
      "('2026-12-18 11:30:00.000', '2026-12-18 13:00:00.000', 'N2', 'T2'),"
      "('2026-12-18 08:00:00.000', '2026-12-18 13:00:00.000', 'N3', 'T3'),"
      "('2026-12-18 10:00:00.000', '2026-12-18 09:50:00.000', 'N4', 'T4')");
  expectLines(AEView_AlarmStatistics, {
      // Count descending, then Total Time descending; durations compare as right-aligned texts,
      // so the negative one, a character longer, counts as the longest.
      {"default columns and order", archive, std::nullopt, std::nullopt, {}, false,
       {"\tNode\tTag\tTotal Time\tCount", "\tN1\tT1\t0:01:15:00.500\t2",
        "\tN4\tT4\t-0:00:10:00.000\t1", "\tN3\tT3\t0:03:00:00.000\t1",
        "\tN2\tT2\t0:00:30:00.000\t1"}},
      {"no shown column: one line of all", archive, QStringList{}, std::nullopt, {}, false,
       {"\tTotal Time\tCount", "\t0:04:35:00.500\t5"}},
      {"a filter-only attribute shows in no line", archive, QStringList{"Tag"}, std::nullopt,
       {{"Priority", FilterCond_Equal, "1"}}, false,
       {"\tTag\tTotal Time\tCount", "\tT1\t0:00:30:00.500\t1"}},
      // With companions a stamp at a whole second plus 400 ms is UTC, any other local; the
      // companions add their milliseconds.
      {"companion columns",
       "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER, StartTime DATETIME, StartTimeMS INTEGER,"
       " EndTime DATETIME, EndTimeMS INTEGER, Node TEXT);"
       "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
       "INSERT INTO vw_QLX_AlmList VALUES"
       " (1, '2026-12-18 09:30:00.400', 250, '2026-12-18 10:00:00.400', 750, 'UTC'),"
       " (2, '2026-12-18 11:00:00.400', 0, '2026-12-18 11:10:00.000', 0, 'MIXED'),"
       " (3, '2026-12-18 11:00:00.000', NULL, '2026-12-18 11:10:00.000', 5, 'LOCAL')",
       QStringList{"Node"}, QList<SortEntry>{}, {}, false,
       {"\tNode\tTotal Time\tCount", "\tLOCAL\t0:00:10:00.005\t1",
        "\tMIXED\t-0:00:50:00.000\t1", "\tUTC\t0:00:30:00.500\t1"}},
      {"no matching record", alarmArchive("('2026-12-18 06:00:00.000', '2026-12-18 07:00:00.000', 'N', 'T')"),
       std::nullopt, std::nullopt, {}, false, {"\tNode\tTag\tTotal Time\tCount"}},
  });
}

TEST_F(Statistics, ActiveAlarmsCountToThePresentButNotPastTheEnd) {
  const QDateTime now = QDateTime::currentDateTimeUtc().addMSecs(
      -(QDateTime::currentDateTimeUtc().time().msec()));
  const QString rows = "(" + stored(now.addSecs(-3600)) + ", NULL, 'ACTIVE', 'T'), (" +
                       stored(now.addSecs(-3 * 3600)) + ", NULL, 'OLD', 'T')";
  TemporaryArchive archive = TemporaryArchive::fromSql(alarmArchive(rows));
  db.setConnectionString(archive.connectionString());
  configureView(db, AEView_AlarmStatistics, QStringList{"Node"}, {}, QList<SortEntry>{{"Node", 0}});
  auto at = [](const QDateTime& t) { return DateTime::fromDateAndTime(t.date(), t.time()); };

  const struct {
    const char* name;
    int endFromNow;  // seconds
    bool showOld;
    QList<std::pair<QString, double>> expected;  // Node, seconds
  } cases[] = {
      {"range ends in the future", 3600, false, {{"ACTIVE", 3600}}},
      // Begun before the range, still active: counted from the range's start.
      {"old active alarms too", 3600, true, {{"ACTIVE", 3600}, {"OLD", 7200}}},
      {"range ended half an hour ago", -1800, false, {{"ACTIVE", 1800}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setWindowUtc(at(now.addSecs(-7200)), at(now.addSecs(c.endFromNow)));
    db.ShowOldActiveAlarms = c.showOld;
    const ResultLines lines = db.GetAlarmStatistics();
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), c.expected.size() + 1) << joined(lines).toStdString();
    for (qsizetype i = 0; i < c.expected.size(); ++i) {
      const QStringList fields = lines->at(i + 1).split(u'\t');
      ASSERT_EQ(fields.size(), 4);
      EXPECT_EQ(fields[1], c.expected[i].first);
      // Up to the present: a few seconds of test time at most.
      EXPECT_NEAR(seconds(fields[2]), c.expected[i].second, 10);
      if (c.endFromNow < 0) {
        EXPECT_EQ(fields[2], "0:00:30:00.000");
      }
      EXPECT_EQ(fields[3], "1");
    }
  }
}

TEST_F(Statistics, ErrorsPassedOn) {
  const QString rows = "('2026-12-18 10:00:00.000', '2026-12-18 11:00:00.000', 'N', 'T')";
  const struct {
    const char* name;
    qint32 view;
    QString archive;
    std::optional<QStringList> columns;
    qint32 number;
    QString entry;
  } cases[] = {
      {"StartTime shown", AEView_AlarmStatistics, alarmArchive(rows),
       QStringList{"Node", "StartTime"}, ErrorNumber::KeyAlreadyPresent,
       "CAlarmDatabase::GetAlarmStatistics() "},
      {"EndTime shown", AEView_AlarmStatistics, alarmArchive(rows), QStringList{"EndTime"},
       ErrorNumber::KeyAlreadyPresent, "CAlarmDatabase::GetAlarmStatistics() "},
      {"no EndTime in the view", AEView_AlarmStatistics,
       "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER, StartTime DATETIME, Node TEXT);"
       "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);",
       QStringList{"Node"}, ErrorNumber::InvalidArgument, "CAlarmDatabase::GetAlarmStatistics() "},
      {"a record without StartTime", AEView_AlarmStatistics,
       alarmArchive("(NULL, '2026-12-18 11:00:00.000', 'N', 'T')"), QStringList{"Node"},
       ErrorNumber::InvalidUseOfNull, "CAlarmDatabase::GetAlarmStatistics() "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QxError error = errorOf(c.view, c.archive, c.columns);
    EXPECT_EQ(error.number(), c.number);
    EXPECT_TRUE(error.description().startsWith(c.entry)) << error.description().toStdString();
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Statistics, MoreLinesThanSixteenBitPositionsHold) {
  // Distinct events E00001 ... delivered in ascending order and sorted ascending: each new line
  // goes after all others, until 32767 lines are placed.
  auto archiveOf = [](int groups) {
    return eventArchive(QString()) +
           QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                   " INSERT INTO vw_QLX_EvtHist (TimeStamp, Event, EventText)"
                   " SELECT '2026-12-18 10:00:00.000', printf('E%05d', i), '' FROM n;")
               .arg(groups);
  };
  const QList<SortEntry> byEvent{{"Event", SortOrderDir_Ascending}};
  {
    TemporaryArchive archive = TemporaryArchive::fromSql(archiveOf(32767));
    db.setConnectionString(archive.connectionString());
    configureView(db, AEView_EventStatistics, QStringList{"Event"}, {}, byEvent);
    const ResultLines lines = db.GetEventStatistics();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 32768);
    EXPECT_EQ(lines->last(), "\tE32767\t1");
  }
  const QxError error =
      errorOf(AEView_EventStatistics, archiveOf(32768), QStringList{"Event"}, byEvent);
  EXPECT_EQ(error.number(), ErrorNumber::Overflow);
  EXPECT_TRUE(error.description().startsWith("CAlarmDatabase::GetEventStatistics() "))
      << error.description().toStdString();
}

TEST_F(Statistics, EventStatisticsWithoutShownColumnIsAnSqlError) {
  TemporaryArchive archive =
      TemporaryArchive::fromSql(eventArchive("('2026-12-18 10:00:00.000', 'A', 'x')"));
  db.setConnectionString(archive.connectionString());
  configureView(db, AEView_EventStatistics, QStringList{"Unknown"});
  EXPECT_FALSE(db.GetEventStatistics());
  const QString statement = log.last();
  EXPECT_TRUE(statement.startsWith("SELECT  FROM vw_QLX_EvtHist WHERE "));
  EXPECT_FALSE(statement.contains("ORDER BY"));
  QString description;
  try {
    ado::Recordset recordset;
    recordset.Open(statement, db.GetConnection(), -1, -1, -1);
  } catch (const QxError& e) {
    description = e.description();
  }
  ASSERT_FALSE(description.isEmpty());
  expectBoxes({{"SQL Error: " + description, 48, "Get Event Statistics"}});
}

// A shown column with a millisecond companion is one header field and one cell, written as the
// list and history lines write such a stamp; the fields after it and the start and end of the
// alarms are read from their own places.
TEST_F(Statistics, ShownColumnWithACompanionIsOneCell) {
  expectLines(AEView_EventStatistics, {
      {"event time stamps with companions, then a column after them",
       "CREATE TABLE vw_QLX_EvtHist (EventID INTEGER, AlarmID INTEGER, TimeStamp DATETIME,"
       " TimeStampMS INTEGER, Event TEXT, Node TEXT);"
       "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
       "INSERT INTO vw_QLX_EvtHist VALUES"
       " (1, 1, '2026-12-18 10:00:00.000', 750, 'E', 'N1'),"
       " (2, 1, '2026-12-18 10:00:00.000', 250, 'E', 'N1'),"
       " (3, 1, '2026-12-18 10:00:00.400', 5, 'E', 'N2'),"
       " (4, 1, '2026-12-18 10:00:00.000', 250, 'E', 'N1'),"
       " (5, 1, '2026-12-18 10:00:00.000', 250, 'E', 'N2')",
       QStringList{"TimeStamp", "Node"}, QList<SortEntry>{}, {}, false,
       {"\tTimeStamp\tNode\tCount", "\t12/18/2026 10:00:00 AM.250\tN1\t2",
        "\t12/18/2026 10:00:00 AM.250\tN2\t1", "\t12/18/2026 10:00:00 AM.750\tN1\t1",
        "\t12/18/2026 11:00:00 AM.005\tN2\t1"}},
  });
  // AckTime has a companion; StartTime and EndTime follow it with theirs. Null sorts first.
  expectLines(AEView_AlarmStatistics, {
      {"alarm acknowledgement with a companion before the start and end",
       "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER, StartTime DATETIME, StartTimeMS INTEGER,"
       " EndTime DATETIME, EndTimeMS INTEGER, AckTime DATETIME, AckTimeMS INTEGER, Node TEXT);"
       "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
       "INSERT INTO vw_QLX_AlmList VALUES"
       " (1, '2026-12-18 09:30:00.400', 250, '2026-12-18 10:00:00.400', 750,"
       "  '2026-12-18 09:40:00.400', 100, 'N1'),"
       " (2, '2026-12-18 10:00:00.400', 0, '2026-12-18 10:10:00.400', 0,"
       "  '2026-12-18 09:40:00.400', 100, 'N1'),"
       " (3, '2026-12-18 11:00:00.400', 0, '2026-12-18 11:30:00.400', 0, NULL, NULL, 'N1')",
       QStringList{"Node", "AckTime"}, QList<SortEntry>{}, {}, false,
       {"\tNode\tAckTime\tTotal Time\tCount", "\tN1\t\t0:00:30:00.000\t1",
        "\tN1\t12/18/2026 10:40:00 AM.100\t0:00:40:00.500\t2"}},
  });
}

// The first column of every record a statement gives on the archive file, read past the
// database object.
QStringList valuesIn(const QString& file, const char* sql) {
  sqlite3* db = nullptr;
  QStringList values;
  bool ok = false;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
      int rc;
      while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        values.append(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
      ok = rc == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  EXPECT_TRUE(ok) << sql;
  return values;
}

// On generated archives of both kinds: every line has one cell per shown column, a time stamp
// with a companion shows its milliseconds, the counts add up to the records, and (alarms) the
// durations add up to the time of one line over all alarms.
TEST_F(Statistics, ShownTimeStampsOnArchivesOfBothKinds) {
  setWholeWindow();
  const QRegularExpression withMilliseconds(
      QStringLiteral("^\\d+/\\d+/\\d{4}( \\d+:\\d\\d:\\d\\d [AP]M)?\\.\\d{3}$"));
  const QRegularExpression wholeSeconds(
      QStringLiteral("^\\d+/\\d+/\\d{4}( \\d+:\\d\\d:\\d\\d [AP]M)?$"));
  for (const bool companions : {true, false}) {
    SCOPED_TRACE(companions ? "with companions" : "without companions");
    TemporaryArchive archive = generatedArchive(companions);
    db.setConnectionString(archive.connectionString());
    const QStringList nodeList = valuesIn(archive.path(), "SELECT DISTINCT Node FROM vw_QLX_AlmList");
    const QSet<QString> nodes(nodeList.begin(), nodeList.end());
    ASSERT_EQ(nodes.size(), 3);

    configureView(db, AEView_EventStatistics, QStringList{"TimeStamp", "Node"}, {},
                  QList<SortEntry>{});
    const ResultLines events = db.GetEventStatistics();
    ASSERT_TRUE(events);
    EXPECT_EQ(events->first(), "\tTimeStamp\tNode\tCount");
    qint64 eventCount = 0;
    for (qsizetype i = 1; i < events->size(); ++i) {
      const QStringList cells = events->at(i).split(u'\t');
      ASSERT_EQ(cells.size(), 4) << events->at(i).toStdString();
      EXPECT_TRUE((companions ? withMilliseconds : wholeSeconds).match(cells[1]).hasMatch())
          << cells[1].toStdString();
      EXPECT_TRUE(nodes.contains(cells[2])) << cells[2].toStdString();
      eventCount += cells[3].toLongLong();
    }
    EXPECT_EQ(QString::number(eventCount),
              valuesIn(archive.path(), "SELECT count(*) FROM vw_QLX_EvtHist").value(0));

    // AckTime has no companion in either kind; StartTime and EndTime have theirs with companions.
    configureView(db, AEView_AlarmStatistics, QStringList{"Node", "AckTime"}, {},
                  QList<SortEntry>{});
    const ResultLines alarms = db.GetAlarmStatistics();
    configureView(db, AEView_AlarmStatistics, QStringList{}, {}, QList<SortEntry>{});
    const ResultLines all = db.GetAlarmStatistics();
    ASSERT_TRUE(alarms);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2);
    EXPECT_EQ(alarms->first(), "\tNode\tAckTime\tTotal Time\tCount");
    qint64 alarmCount = 0;
    double total = 0;
    for (qsizetype i = 1; i < alarms->size(); ++i) {
      const QStringList cells = alarms->at(i).split(u'\t');
      ASSERT_EQ(cells.size(), 5) << alarms->at(i).toStdString();
      EXPECT_TRUE(nodes.contains(cells[1])) << cells[1].toStdString();
      EXPECT_TRUE(cells[2].isEmpty() || wholeSeconds.match(cells[2]).hasMatch())
          << cells[2].toStdString();
      total += seconds(cells[3]);
      alarmCount += cells[4].toLongLong();
    }
    const QStringList allCells = all->at(1).split(u'\t');
    EXPECT_EQ(alarmCount, allCells[2].toLongLong());
    EXPECT_GT(alarmCount, 0);
    // Alarms still active count to the present, taken anew by each request.
    EXPECT_NEAR(total, seconds(allCells[1]), 5);
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

}  // namespace
