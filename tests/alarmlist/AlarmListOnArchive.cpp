#include <QFile>

#include "AlarmListFixture.h"
#include "database/CAlarmDatabase.h"
#include "platform/DateTime.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {

testing_support::TemporaryArchive* AlarmListOnArchive::archive = nullptr;

void AlarmListOnArchive::SetUpTestSuite() {
  archive = new testing_support::TemporaryArchive(testing_support::TemporaryArchive::generated(
      {"--kind", "companions", "--seed", "11", "--alarms", "30", "--history", "90", "--events",
       "40", "--end", "2026-12-18 12:00:00", "--span-hours", "24", "--nodes", "3"}));
}

void AlarmListOnArchive::TearDownTestSuite() {
  delete archive;
  archive = nullptr;
}

AlarmListOnArchive::AlarmListOnArchive() {
  // No registry file: an empty connection string finds no archive.
  hadRegistry_ = qEnvironmentVariableIsSet("QUARLEX_REGISTRY");
  previousRegistry_ = qgetenv("QUARLEX_REGISTRY");
  qputenv("QUARLEX_REGISTRY", QFile::encodeName(library.file(QStringLiteral("none.reg"))));
  QObject::connect(control.get(), &AlarmList::NewData, [this] { ++newData; });
  control->setConnectionString(archive->connectionString());
  CAlarmDatabase& db = *control->alarmDatabase();
  db.setStartTimeClient(DateTime::fromFields(2026, 12, 17, 6, 0, 0));
  db.setEndTimeClient(DateTime::fromFields(2026, 12, 19, 0, 0, 0));
  changes.clear();
}

AlarmListOnArchive::~AlarmListOnArchive() {
  if (hadRegistry_)
    qputenv("QUARLEX_REGISTRY", previousRegistry_);
  else
    qunsetenv("QUARLEX_REGISTRY");
}

ResultLinesForGrid AlarmListOnArchive::linesOfView(qint32 view) {
  CAlarmDatabase& db = *control->alarmDatabase();
  const qint32 previous = db.View();
  db.setView(view);
  ResultLinesForGrid lines;
  switch (view) {
    case 0: lines = db.GetAlarmList(); break;
    case 1: lines = db.GetAlarmHistory(); break;
    case 2: lines = db.GetEventHistory(); break;
    case 3: lines = db.GetAlarmAndEventHistory(); break;
    case 4: lines = db.GetAlarmStatistics(); break;
    case 5: lines = db.GetEventStatistics(); break;
    default: break;
  }
  db.setView(previous);
  return lines;
}

QStringList AlarmListOnArchive::rowTexts(qint32 row) const {
  QStringList texts;
  const platform::FlexGrid& grid = *control->grdAlarmList;
  for (qint32 c = 0; c < grid.Cols(); ++c) texts << grid.TextMatrix(row, c);
  return texts;
}

}  // namespace alarmlist_test
