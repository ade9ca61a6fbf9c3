// The database object's connection: opened on first need from the connection string or from the
// archive service's registry values, held and reused, dropped by the connection settings and by
// a failed open, which is reported once per request.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>

#include "database/DatabaseTestSupport.h"
#include "foundation/modRegistry.h"
#include "platform/QxError.h"
#include "platform/ado/Connection.h"

namespace {

using namespace db_test;

const QString kArchiverKey = QStringLiteral(
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Zerudevodod, Inc.\\vOvevivozu\\Services\\AlarmArchiver\\");

// Counts the opens of one file (each registry read opens the registry file afresh). The closes
// are watched too: inotify merges equal events that follow each other unread.
class FileOpenCounter {
 public:
  explicit FileOpenCounter(const QString& path) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0 || inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE_NOWRITE) < 0)
      ADD_FAILURE() << "inotify unavailable";
  }
  ~FileOpenCounter() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The opens since the last call.
  int take() {
    int opens = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + i);
        if (event->mask & IN_OPEN) ++opens;
        i += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return opens;
  }

 private:
  int fd_ = -1;
};

// The error that opening a connection with the string raises, as the record access layer
// describes it.
QString openErrorDescription(const QString& connectionString) {
  ado::Connection connection;
  try {
    connection.Open(connectionString, QString(), QString(), -1);
  } catch (const QxError& error) {
    return error.description();
  }
  ADD_FAILURE() << "the open did not fail";
  return QString();
}

QString builtInString(const QString& server, const QString& database) {
  return "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;"
         "Initial Catalog=" + database + ";Data Source=" + server;
}

QString connectMessage(const QString& description) {
  return "Unable to connect to database.\rError: " + description;
}

class DatabaseConnection : public DatabaseTest {
 protected:
  DatabaseConnection() { setWholeWindow(); }
};

