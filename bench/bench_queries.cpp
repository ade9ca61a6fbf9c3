// Query speed against the archive's own time to produce the rows.
//
// Makes (or reuses) an archive of 1,000,000 alarm-history records, 200,000 alarms and 200,000
// events in the temporary folder, then measures, best of several runs each:
//   alarm_history     GetAlarmHistory returning the 100000-row cap with the default columns
//   alarm_statistics  GetAlarmStatistics, default columns and sort order, over all alarms
//   event_statistics  GetEventStatistics, default columns and sort order, over all events
// against SQLite stepping the same statement (after the compatibility step) and reading every
// column as text. Prints one line per figure: NAME ratio=R project_ms=A reference_ms=B.
// An optional argument names one figure to measure.
#include <QApplication>
#include <cstdio>

#include "BenchSupport.h"
#include "database/CAlarmDatabase.h"
#include "platform/ado/Recordset.h"

namespace {

const int kRuns = 11;

void measure(const char* name, CAlarmDatabase& db, qint32 view, const QString& path,
             ResultLines (CAlarmDatabase::*query)()) {
  db.setView(view);
  QString statement;
  ado::Recordset::setStatementObserver([&](const QString& s) { statement = s; });
  ResultLines lines = (db.*query)();  // warm-up: discovery, caches
  if (!lines) {
    std::fprintf(stderr, "%s returned no data\n", name);
    std::exit(1);
  }
  ado::Recordset::setStatementObserver({});
  bench::SqliteReference reference(path, statement);
  qint64 rows = 0;
  const bench::Best best = bench::bestAlternating(
      kRuns, [&] { lines = (db.*query)(); }, [&] { rows = reference.run(); });
  bench::report(name, best.projectMs, best.referenceMs,
                QStringLiteral(" lines=%1 records=%2").arg(lines->size()).arg(rows));
}

}  // namespace

int main(int argc, char** argv) {
  bench::useOffscreenAndTemporaryLibrary();
  QApplication application(argc, argv);
  bench::exitOnMessageBox();

  const QString path = bench::millionRecordArchive();
  if (path.isEmpty()) return 1;
  CAlarmDatabase db;
  db.setConnectionString("Provider=SQLite;Data Source=" + path);
  db.setStartTimeClient(DateTime::fromFields(2025, 1, 1));
  db.setEndTimeClient(DateTime::fromFields(2027, 1, 1));

  // An argument names the one figure to measure (for profiling); none measures all three.
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (only.isEmpty() || only == u"alarm_history")
    measure("alarm_history", db, AEView_AlarmHistory, path, &CAlarmDatabase::GetAlarmHistory);
  if (only.isEmpty() || only == u"alarm_statistics")
    measure("alarm_statistics", db, AEView_AlarmStatistics, path,
            &CAlarmDatabase::GetAlarmStatistics);
  if (only.isEmpty() || only == u"event_statistics")
    measure("event_statistics", db, AEView_EventStatistics, path,
            &CAlarmDatabase::GetEventStatistics);
  return 0;
}
