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

const int kRuns = 11;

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
class Reference {
 public:
  Reference(const QString& path, const QString& statement)
      : sql_(ado::toSqliteDialect(statement).toUtf8()) {
    sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
  }
  ~Reference() { sqlite3_close(db_); }

  // One pass; returns the number of records.
  qint64 run() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql_.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(db_));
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

 private:
  QByteArray sql_;
  sqlite3* db_ = nullptr;
};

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
  // Project and reference runs alternate, and the best of each counts, so that a burst of
  // machine noise cannot favour one side.
  Reference reference(path, statement);
  double projectMs = 1e300, referenceMs = 1e300;
  qint64 rows = 0;
  for (int i = 0; i < kRuns; ++i) {
    projectMs = std::min(projectMs, elapsedMilliseconds([&] { lines = (db.*query)(); }));
    referenceMs = std::min(referenceMs, elapsedMilliseconds([&] { rows = reference.run(); }));
  }
  const double project = projectMs;
  std::printf("%s ratio=%.2f project_ms=%.1f reference_ms=%.1f lines=%lld records=%lld\n", name,
              project / referenceMs, project, referenceMs, static_cast<long long>(lines->size()),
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
