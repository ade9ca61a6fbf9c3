// The refresh the user waits for, against the archive's own time to produce the rows.
//
// Makes (or reuses) the archive of bench_queries (1,000,000 alarm-history records) in the
// temporary folder, then measures, best of several runs each, alternating:
//   refresh_alarm_history  AlarmList::RefreshData of the Alarm History view at its 100000-row
//                          cap, default columns, from the query to the filled grid
// against SQLite stepping the same statement (after the compatibility step) and reading every
// column as text. Prints: NAME ratio=R project_ms=A reference_ms=B. Exits 1 when the ratio
// misses its goal of 1.75.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <functional>

#include "alarmlist/AlarmList.h"
#include "database/CAlarmDatabase.h"
#include "platform/MessageBox.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlCompatibility.h"
#include "platform/grid/FlexGrid.h"

namespace {

const int kRuns = 7;
const double kGoal = 1.75;

QString archivePath() {
  const QString folder = QDir::temp().filePath(QStringLiteral("quarlex-bench"));
  QDir().mkpath(folder);
  return QDir(folder).filePath(QStringLiteral("archive-1M-v1.sqlite"));
}

bool makeArchive(const QString& path) {
  if (QFile::exists(path)) return true;
  std::fprintf(stderr, "making the archive %s ...\n", qPrintable(path));
  const QString partial = path + ".part";
  const int rc = QProcess::execute(
      QStringLiteral(QUARLEX_MAKE_ARCHIVE),
      {"--output", partial, "--seed", "7", "--alarms", "200000", "--history", "1000000",
       "--events", "200000", "--end", "2026-12-01 00:00:00", "--span-hours", "8760"});
  return rc == 0 && QFile::rename(partial, path);
}

double elapsedMilliseconds(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return timer.nsecsElapsed() / 1e6;
}

// SQLite's own time: prepare and step the statement, reading every column as text.
qint64 referenceRun(sqlite3* db, const QByteArray& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  const int columns = sqlite3_column_count(stmt);
  qint64 rows = 0;
  std::size_t bytes = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < columns; ++c) {
      sqlite3_column_text(stmt, c);
      bytes += sqlite3_column_bytes(stmt, c);
    }
  }
  sqlite3_finalize(stmt);
  if (bytes == 0) std::fprintf(stderr, "reference read nothing\n");
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QUARLEX_LIBRARY_DIR"))
    qputenv("QUARLEX_LIBRARY_DIR", QDir::tempPath().toLocal8Bit());
  QApplication application(argc, argv);
  platform::messagebox::setHook([](platform::messagebox::Request& request) {
    std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    std::exit(1);
    return 0;
  });

  const QString path = archivePath();
  if (!makeArchive(path)) {
    std::fprintf(stderr, "could not make the archive\n");
    return 1;
  }
  QWidget top;
  top.resize(1200, 800);
  AlarmList* control = platform::UserControl::create<AlarmList>(&top);
  control->resize(1200, 800);
  top.show();
  control->setConnectionString("Provider=SQLite;Data Source=" + path);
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

  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  const QByteArray sql = ado::toSqliteDialect(statement).toUtf8();
  // Project and reference runs alternate, and the best of each counts, so that a burst of
  // machine noise cannot favour one side.
  double projectMs = 1e300, referenceMs = 1e300;
  qint64 records = 0;
  for (int i = 0; i < kRuns; ++i) {
    projectMs = std::min(projectMs, elapsedMilliseconds([&] {
      control->RefreshData();
      QCoreApplication::processEvents();  // the grid's repaint after the fill
    }));
    referenceMs = std::min(referenceMs, elapsedMilliseconds([&] { records = referenceRun(db, sql); }));
  }
  sqlite3_close(db);
  const double ratio = projectMs / referenceMs;
  std::printf("refresh_alarm_history ratio=%.2f project_ms=%.1f reference_ms=%.1f rows=%d "
              "records=%lld\n",
              ratio, projectMs, referenceMs, control->grdAlarmList->Rows(),
              static_cast<long long>(records));
  std::fflush(stdout);
  delete control;
  return ratio <= kGoal ? 0 : 1;
}
