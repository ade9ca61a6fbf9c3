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
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <functional>

#include "database/CAlarmDatabase.h"
#include "platform/MessageBox.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlCompatibility.h"

namespace {

const int kRuns = 5;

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

double bestMilliseconds(const std::function<void()>& run) {
  double best = 1e300;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

// SQLite's own time: prepare and step the statement, reading every column as text.
double referenceMilliseconds(const QString& path, const QString& statement, qint64& rows) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  const QByteArray sql = ado::toSqliteDialect(statement).toUtf8();
  const double ms = bestMilliseconds([&] {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    const int columns = sqlite3_column_count(stmt);
    rows = 0;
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
  });
  sqlite3_close(db);
  return ms;
}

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
  const double project = bestMilliseconds([&] { lines = (db.*query)(); });
  ado::Recordset::setStatementObserver({});
  qint64 rows = 0;
  const double reference = referenceMilliseconds(path, statement, rows);
  std::printf("%s ratio=%.2f project_ms=%.1f reference_ms=%.1f lines=%lld records=%lld\n", name,
              project / reference, project, reference, static_cast<long long>(lines->size()),
              static_cast<long long>(rows));
  std::fflush(stdout);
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
