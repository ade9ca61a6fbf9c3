#include <gtest/gtest.h>

#include <random>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <memory>
#include <sqlite3.h>
#include <thread>

#include "common/ArchiveFixture.h"
#include "common/HangGuard.h"
#include "common/SilentServer.h"
#include "platform/QxError.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Recordset.h"

namespace {

using testing_support::TemporaryArchive;

// The error that opening a connection with the string raises.
QxError openError(const QString& connectionString, const QString& password = QString()) {
  ado::Connection connection;
  try {
    connection.Open(connectionString, QString(), password, -1);
  } catch (const QxError& e) {
    EXPECT_FALSE(connection.IsOpen());
    return e;
  }
  ADD_FAILURE() << "no error";
  return QxError(0, QString());
}

// A second connection that takes the archive's write lock (BEGIN EXCLUSIVE, then an insert into
// t) on its own thread and commits after holdMs. The constructor returns once the lock is held.
class Writer {
 public:
  Writer(const QString& file, int holdMs) {
    std::promise<bool> locked;
    std::future<bool> isLocked = locked.get_future();
    thread_ = std::thread([this, file, holdMs, &locked] {
      sqlite3* db = nullptr;
      const bool ok = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr,
                                   nullptr, nullptr) == SQLITE_OK;
      locked.set_value(ok);
      if (ok) {
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        committed_ = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
      }
      sqlite3_close(db);
    });
    EXPECT_TRUE(isLocked.get()) << "the writer could not take the lock";
  }
  ~Writer() {
    thread_.join();
    EXPECT_TRUE(committed_);
  }

 private:
  std::thread thread_;
  bool committed_ = false;
};

TEST(Connection, OpensTheSqliteArchiveAndKeepsItsTimeout) {
  TemporaryArchive archive = TemporaryArchive::fromSql("CREATE TABLE t (a INTEGER);");
  auto connection = std::make_shared<ado::Connection>();
  EXPECT_EQ(connection->CommandTimeout(), 30);
  connection->Open(archive.connectionString(), "", "", -1);
  EXPECT_TRUE(connection->IsOpen());
  EXPECT_EQ(connection->DbmsName(), "SQLite");
  connection->setCommandTimeout(0);
  EXPECT_EQ(connection->CommandTimeout(), 0);
  try {
    connection->setCommandTimeout(-1);
    ADD_FAILURE();
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), ado::errors::InvalidArgument);
  }
  try {
    connection->Open(archive.connectionString());
    ADD_FAILURE();
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), ado::errors::ObjectOpen);
  }
}

TEST(Connection, OdbcRoadReportsTheDriversDatabase) {
  TemporaryArchive archive = TemporaryArchive::fromSql("CREATE TABLE t (a INTEGER);");
  ado::Connection connection;
  connection.Open(archive.odbcConnectionString());
  EXPECT_TRUE(connection.DbmsName().startsWith("SQLite"));
}

TEST(Connection, MissingOrForeignArchiveFileGivesClearError) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing.db");
  QxError e = openError("Provider=SQLite;Data Source=" + missing);
  EXPECT_EQ(e.number(), ado::errors::ProviderError);
  EXPECT_EQ(e.description(), "The archive file does not exist: " + missing);
  EXPECT_FALSE(QFile::exists(missing));  // read-only: nothing was created

  const QString text = dir.filePath("notes.txt");
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'x'));
  file.close();
  e = openError("Provider=SQLite;Data Source=" + text);
  EXPECT_TRUE(e.description().startsWith("Cannot open the archive file " + text));
  EXPECT_TRUE(e.description().contains("not a database")) << e.description().toStdString();
}

TEST(Connection, SqliteArchiveIsReadOnly) {
  TemporaryArchive archive = TemporaryArchive::fromSql("CREATE TABLE t (a INTEGER);");
  auto connection = std::make_shared<ado::Connection>();
  connection->Open(archive.connectionString());
  for (const char* statement : {"INSERT INTO t VALUES (1)", "CREATE TABLE u (b)", "DELETE FROM t"}) {
    ado::Recordset rs;
    try {
      rs.Open(statement, connection);
      ADD_FAILURE() << "no error for " << statement;
    } catch (const QxError& e) {
      EXPECT_EQ(e.number(), ado::errors::ProviderError);
      EXPECT_TRUE(e.description().contains("readonly")) << e.description().toStdString();
    }
  }
  ado::Recordset rs;
  try {
    rs.Open("SELECT 1; DELETE FROM t", connection);
    ADD_FAILURE();
  } catch (const QxError& e) {
    EXPECT_EQ(e.description(), "Only one statement can be run at a time.");
  }
}

