// A change of the system zone between two refreshes of the same query shows in the second: the
// records of one query are converted in the zone of its start, never in one held from before.
#include <gtest/gtest.h>

#include <functional>

#include "common/SystemZoneFile.h"
#include "database/DatabaseTestSupport.h"

namespace {

using namespace db_test;

// One alarm and one event in an archive with companion columns, both stamped 10:15:05.250 UTC
// (a whole second plus 400 ms marks a UTC stamp; the companion holds the milliseconds).
const QString kArchive = QStringLiteral(
    "CREATE TABLE vw_QLX_AlmList (AlarmID INTEGER, StartTime DATETIME, StartTimeMS INTEGER,"
    " EndTime DATETIME, EndTimeMS INTEGER, Node TEXT, Tag TEXT);"
    "INSERT INTO vw_QLX_AlmList VALUES"
    " (1, '2026-12-18 10:15:05.400', 250, NULL, NULL, 'N1', 'T1');"
    "CREATE TABLE vw_QLX_EvtHist (EventID INTEGER, AlarmID INTEGER, TimeStamp DATETIME,"
    " TimeStampMS INTEGER, Event TEXT, Node TEXT);"
    "INSERT INTO vw_QLX_EvtHist VALUES (1, 1, '2026-12-18 10:15:05.400', 250, 'E', 'N1');"
    "CREATE TABLE vw_QLX_Attribs (Name TEXT, AttrID INTEGER);"
    "CREATE TABLE vw_QLX_AlmListAttribValues (Alarm_Id INTEGER, AttrID INTEGER, Value TEXT);");

class ZoneChange : public DatabaseTest {
 protected:
  ZoneChange() {
    setWindowUtc(DateTime::fromFields(2026, 12, 18, 9, 0, 0),
                 DateTime::fromFields(2026, 12, 18, 12, 0, 0));
    db.setConnectionString(archive.connectionString());
  }
  TemporaryArchive archive = TemporaryArchive::fromSql(kArchive);
};

TEST_F(ZoneChange, SecondRefreshOfTheSameQueryShowsTheNewZone) {
  const struct {
    const char* name;
    qint32 view;
    QStringList columns;
    QString header;
    QString line;  // %1: the stamp as the zone shows it
  } queries[] = {
      {"alarm list lines", AEView_AlarmList, {"StartTime", "Node"}, "\tStartTime\tNode\tAlmIdx",
       "1\t%1\tN1\t1"},
      {"event statistics", AEView_EventStatistics, {"TimeStamp", "Node"},
       "\tTimeStamp\tNode\tCount", "\t%1\tN1\t1"},
  };
  const QString berlin = QStringLiteral("12/18/2026 11:15:05 AM.250");
  const QString newYork = QStringLiteral("12/18/2026 5:15:05 AM.250");
  for (const bool byFile : {true, false}) {
    // The system's zone file (TZ unset), or the TZ variable.
    std::optional<testing_support::SystemZoneFile> system;
    if (byFile) system.emplace();
    const std::function<void(const char*)> setZone = [&](const char* zone) {
      if (byFile)
        system->link(QString::fromLatin1(zone));
      else
        qputenv("TZ", zone);
    };
    for (const auto& q : queries) {
      const auto lines = [&](const QString& stamp) { return q.header + u'\n' + q.line.arg(stamp); };
      SCOPED_TRACE(testing::Message() << q.name << (byFile ? ", zone file" : ", TZ"));
      configureView(db, q.view, q.columns, {}, QList<SortEntry>{});
      setZone("Europe/Berlin");
      EXPECT_EQ(joined(query(db, q.view)).toStdString(), lines(berlin).toStdString());
      setZone("America/New_York");
      EXPECT_EQ(joined(query(db, q.view)).toStdString(), lines(newYork).toStdString());
      setZone("Europe/Berlin");
      EXPECT_EQ(joined(query(db, q.view)).toStdString(), lines(berlin).toStdString());
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

}  // namespace
