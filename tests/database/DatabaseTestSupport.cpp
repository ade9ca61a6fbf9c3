#include "database/DatabaseTestSupport.h"

#include <QFile>

#include "foundation/modQuarlex.h"

namespace db_test {

StatementLog::StatementLog() {
  previous_ = ado::Recordset::setStatementObserver(
      [this](const QString& statement) { statements_.append(statement); });
}

StatementLog::~StatementLog() { ado::Recordset::setStatementObserver(previous_); }

ScopedEnvironment::ScopedEnvironment(const char* name, const std::optional<QByteArray>& value)
    : name_(name) {
  if (qEnvironmentVariableIsSet(name)) previous_ = qgetenv(name);
  if (value)
    qputenv(name, *value);
  else
    qunsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (previous_)
    qputenv(name_.constData(), *previous_);
  else
    qunsetenv(name_.constData());
}

namespace {

QString regText(const QString& text) {
  QString escaped = text;
  escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  return u'"' + escaped + u'"';
}

}  // namespace

ArchiverRegistry::ArchiverRegistry(const std::optional<QString>& dbServerName,
                                   const std::optional<QString>& databaseName) {
  QString text = QStringLiteral(
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zerudevodod, Inc.\\vOvevivozu\\Services\\AlarmArchiver]\r\n"
      "\"LogLevel\"=dword:00000001\r\n");
  if (dbServerName) text += "\"DbServerName\"=" + regText(*dbServerName) + "\r\n";
  if (databaseName) text += "\"DatabaseName\"=" + regText(*databaseName) + "\r\n";
  QFile file(path());
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
    ADD_FAILURE() << "cannot write " << path().toStdString();
  file.close();
  environment_.emplace("QUARLEX_REGISTRY", QFile::encodeName(path()));
}

QString probeOf(const QString& viewName) {
  return "SELECT * FROM " + viewName + " WHERE AlarmID = 0 AND AlarmID <> 0";
}

TemporaryArchive generatedArchive(bool companions, int alarms, int history, int events) {
  return TemporaryArchive::generated(
      {"--kind", companions ? "companions" : "plain", "--seed", "7", "--alarms",
       QString::number(alarms), "--history", QString::number(history), "--events",
       QString::number(events), "--end", "2026-12-18 12:00:00", "--span-hours", "24", "--nodes",
       "3"});
}

DatabaseTest::DatabaseTest() { db.hWnd = &owner; }

void DatabaseTest::setWindowUtc(DateTime startUtc, DateTime endUtc) {
  db.setStartTimeClient(modQuarlex::TimeFromUTC(startUtc));
  db.setEndTimeClient(modQuarlex::TimeFromUTC(endUtc));
  ASSERT_EQ(db.StartTime(), startUtc);
  ASSERT_EQ(db.EndTime(), endUtc);
}

void DatabaseTest::setWholeWindow() {
  setWindowUtc(DateTime::fromFields(2026, 12, 16, 0, 0, 0), DateTime::fromFields(2026, 12, 19, 0, 0, 0));
}

void DatabaseTest::expectBoxes(const QList<ExpectedBox>& expected) const {
  const auto& shown = boxes.boxes();
  ASSERT_EQ(shown.size(), expected.size());
  for (qsizetype i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].text, expected[i].text) << "box " << i;
    EXPECT_EQ(shown[i].flags, expected[i].flags) << "box " << i;
    EXPECT_EQ(shown[i].title, expected[i].title) << "box " << i;
    EXPECT_TRUE(shown[i].hasOwner) << "box " << i;
    EXPECT_TRUE(shown[i].centred) << "box " << i;
  }
}

ResultLines query(CAlarmDatabase& db, qint32 view) {
  switch (view) {
    case AEView_AlarmList: return db.GetAlarmList();
    case AEView_AlarmHistory: return db.GetAlarmHistory();
    case AEView_EventHistory: return db.GetEventHistory();
    case AEView_AlarmAndEventHistory: return db.GetAlarmAndEventHistory();
    case AEView_AlarmStatistics: return db.GetAlarmStatistics();
    case AEView_EventStatistics: return db.GetEventStatistics();
  }
  ADD_FAILURE() << "no view " << view;
  return std::nullopt;
}

void configureView(CAlarmDatabase& db, qint32 view, const std::optional<QStringList>& columns,
                   const QList<FilterEntry>& filter, const std::optional<QList<SortEntry>>& sortOrder) {
  db.setView(view);
  if (columns) {
    db.CurrentColumns->Clear();
    for (const QString& name : *columns) db.CurrentColumns->Add(name);
  }
  db.CurrentFilter->Clear();
  for (const FilterEntry& item : filter) db.CurrentFilter->Add(item.column, item.condition, item.value);
  if (sortOrder) {
    db.CurrentSortOrder->Clear();
    for (const SortEntry& item : *sortOrder) db.CurrentSortOrder->Add(item.column, item.direction);
  }
}

QString joined(const ResultLines& lines) {
  return lines ? lines->join(u'\n') : QStringLiteral("<none>");
}

}  // namespace db_test