TEST(Connection, PasswordNeverReachesTheError) {
  qputenv("QUARLEX_SQLSERVER_DRIVER", "Quarlex No Such Driver");
  const char* const strings[] = {
      "Provider=SQLOLEDB.1;Data Source=127.0.0.1;User ID=op;Password=Pa55word!",
      "Driver={Quarlex No Such Driver};UID=op;PWD=Pa55word!",
      "DSN=QuarlexNoSuchDsn;UID=op;PWD=Pa55word!",
      "Provider=SQLite;Password=Pa55word!",
  };
  for (const char* connectionString : strings) {
    const QxError e = openError(QString::fromUtf8(connectionString));
    EXPECT_EQ(e.number(), ado::errors::ProviderError);
    EXPECT_FALSE(e.description().isEmpty());
    EXPECT_FALSE(e.description().contains("Pa55word")) << e.description().toStdString();
  }
  // The password given to Open is kept out as well.
  const QxError e = openError("Driver={Quarlex No Such Driver};UID=op", "Pa55word!");
  EXPECT_FALSE(e.description().contains("Pa55word")) << e.description().toStdString();
  qunsetenv("QUARLEX_SQLSERVER_DRIVER");
}

// Connection strings of many shapes around one password: parts run together by a ";" left out,
// quotes, braces, blanks around "=", the key in any case, keys repeated, on every road. No text
// the layer produces (the error of Open, the masked string) holds the password.
TEST(Connection, NoPasswordInAnyTextWhateverTheStringsShape) {
  qputenv("QUARLEX_SQLSERVER_DRIVER", "Quarlex No Such Driver");
  const QString passwords[] = {"Secret1", "S3;cr=et", "Pa ss wd", "x}y{zz", "qu\"ote'd"};
  const QString keys[] = {"Password", "PWD", "pwd", "Pwd", "pAsSwOrD", "PASSWORD"};
  // How the value is written: as it stands, double-quoted, single-quoted, braced (each with its
  // closing mark doubled inside).
  const auto written = [](const QString& value, int form) {
    QString v = value;
    switch (form) {
      case 1: return '"' + v.replace("\"", "\"\"") + '"';
      case 2: return '\'' + v.replace("'", "''") + '\'';
      case 3: return '{' + v.replace("}", "}}") + '}';
      default: return v;
    }
  };
  // %1 stands for KEY=VALUE, with the blanks of the case around "=".
  const QString shapes[] = {
      "Provider=SQLOLEDB.1 %1;Data Source=srv",
      "Provider=SQLOLEDB.1;Data Source=srv;%1 Initial Catalog=A",
      "Provider=SQLOLEDB.1 Data Source=srv %1",
      "%1;Provider=SQLOLEDB.1;Data Source=srv",
      "Provider=SQLOLEDB.1;User ID=op;%1;%1;Data Source=srv",
      "Provider=\"SQLOLEDB.1;%1\";Data Source=srv",
      "Provider={SQLOLEDB.1 %1}",
      "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database %1",
      "Provider=SQLite;Data Source=/nonexistent/quarlex/%1.db",
      "Provider=SQLite;%1",
      "Provider=SQLite %1;Data Source=/nonexistent/x.db",
      "Driver={Quarlex No Such Driver};UID=op;%1",
      "Driver={Quarlex No Such Driver %1};UID=op",
      "DSN=QuarlexNoSuchDsn;%1 UID=op",
      "Provider=MSDASQL;%1",
      "Data Source=srv;%1",
      "%1",
  };
  const QString blanks[] = {"=", " = ", "= ", " ="};
  int checked = 0;
  for (const QString& shape : shapes)
    for (const QString& password : passwords)
      for (int form = 0; form < 4; ++form) {
        // The key and the blanks vary with the case, so that every key meets every shape.
        const QString& key = keys[(checked + form) % std::size(keys)];
        const QString& blank = blanks[checked % std::size(blanks)];
        const QString connectionString = shape.arg(key + blank + written(password, form));
        ++checked;
        const QxError e = openError(connectionString);
        EXPECT_NE(e.number(), 0) << connectionString.toStdString();
        for (const QString& text : {e.description(), ado::maskPasswords(connectionString)}) {
          EXPECT_FALSE(text.contains(password)) << connectionString.toStdString() << "\n  -> "
                                                << text.toStdString();
        }
      }
  qunsetenv("QUARLEX_SQLSERVER_DRIVER");
}

// Strings made at random from pieces that are parts of connection strings, passwords among them:
// the same property for shapes no table foresaw.
TEST(Connection, NoPasswordInAnyTextOfRandomStrings) {
  qputenv("QUARLEX_SQLSERVER_DRIVER", "Quarlex No Such Driver");
  const QString pieces[] = {"Provider=", "SQLOLEDB.1", "SQLite", "MSDASQL", "Data Source=",
                            "srv", "Driver=", "{Quarlex No Such Driver}", "DSN=", "UID=op",
                            ";", ";", " ", " ", "=", "\"", "'", "{", "}", "Initial Catalog=A"};
  const QString keys[] = {"Password", "PWD", "pwd", "PassWord"};
  const QString password = "Hunter2x";
  std::mt19937 random(20261218);
  for (int round = 0; round < 400; ++round) {
    QString connectionString;
    const int length = 2 + int(random() % 10);
    for (int i = 0; i < length; ++i) connectionString += pieces[random() % std::size(pieces)];
    const qsizetype at = qsizetype(random() % (connectionString.size() + 1));
    connectionString.insert(at, keys[random() % std::size(keys)] +
                                    (random() % 2 ? QString("=") : QString(" = ")) + password +
                                    (random() % 2 ? QString(";") : QString(" ")));
    ado::Connection connection;
    QString description;
    try {
      connection.Open(connectionString, QString(), QString(), -1);
    } catch (const QxError& e) {
      description = e.description();
    }
    const QxError e(0, description);
    for (const QString& text : {e.description(), ado::maskPasswords(connectionString)})
      EXPECT_FALSE(text.contains(password))
          << connectionString.toStdString() << "\n  -> " << text.toStdString();
  }
  qunsetenv("QUARLEX_SQLSERVER_DRIVER");
}

