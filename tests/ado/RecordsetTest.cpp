// The record access layer on both roads: SQLite directly, and the same archive through unixODBC
// and the libsqliteodbc driver.
#include <gtest/gtest.h>

#include <QVariant>
#include <functional>
#include <memory>

#include "common/ArchiveFixture.h"
#include "platform/DateTime.h"
#include "platform/QxError.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace {

using testing_support::TemporaryArchive;

const char* const kValuesSchema = R"sql(
CREATE TABLE t (id INTEGER, i INTEGER, r REAL, s TEXT, d DATETIME, n TEXT);
INSERT INTO t VALUES (1, 42, 2.5, 'tab	and ''quote''', '2024-03-05 06:07:08.123', NULL);
INSERT INTO t VALUES (2, -9007199254740993, -0.25, 'Ünïcødé €', '2024-03-05 06:07:08.400', 'x');
INSERT INTO t VALUES (3, NULL, NULL, NULL, NULL, NULL);
CREATE TABLE u (d DATETIME, tag TEXT);
INSERT INTO u VALUES ('2024-03-05 06:07:09.000', 'u1');
CREATE VIEW v AS SELECT id AS Id, i AS Whole, r AS Real, s AS Txt, d AS Stamp, n AS Empty
  FROM t;
)sql";

enum class Way { Sqlite, Odbc };

class Recordsets : public testing::TestWithParam<Way> {
 protected:
  void SetUp() override { connection_ = open(archive_); }

  std::shared_ptr<ado::Connection> open(const TemporaryArchive& archive) {
    auto connection = std::make_shared<ado::Connection>();
    connection->Open(GetParam() == Way::Sqlite ? archive.connectionString()
                                               : archive.odbcConnectionString(),
                     "", "", -1);
    return connection;
  }

  // Every record of the statement, each a list of its values.
  QList<QVariantList> readAll(const QString& statement) {
    ado::Recordset rs;
    rs.Open(statement, connection_, -1, -1, -1);
    QList<QVariantList> rows;
    while (!rs.Eof()) {
      QVariantList row;
      for (ado::Field field : rs.Fields()) row.append(field.Value());
      rows.append(row);
      rs.MoveNext();
    }
    rs.Close();
    return rows;
  }

  // The error that opening the statement raises.
  QxError openError(const QString& statement) {
    ado::Recordset rs;
    try {
      rs.Open(statement, connection_, -1, -1, -1);
    } catch (const QxError& e) {
      EXPECT_FALSE(rs.IsOpen());
      return e;
    }
    ADD_FAILURE() << "no error for " << statement.toStdString();
    return QxError(0, QString());
  }

  TemporaryArchive archive_ = TemporaryArchive::fromSql(kValuesSchema);
  std::shared_ptr<ado::Connection> connection_;
};

bool isDateTime(const QVariant& v) { return v.metaType() == QMetaType::fromType<DateTime>(); }

TEST_P(Recordsets, DeliverNullsNumbersTextsAndDateTimes) {
  const QList<QVariantList> rows = readAll("SELECT * FROM v ORDER BY Id");
  ASSERT_EQ(rows.size(), 3);

  EXPECT_EQ(rows[0][1].metaType().id(), QMetaType::LongLong);
  EXPECT_EQ(rows[0][1].toLongLong(), 42);
  EXPECT_EQ(rows[1][1].toLongLong(), -9007199254740993LL);  // beyond a double's integers
  EXPECT_EQ(rows[0][2].metaType().id(), QMetaType::Double);
  EXPECT_EQ(rows[0][2].toDouble(), 2.5);
  EXPECT_EQ(rows[1][2].toDouble(), -0.25);
  EXPECT_EQ(rows[0][3].metaType().id(), QMetaType::QString);
  EXPECT_EQ(rows[0][3].toString(), QString::fromUtf8("tab\tand 'quote'"));
  EXPECT_EQ(rows[1][3].toString(), QString::fromUtf8("Ünïcødé €"));

  ASSERT_TRUE(isDateTime(rows[0][4]));
  EXPECT_EQ(rows[0][4].value<DateTime>(), DateTime::fromFields(2024, 3, 5, 6, 7, 8, 123));
  EXPECT_EQ(rows[1][4].value<DateTime>(), DateTime::fromFields(2024, 3, 5, 6, 7, 8, 400));
  const DateTime::Fields f = rows[0][4].value<DateTime>().fields();
  EXPECT_EQ(f.millisecond, 123);

  EXPECT_TRUE(rows[0][5].isNull());
  EXPECT_EQ(rows[1][5].toString(), "x");
  for (int column = 1; column < 6; ++column)
    EXPECT_TRUE(rows[2][column].isNull()) << "column " << column;
}

