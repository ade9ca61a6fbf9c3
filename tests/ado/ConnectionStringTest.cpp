#include <gtest/gtest.h>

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
     "Driver={FreeTDS};Server=srv01;Database=Archive;Trusted_Connection=Yes", ""},
    {"SqlNativeClientWithLogin",
     "Provider=SQLNCLI11;Data Source=srv\\inst;Initial Catalog=A;User ID=op;Password=p;w", "", "",
     RoadChoice::Odbc, "Driver={FreeTDS};Server=srv\\inst;Database=A;UID=op;PWD=p", "p"},
    {"MsOleDbSqlPasswordNeedingBraces",
     "Provider=MSOLEDBSQL19;Data Source=s;User ID=op;Password='a;b}c'", "", "", RoadChoice::Odbc,
     "Driver={FreeTDS};Server=s;UID=op;PWD={a;b}}c}", "a;b}c"},
    {"OpenArgumentsReplaceLogin", "Provider=SQLOLEDB;Data Source=s;User ID=a;Password=b", "u",
     "secret", RoadChoice::Odbc, "Driver={FreeTDS};Server=s;UID=u;PWD=secret", "secret"},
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
