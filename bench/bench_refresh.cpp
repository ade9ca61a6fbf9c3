// The refresh the user waits for, against the archive's own time to produce the rows.
//
// Makes (or reuses) the archive of bench_queries (1,000,000 alarm-history records) in the
// temporary folder, then measures, best of several runs each, alternating:
//   refresh_alarm_history  AlarmList::RefreshData of the Alarm History view at its 100000-row
//                          cap, default columns, from the query to the filled grid
// against SQLite stepping the same statement (after the compatibility step) and reading every
// column as text. Prints: NAME ratio=R project_ms=A reference_ms=B. Exits 1 when the ratio
// misses its goal of 1.75.
#include <QApplication>
#include <cstdio>

#include "BenchSupport.h"
#include "alarmlist/AlarmList.h"
#include "database/CAlarmDatabase.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/FlexGrid.h"

namespace {

const int kRuns = 7;
const double kGoal = 1.75;

}  // namespace

int main(int argc, char** argv) {
  bench::useOffscreenAndTemporaryLibrary();
  QApplication application(argc, argv);
  bench::exitOnMessageBox();

  const QString path = bench::millionRecordArchive();
  if (path.isEmpty()) return 1;
  QWidget top;
  AlarmList* control = bench::shownControl(top, path);
  control->alarmDatabase()->setStartTimeClient(DateTime::fromFields(2025, 1, 1));
  control->alarmDatabase()->setEndTimeClient(DateTime::fromFields(2027, 1, 1));
  control->setView(AEView_AlarmHistory);

  QString statement;
  ado::Recordset::setStatementObserver([&](const QString& s) { statement = s; });
  control->RefreshData();  // warm-up: discovery, caches
  ado::Recordset::setStatementObserver({});
  const qint32 rows = control->grdAlarmList->Rows();
  if (rows < 100000) {
    std::fprintf(stderr, "the grid holds %d rows only\n", rows);
    return 1;
  }

  bench::SqliteReference reference(path, statement);
  qint64 records = 0;
  const bench::Best best = bench::bestAlternating(
      kRuns,
      [&] {
        control->RefreshData();
        QCoreApplication::processEvents();  // the grid's repaint after the fill
      },
      [&] { records = reference.run(); });
  const QString counts =
      QStringLiteral(" rows=%1 records=%2").arg(control->grdAlarmList->Rows()).arg(records);
  const double ratio =
      bench::report("refresh_alarm_history", best.projectMs, best.referenceMs, counts);
  delete control;
  return ratio <= kGoal ? 0 : 1;
}