TEST_P(Recordsets, NameFieldsByColumnOrAliasAndFindThemByName) {
  ado::Recordset rs;
  rs.Open("SELECT v.Whole, v.Txt AS Alias, [Stamp] FROM v WHERE Id = 2", connection_);
  QStringList names;
  for (ado::Field field : rs.Fields()) names.append(field.Name());
  EXPECT_EQ(names, QStringList({"Whole", "Alias", "Stamp"}));
  EXPECT_EQ(rs.Fields().Item(QStringLiteral("alias")).Value().toString(),
            QString::fromUtf8("Ünïcødé €"));
  EXPECT_EQ(rs.Fields().Item(qint16(0)).Value().toLongLong(), -9007199254740993LL);
  // A field read twice gives the same value.
  EXPECT_EQ(rs.Fields().Item(qint16(0)).Value(), rs.Fields().Item(qint16(0)).Value());
  for (const auto& lookup : {std::function<void()>([&] { rs.Fields().Item(qint16(3)); }),
                             std::function<void()>([&] { rs.Fields().Item(qint16(-1)); }),
                             std::function<void()>([&] { rs.Fields().Item("Nope"); })}) {
    try {
      lookup();
      ADD_FAILURE() << "no error";
    } catch (const QxError& e) {
      EXPECT_EQ(e.number(), ado::errors::ItemNotFound);
    }
  }
}

TEST_P(Recordsets, ProbeWithoutRecordsStillNamesItsFields) {
  ado::Recordset rs;
  rs.Open("SELECT * FROM v WHERE Id = 0 AND Id <> 0", connection_);
  EXPECT_TRUE(rs.Eof());
  QStringList names;
  for (ado::Field field : rs.Fields()) names.append(field.Name());
  EXPECT_EQ(names, QStringList({"Id", "Whole", "Real", "Txt", "Stamp", "Empty"}));
  try {
    rs.Fields().Item(qint16(0)).Value();
    ADD_FAILURE() << "no error for a value at EOF";
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), ado::errors::NoCurrentRecord);
  }
  try {
    rs.MoveNext();
    ADD_FAILURE() << "no error for MoveNext at EOF";
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), ado::errors::NoCurrentRecord);
  }
  rs.Close();
  EXPECT_FALSE(rs.IsOpen());
}

TEST_P(Recordsets, RunTheStatementsInTheirSqlServerForm) {
  // TOP, the time-stamp escape (compared as SQL Server compares date-times: the stored
  // .000 of a whole second equals the literal of that second) and a derived union whose
  // date-time column keeps its type.
  const QList<QVariantList> top = readAll(
      "SELECT TOP 2 * FROM (SELECT d AS TimeStamp, s AS Name FROM t WHERE d IS NOT NULL "
      "UNION ALL SELECT d, tag FROM u) AS AlarmAndEventHistory  WHERE TimeStamp >= "
      "{ts '2024-03-05 06:07:08'} AND TimeStamp <= {ts '2024-03-05 06:07:09'} "
      "ORDER BY TimeStamp DESC");
  ASSERT_EQ(top.size(), 2);
  ASSERT_TRUE(isDateTime(top[0][0]));
  EXPECT_EQ(top[0][0].value<DateTime>(), DateTime::fromFields(2024, 3, 5, 6, 7, 9));
  EXPECT_EQ(top[0][1].toString(), "u1");
  EXPECT_EQ(top[1][0].value<DateTime>(), DateTime::fromFields(2024, 3, 5, 6, 7, 8, 400));

  const QList<QVariantList> exact =
      readAll("SELECT Id FROM v WHERE (Stamp = {ts '2024-03-05 06:07:08'} OR "
              "Stamp = {ts '2024-03-05 06:07:08.400'})");
  ASSERT_EQ(exact.size(), 1);
  EXPECT_EQ(exact[0][0].toLongLong(), 2);
}

TEST_P(Recordsets, BracketedNamesMayHoldClosingBrackets) {
  TemporaryArchive odd = TemporaryArchive::fromSql(
      "CREATE TABLE x (\"a]b\" TEXT, \"Plant Area\" TEXT); INSERT INTO x VALUES ('1', '2');");
  connection_ = open(odd);
  ado::Recordset rs;
  rs.Open("SELECT x.[a]]b], [Plant Area] AS [Area]]s] FROM x", connection_);
  EXPECT_EQ(rs.Fields().Item(qint16(0)).Name(), "a]b");
  EXPECT_EQ(rs.Fields().Item(qint16(1)).Name(), "Area]s");
  EXPECT_EQ(rs.Fields().Item(qint16(1)).Value().toString(), "2");
}

TEST_P(Recordsets, NameFieldsWithLettersBeyondAscii) {
  TemporaryArchive letters = TemporaryArchive::fromSql(QString::fromUtf8(
      "CREATE TABLE t (\"Température\" REAL, \"Größe\" TEXT); INSERT INTO t VALUES (1.5, 'XL');"));
  connection_ = open(letters);
  ado::Recordset rs;
  rs.Open(QString::fromUtf8("SELECT t.Température, Größe AS Maß, * FROM t"), connection_);
  QStringList names;
  for (ado::Field field : rs.Fields()) names.append(field.Name());
  EXPECT_EQ(names, QString::fromUtf8("Température Maß Température Größe").split(u' '));
  EXPECT_EQ(rs.Fields().Item(QString::fromUtf8("maß")).Value().toString(), "XL");
}