TEST_F(DatabaseConnection, ExplicitStringOpensOnFirstNeedAndIsHeld) {
  TemporaryArchive archive = generatedArchive(false);
  const struct {
    const char* road;
    QString connectionString;
    qint32 timeout;
  } cases[] = {
      {"SQLite, time-out 0", archive.connectionString(), 0},
      {"SQLite, time-out 7", archive.connectionString(), 7},
      {"ODBC, time-out 0", archive.odbcConnectionString(), 0},
      {"ODBC, time-out 7", archive.odbcConnectionString(), 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    CAlarmDatabase fresh;
    fresh.setConnectionTimeout(c.timeout);  // nothing held yet: only stored
    fresh.setConnectionString(c.connectionString);
    EXPECT_EQ(fresh.ConnectionString(), c.connectionString);
    EXPECT_EQ(fresh.ConnectionTimeout(), c.timeout);
    const std::shared_ptr<ado::Connection> first = fresh.GetConnection();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(first->DbmsName(), "SQLite");
    // The time-out is the connection's command time-out, 0 included.
    EXPECT_EQ(first->CommandTimeout(), c.timeout);
    EXPECT_EQ(fresh.GetConnection(), first);
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(DatabaseConnection, RegistryRoadOpensTheBuiltInString) {
  TemporaryArchive archive = generatedArchive(true);
  // The built-in string names the SQL Server provider, which goes through unixODBC with the
  // driver named here; the SQLite driver takes the catalogue (DatabaseName) as its file, so the
  // archive opens only when DatabaseName reached Initial Catalog.
  ScopedEnvironment driver("QUARLEX_SQLSERVER_DRIVER", QByteArray("SQLite3"));
  ArchiverRegistry registry(QStringLiteral("ARCHIVE-SERVER"), archive.path());
  db.setConnectionTimeout(5);

  const std::shared_ptr<ado::Connection> connection = db.GetConnection();
  ASSERT_TRUE(connection);
  EXPECT_EQ(connection->DbmsName(), "SQLite");
  // The time-out is not applied on this road: the provider's default stays.
  EXPECT_EQ(connection->CommandTimeout(), ado::Connection().CommandTimeout());
  EXPECT_EQ(db.GetConnection(), connection);
  const ResultLines lines = db.GetAlarmList();
  ASSERT_TRUE(lines);
  EXPECT_GT(lines->size(), 1);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(DatabaseConnection, RegistryRoadNeedsBothValuesAndReadsInOrder) {
  // Reads of one value, counted as opens of the registry file.
  int opensPerRead = 0;
  {
    ArchiverRegistry registry(QStringLiteral("S"), QStringLiteral("D"));
    FileOpenCounter counter(registry.path());
    QString value;
    ASSERT_TRUE(modRegistry::ReadRegValue(kArchiverKey + "DbServerName", value));
    opensPerRead = counter.take();
    ASSERT_GT(opensPerRead, 0);
  }
  const struct {
    const char* name;
    std::optional<QString> server, database;
    int reads;
  } cases[] = {
      // DatabaseName is read although it cannot help any more.
      {"only DbServerName", QStringLiteral("S"), std::nullopt, 2},
      // DatabaseName is not read at all.
      {"only DatabaseName", std::nullopt, QStringLiteral("D"), 1},
      {"neither", std::nullopt, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CAlarmDatabase fresh;
    fresh.hWnd = &owner;
    ArchiverRegistry registry(c.server, c.database);
    FileOpenCounter counter(registry.path());
    EXPECT_FALSE(fresh.GetConnection());
    EXPECT_EQ(counter.take(), c.reads * opensPerRead);
    EXPECT_FALSE(fresh.GetAlarmList());
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_TRUE(log.statements().isEmpty());
}

TEST_F(DatabaseConnection, FailingOpenIsReportedOncePerRequestAndTriedAgain) {
  TemporaryArchive archive = generatedArchive(false);
  QTemporaryDir laterDir;
  const QString laterFile = laterDir.filePath("later.db");
  const QString missing = "Provider=SQLite;Data Source=" + laterFile;
  const QString description = openErrorDescription(missing);
  ASSERT_FALSE(description.isEmpty());
  db.setConnectionString(missing);

  EXPECT_FALSE(db.GetAlarmList());
  EXPECT_FALSE(db.GetEventStatistics());
  expectBoxes({{connectMessage(description), 16, "Quarlex"},
               {connectMessage(description), 16, "Quarlex"}});
  EXPECT_TRUE(log.statements().isEmpty());

  // Nothing was held: once the archive is there, the next request opens it.
  ASSERT_TRUE(QFile::copy(archive.path(), laterFile));
  EXPECT_TRUE(db.GetAlarmList());
  EXPECT_EQ(boxes.boxes().size(), 2);
}

TEST_F(DatabaseConnection, FailingOpenShowsNoPasswordWhateverTheStringsShape) {
  ScopedEnvironment driver("QUARLEX_SQLSERVER_DRIVER", QByteArray("Quarlex No Such Driver"));
  const char* const strings[] = {
      "Provider=SQLOLEDB.1 Password=Secret1;Data Source=srv",
      "Provider=SQLOLEDB.1;Data Source=srv;PWD = Secret1 Initial Catalog=A",
      "Provider=\"SQLOLEDB.1;pwd='Secret1'\"",
      "Provider=SQLite;Data Source=/nonexistent/Password=Secret1.db",
      "Driver={Quarlex No Such Driver};UID=op;PassWord={Secret1}",
  };
  for (const char* connectionString : strings) {
    boxes.clear();
    db.setConnectionString(QString::fromUtf8(connectionString));
    EXPECT_FALSE(db.GetConnection());
    ASSERT_EQ(boxes.boxes().size(), 1) << connectionString;
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Unable to connect to database.\rError: "));
    EXPECT_FALSE(boxes.boxes()[0].text.contains("Secret1"))
        << connectionString << "\n  -> " << boxes.boxes()[0].text.toStdString();
  }
  EXPECT_FALSE(library.logText().contains("Secret1"));
}

TEST_F(DatabaseConnection, FailingOpenOnTheRegistryRoad) {
  // A port nobody listens on: the driver gives up at once.
  ArchiverRegistry registry(QStringLiteral("127.0.0.1,1"), QStringLiteral("Archive"));
  const QString description =
      openErrorDescription(builtInString(QStringLiteral("127.0.0.1,1"), QStringLiteral("Archive")));
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(db.GetConnection());
  EXPECT_FALSE(db.GetAlarmHistory());
  EXPECT_LT(timer.elapsed(), 2000);
  expectBoxes({{connectMessage(description), 16, "Quarlex"},
               {connectMessage(description), 16, "Quarlex"}});
}

TEST_F(DatabaseConnection, FailingCommandTimeoutDropsTheConnection) {
  TemporaryArchive archive = generatedArchive(false);
  db.setConnectionTimeout(-1);
  db.setConnectionString(archive.connectionString());
  QString description;
  try {
    ado::Connection().setCommandTimeout(-1);
  } catch (const QxError& error) {
    description = error.description();
  }
  ASSERT_FALSE(description.isEmpty());
  EXPECT_FALSE(db.GetConnection());
  EXPECT_FALSE(db.GetConnection());
  expectBoxes({{connectMessage(description), 16, "Quarlex"},
               {connectMessage(description), 16, "Quarlex"}});

  db.setConnectionTimeout(3);  // nothing held: only stored
  const std::shared_ptr<ado::Connection> connection = db.GetConnection();
  ASSERT_TRUE(connection);
  EXPECT_EQ(connection->CommandTimeout(), 3);
}

TEST_F(DatabaseConnection, TimeoutWithoutAConnectionOnlyStoresIt) {
  TemporaryArchive archive = generatedArchive(true);
  db.setConnectionString(archive.connectionString());
  db.setConnectionTimeout(4);
  EXPECT_TRUE(log.statements().isEmpty());
  ASSERT_TRUE(db.GetAlarmList());
  ASSERT_TRUE(db.GetAlarmList());
  EXPECT_EQ(log.count(probeOf("vw_QLX_AlmList")), 1);
  EXPECT_EQ(db.GetConnection()->CommandTimeout(), 4);
}

TEST_F(DatabaseConnection, TimeoutWhileConnectedDropsTheConnectionAndTheDiscovery) {
  TemporaryArchive archive = generatedArchive(true);
  ScopedEnvironment driver("QUARLEX_SQLSERVER_DRIVER", QByteArray("SQLite3"));
  const struct {
    const char* road;
    bool registry;
    qint32 expectedTimeout;  // after the time-out of 9 is assigned
  } cases[] = {
      {"connection string", false, 9},
      {"registry values", true, ado::Connection().CommandTimeout()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    log.clear();
    std::optional<ArchiverRegistry> registry;
    CAlarmDatabase fresh;
    if (c.registry)
      registry.emplace(QStringLiteral("ARCHIVE-SERVER"), archive.path());
    else
      fresh.setConnectionString(archive.connectionString());
    setWholeWindow();
    fresh.setStartTimeClient(db.StartTimeClient());
    fresh.setEndTimeClient(db.EndTimeClient());

    ASSERT_TRUE(fresh.GetAlarmList());
    EXPECT_TRUE(fresh.bHasMSColumns);
    const std::shared_ptr<ado::Connection> before = fresh.GetConnection();
    fresh.setConnectionTimeout(9);
    EXPECT_FALSE(fresh.bHasMSColumns);
    const std::shared_ptr<ado::Connection> after = fresh.GetConnection();
    ASSERT_TRUE(after);
    EXPECT_NE(after.get(), before.get());
    EXPECT_EQ(after->CommandTimeout(), c.expectedTimeout);
    ASSERT_TRUE(fresh.GetAlarmList());
    EXPECT_EQ(log.count(probeOf("vw_QLX_AlmList")), 2);
    EXPECT_TRUE(fresh.bHasMSColumns);
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(DatabaseConnection, SameConnectionStringAgainDropsEverything) {
  TemporaryArchive archive = generatedArchive(true);
  db.setConnectionString(archive.connectionString());
  ASSERT_TRUE(db.GetAlarmList());
  EXPECT_TRUE(db.bHasMSColumns);
  const std::shared_ptr<ado::Connection> before = db.GetConnection();

  db.setConnectionString(archive.connectionString());
  EXPECT_FALSE(db.bHasMSColumns);
  const std::shared_ptr<ado::Connection> after = db.GetConnection();
  ASSERT_TRUE(after);
  EXPECT_NE(after.get(), before.get());
  ASSERT_TRUE(db.GetAlarmList());
  EXPECT_EQ(log.count(probeOf("vw_QLX_AlmList")), 2);
  EXPECT_EQ(log.count(kCatalogue), 2);
}

}  // namespace