// A SQL Server that accepts and never answers: the open gives up after the login time-out with
// the driver's message (FreeTDS, the road's default driver), leaves the connection closed and
// keeps the password out. Both spellings of the key; the command time-out plays no part.
TEST(Connection, OpenGivesUpOnASilentServerAfterTheConnectTimeout) {
  testing_support::SilentServer server;
  const struct {
    const char* part;
    qint64 seconds;
  } cases[] = {{"Connect Timeout=2", 2}, {"Connection Timeout=1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    const QString connectionString = "Provider=SQLOLEDB.1;Data Source=" + server.dataSource() +
                                     ";Initial Catalog=x;User ID=u;Password=Secret-Pa55;" + c.part;
    QElapsedTimer timer;
    timer.start();
    QxError e(0, QString());
    {
      testing_support::HangGuard guard("Connection::Open against a silent server", 60);
      e = openError(connectionString);
    }
    EXPECT_GE(timer.elapsed(), c.seconds * 1000 - 100);
    EXPECT_LT(timer.elapsed(), c.seconds * 1000 + 4000);
    EXPECT_EQ(e.number(), ado::errors::ProviderError);
    EXPECT_TRUE(e.description().contains("Timeout expired")) << e.description().toStdString();
    EXPECT_FALSE(e.description().contains("Secret-Pa55")) << e.description().toStdString();
  }
}

TEST(Connection, StatementPastTheCommandTimeoutFails) {
  TemporaryArchive archive = TemporaryArchive::fromSql("CREATE TABLE t (a INTEGER);");
  auto connection = std::make_shared<ado::Connection>();
  connection->Open(archive.connectionString());
  connection->setCommandTimeout(1);
  QElapsedTimer timer;
  timer.start();
  ado::Recordset rs;
  try {
    rs.Open("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
            "SELECT count(*) FROM c WHERE x < 0",
            connection);
    ADD_FAILURE() << "no time-out";
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), ado::errors::QueryTimeout);
    EXPECT_EQ(e.description(), "Query timeout expired");
  }
  EXPECT_GE(timer.elapsed(), 900);
  EXPECT_LT(timer.elapsed(), 5000);
  // The connection goes on serving statements.
  rs.Open("SELECT count(*) FROM t", connection);
  EXPECT_EQ(rs.Fields().Item(qint16(0)).Value().toLongLong(), 0);
}

// While another connection holds the write lock, a statement waits for it up to the command
// time-out (0: without limit) and then fails with SQLite's message; the open waits as well.
TEST(Connection, SqliteRoadWaitsForALockUpToTheCommandTimeout) {
  const struct {
    const char* name;
    qint32 timeout;  // seconds
    int holdMs;
    bool succeeds;
    qint64 atLeastMs, belowMs;
  } cases[] = {
      {"released before the time-out", 5, 400, true, 350, 4000},
      {"no time-out: waits until it is released", 0, 1500, true, 1400, 10000},
      {"held past the time-out", 1, 2500, false, 950, 2300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryArchive archive = TemporaryArchive::fromSql("CREATE TABLE t (a INTEGER);");
    auto connection = std::make_shared<ado::Connection>();
    connection->Open(archive.connectionString());
    connection->setCommandTimeout(c.timeout);
    QElapsedTimer timer;
    Writer writer(archive.path(), c.holdMs);
    timer.start();
    ado::Recordset rs;
    try {
      rs.Open("SELECT count(*) FROM t", connection);
      EXPECT_TRUE(c.succeeds);
      EXPECT_EQ(rs.Fields().Item(qint16(0)).Value().toLongLong(), 1);  // read after the commit
    } catch (const QxError& e) {
      EXPECT_FALSE(c.succeeds) << e.description().toStdString();
      EXPECT_EQ(e.number(), ado::errors::ProviderError);
      EXPECT_EQ(e.description(), "database is locked");
    }
    EXPECT_GE(timer.elapsed(), c.atLeastMs);
    EXPECT_LT(timer.elapsed(), c.belowMs);
  }

  TemporaryArchive archive = TemporaryArchive::fromSql("CREATE TABLE t (a INTEGER);");
  ado::Connection connection;
  {
    Writer writer(archive.path(), 400);
    connection.Open(archive.connectionString());
  }
  EXPECT_TRUE(connection.IsOpen());
}

}  // namespace