// Bracketed names as the database layer writes them (a "]" doubled, reserved words and other
// words bracketed) on a view that has the columns and one that lacks them: a name that matches
// no column is an error, never a text.
TEST_P(Recordsets, BracketedNamesNeverBecomeLiterals) {
  TemporaryArchive odd = TemporaryArchive::fromSql(
      "CREATE TABLE x (Id INTEGER, \"Odd]Name\" TEXT, \"Order\" TEXT, \"Group\" INTEGER,"
      " \"Tick`s]\" TEXT);"
      "INSERT INTO x VALUES (1, 'b', 'o1', 2, 't1'), (2, 'a', 'o2', 1, 't2'), (3, 'zzz', 'o3', 3, 't3');"
      "CREATE VIEW has AS SELECT * FROM x;"
      "CREATE VIEW lacks AS SELECT Id FROM x;");
  connection_ = open(odd);
  const struct {
    const char* name;
    const char* statement;
    QList<qint64> ids;  // the Id of each record in order; empty: no such column
    const char* missing = "";
  } cases[] = {
      {"filter on the column", "SELECT Id FROM has WHERE [Odd]]Name] = 'zzz'", {3}},
      {"filter on a missing column", "SELECT Id FROM lacks WHERE [Odd]]Name] = 'zzz'", {},
       "Odd]Name"},
      {"filter on a missing column, qualified",
       "SELECT Id FROM lacks WHERE lacks.[Odd]]Name] = 'zzz'", {}, "lacks.Odd]Name"},
      {"ordering", "SELECT Id FROM has ORDER BY [Odd]]Name] DESC", {3, 1, 2}},
      {"ordering by a missing column", "SELECT Id FROM lacks ORDER BY [Odd]]Name] DESC", {},
       "Odd]Name"},
      {"select item and alias", "SELECT has.[Odd]]Name] AS [Odd]]Name], Id FROM has ORDER BY Id",
       {}},
      {"missing select item", "SELECT [Odd]]Name] AS [Odd]]Name] FROM lacks", {}, "Odd]Name"},
      {"back-quote in the name", "SELECT Id FROM has WHERE [Tick`s]]] = 't2'", {2}},
      {"missing name with a back-quote", "SELECT Id FROM lacks WHERE [Tick`s]]] = 't2'", {},
       "Tick`s]"},
      {"reserved words", "SELECT Id FROM has WHERE [Order] <> 'o1' ORDER BY [Group] DESC", {3, 2}},
      {"missing reserved word", "SELECT Id FROM lacks ORDER BY [Group] DESC", {}, "Group"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.missing) {
      const QxError e = openError(QString::fromUtf8(c.statement));
      EXPECT_EQ(e.number(), ado::errors::ProviderError);
      EXPECT_TRUE(e.description().contains(QStringLiteral("no such column: ") + c.missing))
          << e.description().toStdString();
      continue;
    }
    const QList<QVariantList> rows = readAll(QString::fromUtf8(c.statement));
    if (c.ids.isEmpty()) {  // the select item: the column's values under its own name
      ASSERT_EQ(rows.size(), 3);
      EXPECT_EQ(rows[0][0].toString(), "b");
      EXPECT_EQ(rows[2][0].toString(), "zzz");
      continue;
    }
    QList<qint64> ids;
    for (const QVariantList& row : rows) ids.append(row[0].toLongLong());
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_P(Recordsets, RejectedStatementRaisesTheDatabasesMessage) {
  const QxError e = openError("SELECT NoSuchColumn FROM v");
  EXPECT_EQ(e.number(), ado::errors::ProviderError);
  EXPECT_TRUE(e.description().contains("no such column: NoSuchColumn"))
      << e.description().toStdString();
  EXPECT_TRUE(openError("SELECT * FROM vw_Missing").description().contains("no such table"));
}

TEST_P(Recordsets, UseOutsideTheirStatesRaises) {
  ado::Recordset rs;
  try {
    rs.Open("SELECT 1", std::shared_ptr<ado::Connection>());
    ADD_FAILURE();
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), ado::errors::InvalidConnection);
  }
  try {
    rs.Open("SELECT 1", std::make_shared<ado::Connection>());
    ADD_FAILURE();
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), ado::errors::InvalidConnection);
  }
  try {
    rs.Close();
    ADD_FAILURE();
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), ado::errors::ObjectClosed);
  }
  rs.Open("SELECT Id FROM v", connection_);
  try {
    rs.Open("SELECT Id FROM v", connection_);
    ADD_FAILURE();
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), ado::errors::ObjectOpen);
  }
  // The recordset keeps its database while the connection is released.
  connection_.reset();
  int count = 0;
  for (; !rs.Eof(); rs.MoveNext()) ++count;
  EXPECT_EQ(count, 3);
}

INSTANTIATE_TEST_SUITE_P(Roads, Recordsets, testing::Values(Way::Sqlite, Way::Odbc),
                         [](const auto& info) {
                           return std::string(info.param == Way::Sqlite ? "Sqlite" : "Odbc");
                         });

}  // namespace
