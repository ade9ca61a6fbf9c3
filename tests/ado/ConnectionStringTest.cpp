#include <gtest/gtest.h>

#include <optional>

#include "common/TestSupport.h"
#include "platform/QxError.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/ConnectionString.h"

namespace {

using ado::RoadChoice;

// Sets or clears QUARLEX_SQLSERVER_DRIVER for the object's lifetime.
class DriverSetting {
 public:
  explicit DriverSetting(const char* value) : previous_(qgetenv("QUARLEX_SQLSERVER_DRIVER")) {
    if (value)
      qputenv("QUARLEX_SQLSERVER_DRIVER", value);
    else
      qunsetenv("QUARLEX_SQLSERVER_DRIVER");
  }
  ~DriverSetting() {
    if (previous_.isNull())
      qunsetenv("QUARLEX_SQLSERVER_DRIVER");
    else
      qputenv("QUARLEX_SQLSERVER_DRIVER", previous_);
  }

 private:
  QByteArray previous_;
};

struct RoadCase {
  const char* name;
  const char* connectionString;
  const char* user;
  const char* password;
  RoadChoice::Road road;
  const char* target;
  const char* hiddenPassword;
};

const RoadCase kRoads[] = {
    {"SqliteFile", "Provider=SQLite;Data Source=/data/archive.db", "", "", RoadChoice::Sqlite,
     "/data/archive.db", ""},
    {"SqliteQuotedFileWithSemicolon", " provider = sqlite ; data source = \"/a;b/x.db\" ", "", "",
     RoadChoice::Sqlite, "/a;b/x.db", ""},
    {"SqlOleDbIntegratedSecurity",
     "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;"
     "Initial Catalog=Archive;Data Source=srv01",
     "", "", RoadChoice::Odbc,
     "Driver={FreeTDS};Server=srv01;Database=Archive;Trusted_Connection=Yes;TDS_Version=7.4", ""},
    {"SqlNativeClientWithLogin",
     "Provider=SQLNCLI11;Data Source=srv\\inst;Initial Catalog=A;User ID=op;Password=p;w", "", "",
     RoadChoice::Odbc, "Driver={FreeTDS};Server=srv\\inst;Database=A;UID=op;PWD=p;TDS_Version=7.4",
     "p"},
    {"MsOleDbSqlPasswordNeedingBraces",
     "Provider=MSOLEDBSQL19;Data Source=s;User ID=op;Password='a;b}c'", "", "", RoadChoice::Odbc,
     "Driver={FreeTDS};Server=s;UID=op;PWD={a;b}}c};TDS_Version=7.4", "a;b}c"},
    {"OpenArgumentsReplaceLogin", "Provider=SQLOLEDB;Data Source=s;User ID=a;Password=b", "u",
     "secret", RoadChoice::Odbc, "Driver={FreeTDS};Server=s;UID=u;PWD=secret;TDS_Version=7.4",
     "secret"},
    {"OdbcDriverStringAsItStands", "Driver={SQLite3};Database=/x.db", "", "", RoadChoice::Odbc,
     "Driver={SQLite3};Database=/x.db", ""},
    {"OdbcDsnWithPassword", "DSN=archive;UID=op;PWD=s3cret", "", "", RoadChoice::Odbc,
     "DSN=archive;UID=op;PWD=s3cret", "s3cret"},
    {"MsdasqlProviderDropped", "Provider=MSDASQL;DSN=archive", "", "", RoadChoice::Odbc,
     "DSN=archive", ""},
};

class Road : public testing::TestWithParam<RoadCase> {};

TEST_P(Road, IsChosenFromTheConnectionString) {
  DriverSetting driver(nullptr);
  const RoadCase& c = GetParam();
  const RoadChoice choice = ado::chooseRoad(QString::fromUtf8(c.connectionString),
                                            QString::fromUtf8(c.user),
                                            QString::fromUtf8(c.password));
  EXPECT_EQ(choice.road, c.road);
  EXPECT_EQ(choice.target.toStdString(), c.target);
  EXPECT_EQ(choice.password.toStdString(), c.hiddenPassword);
}

INSTANTIATE_TEST_SUITE_P(Cases, Road, testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Road, SqlServerDriverComesFromTheSetting) {
  DriverSetting driver("ODBC Driver 18 for SQL Server");
  EXPECT_EQ(ado::chooseRoad("Provider=SQLOLEDB;Data Source=s", "", "").target.toStdString(),
            "Driver={ODBC Driver 18 for SQL Server};Server=s");
  // FreeTDS named by its library is kept on SQL Server's protocol as well.
  DriverSetting library("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so");
  EXPECT_EQ(ado::chooseRoad("Provider=SQLOLEDB;Data Source=s", "", "").target.toStdString(),
            "Driver={/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so};Server=s;TDS_Version=7.4");
}

// The SQL Server road's login time-out: the string's Connect Timeout or Connection Timeout (keys
// in any case, the last one given wins), 15 seconds without one, 0 for none; the key is taken by
// the road and not handed on to the driver. The other roads leave the driver's own.
TEST(Road, SqlServerLoginTimeoutComesFromConnectTimeout) {
  DriverSetting driver(nullptr);
  const struct {
    const char* name;
    const char* connectionString;
    std::optional<qint32> loginTimeout;
  } cases[] = {
      {"none: the provider's default", "Provider=SQLOLEDB.1;Data Source=s", 15},
      {"Connect Timeout", "Provider=SQLOLEDB.1;Data Source=s;Connect Timeout=2", 2},
      {"Connection Timeout, any case, blanks",
       "Provider=SQLNCLI11; connection TIMEOUT = 30 ;Data Source=s", 30},
      {"quoted", "Provider=MSOLEDBSQL;Connect Timeout='20';Data Source=s", 20},
      {"0: no limit", "Provider=SQLOLEDB;CONNECT TIMEOUT=0;Data Source=s", 0},
      {"the last one wins",
       "Provider=SQLOLEDB;Connect Timeout=x;Connection Timeout=7;Data Source=s", 7},
      {"largest", "Provider=SQLOLEDB;Connect Timeout=2147483647;Data Source=s", 2147483647},
      {"plain ODBC string", "Driver={SQLite3};Database=/x.db", std::nullopt},
      {"plain ODBC string with the key", "Driver={SQLite3};Database=/x.db;Connect Timeout=3",
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RoadChoice choice = ado::chooseRoad(QString::fromUtf8(c.connectionString), "", "");
    EXPECT_EQ(choice.loginTimeout, c.loginTimeout);
    if (c.loginTimeout) {
      EXPECT_FALSE(choice.target.contains("Timeout", Qt::CaseInsensitive));
    }
  }
}

// A Connect Timeout that is no whole number of seconds from 0 to 2147483647 fails the open with
// a message that names the key as written, and nothing of the value or the password.
TEST(Road, ConnectTimeoutThatIsNoNumberRaises) {
  for (const char* part : {"Connect Timeout=soon", "Connect Timeout=", "Connect Timeout=-1",
                           "connect timeout=1.5", "Connect Timeout=+5", "Connect Timeout=5 s",
                           "Connection Timeout=2147483648", "Connect Timeout=99999999999"}) {
    SCOPED_TRACE(part);
    const QString connectionString =
        QStringLiteral("Provider=SQLOLEDB.1;Data Source=s;User ID=u;Password=Secret-Pa55;") + part;
    const QString key = QString::fromUtf8(part).section(u'=', 0, 0);
    const QxError e = testing_support::raisedError(
        [&] { ado::chooseRoad(connectionString, "", ""); });
    EXPECT_EQ(e.number(), ado::errors::ProviderError);
    EXPECT_EQ(e.description(), "Invalid value for key '" + key +
                                   "': the login time-out is a whole number of seconds (0 for "
                                   "none).");
  }
}

TEST(Road, UnsupportedStringsRaiseWithoutEchoingTheString) {
  for (const char* text : {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;Password=hunter22",
                           "Data Source=x;Password=hunter22", "Provider=SQLite;Password=hunter22",
                           ""}) {
    try {
      ado::chooseRoad(QString::fromUtf8(text), "", "");
      ADD_FAILURE() << "no error for " << text;
    } catch (const QxError& e) {
      EXPECT_EQ(e.number(), ado::errors::ProviderError);
      EXPECT_FALSE(e.description().contains("hunter22")) << e.description().toStdString();
      EXPECT_FALSE(e.description().isEmpty());
    }
  }
}

TEST(Road, PasswordsAreMaskedAndHidden) {
  EXPECT_EQ(ado::maskPasswords("Provider=SQLOLEDB;User ID=op;Password=x;y;pwd={a;b}").toStdString(),
            "Provider=SQLOLEDB;User ID=op;Password=********;y;pwd=********");
  EXPECT_EQ(ado::hidePassword("login failed for s3cret and s3cret", "s3cret").toStdString(),
            "login failed for ******** and ********");
  // A short password is hidden only where it stands as a value, not inside other words.
  EXPECT_EQ(ado::hidePassword("bad PWD=ab; about", "ab").toStdString(), "bad PWD=********; about");
}

}  // namespace
